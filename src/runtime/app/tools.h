// The tools module's services. Every getter answers null while the module or the service is missing; the shortcuts
// below them need no such test.
#pragma once

#include <cstdint>

#include "core/text/nq_string.h"
#include "core/text/string_service.h"
#include "nq/string_service.h"
#include "nq/tools.h"
#include "nq/ui_manager.h"

enum class NQLoad : bool { No, IfMissing };

[[nodiscard]] INQTools* GetToolsInterface(NQLoad load = NQLoad::No);

// These four exist from the tools module's start on.
[[nodiscard]] NQLogger* GetLogger();
[[nodiscard]] INQValues* GetToolsValues();
[[nodiscard]] INQFileSystemService* GetFileSystemService();
[[nodiscard]] IMainThreadMessageManager* GetMainThreadMessageManager(NQCreate create = NQCreate::No);

// These are made when first asked for. The string service is NQGetStringService.
[[nodiscard]] INQTranslator* GetTranslator(NQCreate create = NQCreate::IfMissing);
[[nodiscard]] INQDateService* GetDateService();
[[nodiscard]] INQToolsLocks* GetToolsLocks();
[[nodiscard]] INQUserInterface* GetUserInterface();
[[nodiscard]] INQSkin* GetSkin();
[[nodiscard]] INQListPainter* GetListPainter();
[[nodiscard]] INQWindowList* GetTopLevelWindows();
[[nodiscard]] INQMessagePump* GetMessagePump();
[[nodiscard]] INQFocusManager* GetFocusManager();
[[nodiscard]] INQWindowRegistry* GetWindowRegistry();
[[nodiscard]] INQDisplayScaler* GetDisplayScaler();

// A user-interface text in the user's language; unchanged without the module.
[[nodiscard]] NQString TranslateText(const NQString& text);

// The offset of the first match; -1 without one, and without the module.
[[nodiscard]] int32_t FindText(const wchar_t* text, const wchar_t* pattern, uint32_t flags = kFindIgnoreCase);

// Pixels at the base resolution, at the display's; unchanged without the module.
[[nodiscard]] int32_t Scale(int32_t pixels, NQScaleMode mode = NQScaleMode::Layout);
[[nodiscard]] double GetScaleFactor();

// Black, false or empty without the module.
[[nodiscard]] NQColor GetThemeColor(NQThemeColor id, const wchar_t* section = nullptr);
[[nodiscard]] bool GetToolsSettingFlag(NQToolsFlag flag);
// The address from which a package is downloaded.
[[nodiscard]] NQString GetToolsSettingString(const wchar_t* package, const wchar_t* version, const wchar_t* extension);

// Takes the calling thread's waiting messages (of one window, or of all) and has the tools module's pump dispatch
// them. Without the pump they stay where they are. A WM_QUIT ends the call and stays for the thread's own loop.
void DispatchPendingMessages(HWND window = nullptr);

[[nodiscard]] NQOwned<INQArchiveExtractor> CreateArchiveExtractor();
