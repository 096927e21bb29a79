#include "runtime/app/tools.h"

#include "core/convert/format.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/statics.h"

namespace {

template <class Service>
Service* GetService(Service* (INQTools::*getter)(NQCreate), NQCreate create) {
    INQTools* tools = g_modules.GetTools();
    return tools ? (tools->*getter)(create) : nullptr;
}

template <class Service>
Service* GetWindowService(Service* (INQUIManager::*getter)()) {
    INQUIManager* manager = GetService(&INQTools::GetUIManager, NQCreate::IfMissing);
    return manager ? (manager->*getter)() : nullptr;
}

}  // namespace

INQTools* GetToolsInterface(NQLoad load) {
    if (load == NQLoad::IfMissing && !g_modules.GetTools())
        g_modules.LoadToolsModule();
    return g_modules.GetTools();
}

NQLogger* GetLogger() {
    return GetService(&INQTools::GetLogger, NQCreate::No);
}

INQValues* GetToolsValues() {
    return GetService(&INQTools::GetValues, NQCreate::No);
}

INQFileSystemService* GetFileSystemService() {
    return GetService(&INQTools::GetFileSystemService, NQCreate::No);
}

IMainThreadMessageManager* GetMainThreadMessageManager(NQCreate create) {
    return GetService(&INQTools::GetMainThreadMessageManager, create);
}

INQStringService* NQGetStringService() {
    return GetService(&INQTools::GetStringService, NQCreate::IfMissing);
}

INQTranslator* GetTranslator(NQCreate create) {
    return GetService(&INQTools::GetTranslator, create);
}

INQDateService* GetDateService() {
    return GetService(&INQTools::GetDateService, NQCreate::IfMissing);
}

INQToolsLocks* GetToolsLocks() {
    return GetService(&INQTools::GetLocks, NQCreate::IfMissing);
}

INQUserInterface* GetUserInterface() {
    return GetService(&INQTools::GetUserInterface, NQCreate::IfMissing);
}

INQSkin* GetSkin() {
    return GetService(&INQTools::GetSkin, NQCreate::IfMissing);
}

INQListPainter* GetListPainter() {
    return GetService(&INQTools::GetListPainter, NQCreate::IfMissing);
}

INQWindowList* GetTopLevelWindows() {
    INQTools* tools = GetToolsInterface();
    return tools ? tools->GetTopLevelWindows() : nullptr;
}

INQMessagePump* GetMessagePump() {
    return GetWindowService(&INQUIManager::GetMessagePump);
}

INQFocusManager* GetFocusManager() {
    return GetWindowService(&INQUIManager::GetFocusManager);
}

INQWindowRegistry* GetWindowRegistry() {
    return GetWindowService(&INQUIManager::GetWindowRegistry);
}

INQDisplayScaler* GetDisplayScaler() {
    return GetWindowService(&INQUIManager::GetDisplayScaler);
}

NQString TranslateText(const NQString& text) {
    NQString translated = text;
    if (INQTranslator* translator = text.IsEmpty() ? nullptr : GetTranslator()) {
        NQDllString adapter(translated);
        translator->Translate(adapter);
    }
    return translated;
}

NQString NQFormatMatchCount(int64_t count) {
    return NQFormat(L"%d %s", count, TranslateText(count == 1 ? L"match" : L"matches"));
}

int32_t FindText(const wchar_t* text, const wchar_t* pattern, uint32_t flags) {
    INQStringService* strings = NQGetStringService();
    return strings ? strings->Find(text, pattern, flags) : -1;
}

int32_t Scale(int32_t pixels, NQScaleMode mode) {
    INQDisplayScaler* scaler = GetDisplayScaler();
    return scaler ? scaler->Scale(pixels, mode) : pixels;
}

double GetScaleFactor() {
    INQDisplayScaler* scaler = GetDisplayScaler();
    return scaler ? scaler->GetScaleFactor() : 1.0;
}

NQColor GetThemeColor(NQThemeColor id, const wchar_t* section) {
    INQValues* values = GetToolsValues();
    return values ? values->GetColor(id, section) : kColorBlack;
}

bool GetToolsSettingFlag(NQToolsFlag flag) {
    INQValues* values = GetToolsValues();
    return values && values->GetFlag(flag);
}

NQString GetToolsSettingString(const wchar_t* package, const wchar_t* version, const wchar_t* extension) {
    INQValues* values = GetToolsValues();
    return values ? TakeBstr(values->GetString(package, version, extension)) : NQString();
}

void DispatchPendingMessages(HWND window) {
    INQMessagePump* pump = GetMessagePump();
    for (MSG message; pump && ::PeekMessageW(&message, window, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        pump->DispatchOne(message);
    }
}

NQOwned<INQArchiveExtractor> CreateArchiveExtractor() {
    INQTools* tools = GetToolsInterface(NQLoad::IfMissing);
    return NQOwned<INQArchiveExtractor>(tools ? tools->CreateArchiveExtractor() : nullptr);
}
