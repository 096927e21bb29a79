#pragma once

// What the module and the browser process say to each other. Every message is a packet whose "Command" names a command
// (to the browser) or an event (from it). All values are text; a missing one reads as empty, or as 0.
//
// The module's thread is blocked while a command is under way. So the browser answers a command without waiting for
// that thread in any way, and goes on serving commands while one of its own events is unanswered.

constexpr wchar_t kBrowserExecutableName[] = L"NQWeb.exe";

// Each is followed by its value.
constexpr wchar_t kBrowserEngineOption[] = L"/Engine";
constexpr wchar_t kBrowserIdOption[] = L"/ID";
constexpr wchar_t kBrowserHostProcessOption[] = L"/ProcessID";

constexpr wchar_t kBrowserCommandPipeFormat[] = L"NQWeb Server %s";  // The browser process's ID.
constexpr wchar_t kBrowserEventPipeFormat[] = L"NQWeb Client %s";    // The web view's GUID.

// All but Destroy carry kBrowserHwnd, and the keys named here.
namespace WebCommand {
constexpr wchar_t kDestroy[] = L"Destroy";
constexpr wchar_t kNavigate[] = L"Navigate";  // kUrl
constexpr wchar_t kRefresh[] = L"Refresh";
constexpr wchar_t kBack[] = L"Back";
constexpr wchar_t kForward[] = L"Forward";
constexpr wchar_t kSetFocus[] = L"SetFocus";
constexpr wchar_t kPosition[] = L"Position";  // kPosition, kVisible
constexpr wchar_t kGetUrl[] = L"GetURL";
constexpr wchar_t kSetScrollbarsVisible[] = L"SetScrollbarsVisible";          // kVisible
constexpr wchar_t kSetContextMenuEnabled[] = L"SetContextMenuEnabled";        // kEnabled
constexpr wchar_t kSetFilterStatusMessages[] = L"SetFilterStatusMessages";    // kFilter
constexpr wchar_t kSetSupportCustomProtocol[] = L"SetSupportCustomProtocol";  // kSupport
constexpr wchar_t kSetActiveScriptPack[] = L"SetActiveScriptPack";            // kScriptPack
constexpr wchar_t kExecuteCommand[] = L"ExecuteCommand";                      // kCode, kParam
constexpr wchar_t kOpenBrowserWindow[] = L"OpenBrowserWindow";                // kGuid
constexpr wchar_t kCloseBrowserWindow[] = L"CloseBrowserWindow";
}  // namespace WebCommand

// The browser waits for the handler of the two events that have an answer.
namespace WebEvent {
constexpr wchar_t kBeforeNavigate[] = L"OnBeforeNavigate";      // kUrl, kPostData, kPrimaryFrame; answers kCancel
constexpr wchar_t kNavigateComplete[] = L"OnNavigateComplete";  // kUrl
constexpr wchar_t kTitleChanged[] = L"OnTitleChanged";          // kTitle
constexpr wchar_t kStatusChanged[] = L"OnStatusChanged";        // kStatus
constexpr wchar_t kDocumentComplete[] = L"OnDocumentComplete";  // kUrl, kSuccess, kPrimaryFrame
constexpr wchar_t kPopup[] = L"OnPopup";                        // kUrl, kInitiatedByUser
constexpr wchar_t kDownload[] = L"OnDownload";                  // kUrl, kMimeType, kSuggestedFileName, kFileBytes
constexpr wchar_t kNeedWindowLayout[] = L"OnNeedWindowLayout";
constexpr wchar_t kUserInput[] = L"OnUserInput";  // kMessage, kWParam, kLParam; answers kHandled
}  // namespace WebEvent

namespace WebKey {
constexpr wchar_t kBrowserHwnd[] = L"BrowserHwnd";  // The web view's window, in decimal.
constexpr wchar_t kGuid[] = L"GUID";
constexpr wchar_t kUrl[] = L"URL";
constexpr wchar_t kPosition[] = L"Position";  // "left,top,right,bottom"
constexpr wchar_t kVisible[] = L"Visible";
constexpr wchar_t kEnabled[] = L"Enabled";
constexpr wchar_t kFilter[] = L"Filter";
constexpr wchar_t kSupport[] = L"Support";
constexpr wchar_t kScriptPack[] = L"ScriptPack";
constexpr wchar_t kCode[] = L"Code";
constexpr wchar_t kParam[] = L"Param";

constexpr wchar_t kPostData[] = L"PostData";
constexpr wchar_t kPrimaryFrame[] = L"PrimaryFrame";
constexpr wchar_t kCancel[] = L"Cancel";
constexpr wchar_t kTitle[] = L"Title";
constexpr wchar_t kStatus[] = L"Status";
constexpr wchar_t kSuccess[] = L"Success";
constexpr wchar_t kInitiatedByUser[] = L"InitiatedByUser";
constexpr wchar_t kMimeType[] = L"MimeType";
constexpr wchar_t kSuggestedFileName[] = L"SuggestedFileName";
constexpr wchar_t kFileBytes[] = L"FileBytes";
constexpr wchar_t kMessage[] = L"Message";
constexpr wchar_t kWParam[] = L"wParam";
constexpr wchar_t kLParam[] = L"lParam";
constexpr wchar_t kHandled[] = L"Handled";
}  // namespace WebKey

constexpr wchar_t kBlankPageAddress[] = L"about:blank";
