// What the engine and the user do to a page, and what the module is told of it.

#include "browser/local_files.h"
#include "browser/page.h"
#include "browser/wire_text.h"
#include "nq/browser.h"

namespace {

constexpr int kHttpOk = 200;
constexpr int kPixelsPerWheelNotch = 100;

struct MouseAction {
    UINT message;
    const char* type;
    const char* button;
};

constexpr MouseAction kMouseActions[] = {
    {WM_MOUSEMOVE, "mouseMoved", "none"},     {WM_LBUTTONDOWN, "mousePressed", "left"},
    {WM_LBUTTONUP, "mouseReleased", "left"},  {WM_RBUTTONDOWN, "mousePressed", "right"},
    {WM_RBUTTONUP, "mouseReleased", "right"}, {WM_MOUSEWHEEL, "mouseWheel", "none"},
    {WM_MOUSEHWHEEL, "mouseWheel", "none"},
};

NQString TextOf(const Json& object, const char* name) {
    return ToWide(object.value(name, ""));
}

NQString FlagText(bool flag) {
    return flag ? L"1" : L"0";
}

Json DescribeMouseInput(const MouseAction& action, const UserInput& input) {
    const POINTS point = MAKEPOINTS(input.lParam);
    Json event{{"type", action.type}, {"button", action.button}, {"x", point.x}, {"y", point.y}};
    const int scrolled = GET_WHEEL_DELTA_WPARAM(input.wParam) * kPixelsPerWheelNotch / WHEEL_DELTA;
    if (input.message == WM_MOUSEWHEEL)
        event.update({{"deltaX", 0}, {"deltaY", -scrolled}});
    else if (input.message == WM_MOUSEHWHEEL)
        event.update({{"deltaX", scrolled}, {"deltaY", 0}});
    else if (input.message != WM_MOUSEMOVE)
        event["clickCount"] = 1;
    else if (input.wParam & MK_LBUTTON)
        event["button"] = "left";
    return event;
}

}  // namespace

void Page::OnEngineEvent(const std::string& event, const Json& params) {
    static constexpr std::pair<std::string_view, void (Page::*)(const Json&)> kHandlers[] = {
        {"Fetch.requestPaused", &Page::OnRequestPaused},  {"Page.frameNavigated", &Page::OnFrameNavigated},
        {"Page.loadEventFired", &Page::OnLoaded},         {"Page.screencastFrame", &Page::OnFrame},
        {"Runtime.bindingCalled", &Page::OnScriptReport}, {"Page.windowOpen", &Page::OnPopup},
        {"Browser.downloadWillBegin", &Page::OnDownload},
    };
    for (const auto& [name, handler] : kHandlers) {
        if (event == name)
            (this->*handler)(params);
    }
}

void Page::OnRequestPaused(const Json& params) {
    const Json& request = params.at("request");
    const std::string requestId = params.at("requestId");
    const std::string address = request.value("url", "") + request.value("urlFragment", "");
    const bool inPrimaryFrame = params.value("frameId", "") == m_target;
    // The engine keeps a page from the network away from file addresses, but to it a bare path is just an odd scheme.
    const bool mayBeLocal = IsFileAddress(address) || (inPrimaryFrame && m_isLocalPage);
    const NQString path = mayBeLocal ? PathOfAddress(address) : NQString();
    if (params.value("resourceType", "") != "Document") {
        AnswerRequest(requestId, path);
        return;
    }
    Notify(WebEvent::kBeforeNavigate,
           {{WebKey::kUrl, ToWide(address)},
            {WebKey::kPostData, TextOf(request, "postData")},
            {WebKey::kPrimaryFrame, FlagText(inPrimaryFrame)}},
           [=, this](const NQIpcPacket& reply) {
               if (reply.GetInt(WebKey::kCancel) != 0) {
                   Send("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "Aborted"}});
                   return;
               }
               // Now, because the page's first requests may come before the news of its arrival.
               if (inPrimaryFrame)
                   m_isLocalPage = !path.IsEmpty();
               AnswerRequest(requestId, path);
           });
}

void Page::AnswerRequest(const std::string& requestId, const NQString& path) {
    if (path.IsEmpty()) {
        Send("Fetch.continueRequest", {{"requestId", requestId}});
        return;
    }
    const std::optional<LocalFile> file = ReadLocalFile(path);
    if (!file) {
        Send("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "Failed"}});
        return;
    }
    Json headers = Json::array({{{"name", "Cache-Control"}, {"value", "no-store"}}});
    if (!file->contentType.empty())
        headers.push_back({{"name", "Content-Type"}, {"value", file->contentType}});
    Send("Fetch.fulfillRequest", {{"requestId", requestId},
                                  {"responseCode", kHttpOk},
                                  {"responseHeaders", std::move(headers)},
                                  {"body", EncodeBase64(file->bytes)}});
}

void Page::OnFrameNavigated(const Json& params) {
    const Json& frame = params.at("frame");
    if (frame.contains("parentId"))
        return;
    m_loadFailed = frame.contains("unreachableUrl");
    {
        const std::lock_guard lock(m_addressLock);
        m_address = frame.value(m_loadFailed ? "unreachableUrl" : "url", "");
    }
    WithWindow([](FrameWindow& window) { window.SetOverLink(false); });
    Notify(WebEvent::kNavigateComplete, {{WebKey::kUrl, GetAddress()}});
}

void Page::OnLoaded(const Json& /*params*/) {
    WithWindow([](FrameWindow& window) { window.ExpectFrame(); });
    Notify(WebEvent::kDocumentComplete, {{WebKey::kUrl, GetAddress()},
                                         {WebKey::kSuccess, FlagText(!m_loadFailed)},
                                         {WebKey::kPrimaryFrame, FlagText(true)}});
}

// The engine holds further frames back until this one is acknowledged, so they never pile up here.
void Page::OnFrame(const Json& params) {
    WithWindow([this, picture = params.value("data", ""), frameId = params.at("sessionId")](FrameWindow& window) {
        window.ShowFrame(DecodeBase64(picture));
        Send("Page.screencastFrameAck", {{"sessionId", frameId}});
    });
}

void Page::OnScriptReport(const Json& params) {
    const Json report = Json::parse(params.value("payload", ""));
    const NQString text = TextOf(report, "text");
    if (report.at("kind") == "title") {
        Notify(WebEvent::kTitleChanged, {{WebKey::kTitle, text}});
        return;
    }
    WithWindow([overLink = !text.IsEmpty()](FrameWindow& window) { window.SetOverLink(overLink); });
    if (!m_filterStatusMessages)
        Notify(WebEvent::kStatusChanged, {{WebKey::kStatus, text}});
}

void Page::OnPopup(const Json& params) {
    Notify(WebEvent::kPopup, {{WebKey::kUrl, TextOf(params, "url")},
                              {WebKey::kInitiatedByUser, FlagText(params.value("userGesture", false))}});
}

// Nothing is downloaded, so neither the type nor the size is known.
void Page::OnDownload(const Json& params) {
    Notify(WebEvent::kDownload,
           {{WebKey::kUrl, TextOf(params, "url")}, {WebKey::kSuggestedFileName, TextOf(params, "suggestedFilename")}});
}

// The module may keep any input but a move for itself. Moves take the same queue, to stay in order with the clicks.
void Page::OnInput(const UserInput& input) {
    if (input.message == WM_MOUSEMOVE) {
        m_services.eventTasks.Post([self = shared_from_this(), input] { self->ForwardMouseInput(input); });
        return;
    }
    Notify(WebEvent::kUserInput,
           {{WebKey::kMessage, NQString(static_cast<int32_t>(input.message))},
            {WebKey::kWParam, NQString(static_cast<int64_t>(input.wParam))},
            {WebKey::kLParam, NQString(static_cast<int64_t>(input.lParam))}},
           [this, input](const NQIpcPacket& reply) {
               if (reply.GetInt(WebKey::kHandled) == 0)
                   ForwardMouseInput(input);
           });
}

void Page::ForwardMouseInput(const UserInput& input) {
    const auto* action = std::ranges::find(kMouseActions, input.message, &MouseAction::message);
    const bool isRightButton = input.message == WM_RBUTTONDOWN || input.message == WM_RBUTTONUP;
    if (action != std::end(kMouseActions) && (m_contextMenuEnabled || !isRightButton))
        Send("Input.dispatchMouseEvent", DescribeMouseInput(*action, input));
}
