// A page's life and the module's commands.

#include "browser/page.h"

#include "browser/local_files.h"
#include "browser/wire_text.h"
#include "core/convert/format.h"
#include "nq/browser.h"

namespace {

// The engine tells neither of titles nor of links, so this script does, from a world that the page cannot see.
constexpr char kReporterWorld[] = "NQWeb";
constexpr char kReporterFunction[] = "report";
// The call to report must match kReporterFunction. A text equal to the last one of its kind is not
// sent again. toWellFormed replaces lone surrogates, which a strict JSON parser rejects. Moving
// from a link to anything else reports an empty link.
constexpr char kReporterScript[] = R"js(
    if (window === top) {
        const told = {title: '', link: ''};
        const tell = (kind, text) => {
            if (told[kind] !== text)
                report(JSON.stringify({kind, text: (told[kind] = text).toWellFormed()}));
        };
        new MutationObserver(() => tell('title', document.title))
            .observe(document, {subtree: true, childList: true, characterData: true});
        addEventListener('mouseover', event => tell('link', String(event.target.closest?.('a[href]')?.href ?? '')));
    }
)js";

}  // namespace

// Close and the posted tasks use shared_from_this, so the page must be in a shared pointer before
// Attach can fail. The window is made later by the posted task, and may not exist yet when this
// returns.
std::shared_ptr<Page> Page::Open(const PageServices& services, HWND parent, const NQString& guid) {
    auto page = std::make_shared<Page>(services, guid);
    if (!page->Attach()) {
        page->Close();
        return nullptr;
    }
    services.windowTasks.Post([page, parent] { page->CreateFrameWindow(parent); });
    return page;
}

Page::Page(const PageServices& services, const NQString& guid)
    : m_services(services), m_events(NQFormat(kBrowserEventPipeFormat, guid)), m_address(ToUtf8(kBlankPageAddress)) {
    m_events.AttachProcess(services.hostProcessId);
}

bool Page::Attach() {
    DevToolsConnection& devTools = m_services.devTools;
    // Only the front tab of an engine window is drawn, so each page gets a window.
    const auto created = devTools.Call({}, "Target.createTarget", {{"url", m_address}, {"newWindow", true}});
    if (!created)
        return false;
    // Stored before attaching, so that Close can still close the tab if that fails.
    m_target = created->value("targetId", "");
    const auto attached = devTools.Call({}, "Target.attachToTarget", {{"targetId", m_target}, {"flatten", true}});
    if (!attached)
        return false;
    m_session = attached->value("sessionId", "");

    Send("Page.enable");
    Send("Runtime.enable");
    Send("Runtime.addBinding", {{"name", kReporterFunction}, {"executionContextName", kReporterWorld}});
    // Without patterns this pauses every request of the page until it is answered.
    Send("Fetch.enable");
    // Its answer says that all of this is in force. A navigation that began sooner would slip past.
    return devTools
        .Call(m_session, "Page.addScriptToEvaluateOnNewDocument",
              {{"source", kReporterScript}, {"worldName", kReporterWorld}})
        .has_value();
}

void Page::CreateFrameWindow(HWND parent) {
    if (m_closed)
        return;  // The module's close came before its window could be made.
    // Capturing a shared pointer instead would let the page keep itself alive through its own
    // window.
    const auto onParentGone = [this] { m_services.onParentGone(*this); };
    m_window = std::make_unique<FrameWindow>(
        parent, [this](const UserInput& input) { OnInput(input); }, [this] { RestartScreencast(); }, onParentGone);
    if (!m_window->IsOpen()) {
        onParentGone();  // The window went between the command and now.
        return;
    }
    // The window starts with no size and hidden, so it needs a layout from the module.
    Notify(WebEvent::kNeedWindowLayout, {});
}

// The exchange lets one caller through, so closing twice does no harm. The window is destroyed by
// a task because Windows lets only the thread that made a window destroy it; the task's shared
// pointer keeps the page alive until then.
void Page::Close() {
    if (m_closed.exchange(true))
        return;
    m_services.devTools.Send({}, "Target.closeTarget", {{"targetId", m_target}});
    m_services.windowTasks.Post([self = shared_from_this()] { self->m_window.reset(); });
}

bool Page::Navigate(const NQString& address) {
    // Before the first address there is nothing to see.
    if (!m_streaming.exchange(true))
        Send("Page.startScreencast", {{"format", "png"}});
    WithWindow([](FrameWindow& window) { window.ExpectParentToRepaint(); });
    return Send("Page.navigate", {{"url", ToEngineAddress(address)}});
}

// Starting anew is what makes the engine send the present picture at once.
void Page::RestartScreencast() {
    // A layout before the first navigation also starts the window's frame timer, and its request
    // must not start the stream early.
    if (!m_streaming)
        return;
    Send("Page.stopScreencast");
    Send("Page.startScreencast", {{"format", "png"}});
}

bool Page::Refresh() {
    return Send("Page.reload");
}

bool Page::StepThroughHistory(int step) {
    const auto history = m_services.devTools.Call(m_session, "Page.getNavigationHistory");
    if (!history)
        return false;
    const Json& entries = history->at("entries");
    // With three entries and the last one current, a step of 1 gives index 3, so nothing is sent
    // and the result is false; a step of -1 gives 1. The range test must come before entries.at.
    const int index = history->at("currentIndex").get<int>() + step;
    return index >= 0 && index < std::ssize(entries) &&
           Send("Page.navigateToHistoryEntry", {{"entryId", entries.at(index).at("id")}});
}

void Page::SetFocus() {
    WithWindow([](FrameWindow& window) { window.SetFocus(); });
}

void Page::Position(const NQRect& rect, bool visible) {
    WithWindow([=](FrameWindow& window) { window.Place(rect, visible); });
    // The engine takes a size of 0 as an order to drop the override, so an empty rectangle reaches
    // the window alone. A scale of 1 makes a page pixel a window pixel, so mouse positions need no
    // conversion.
    if (!rect.IsEmpty()) {
        Send("Emulation.setDeviceMetricsOverride",
             {{"width", rect.Width()}, {"height", rect.Height()}, {"deviceScaleFactor", 1}, {"mobile", false}});
    }
}

NQString Page::GetAddress() const {
    const std::lock_guard lock(m_addressLock);
    return ToWide(m_address);
}

void Page::SetScrollbarsVisible(bool visible) {
    Send("Emulation.setScrollbarsHidden", {{"hidden", !visible}});
}

bool Page::Send(const char* method, Json params) {
    return m_services.devTools.Send(m_session, method, std::move(params));
}

// The task runs after the caller may have returned, so it must capture by value. It is dropped
// when the window is not yet made or already gone.
void Page::WithWindow(std::function<void(FrameWindow&)> task) {
    m_services.windowTasks.Post([self = shared_from_this(), task = std::move(task)] {
        if (self->m_window)
            task(*self->m_window);
    });
}

// The exchange with the module waits for a reply, so it runs as an event task. If the page closes
// before its turn, neither the request nor `then` runs. When the exchange fails, `then` still
// runs, with an empty reply.
void Page::Notify(const wchar_t* event, EventValues values, std::function<void(const NQIpcPacket&)> then) {
    NQIpcPacket request;
    request.SetString(NQIpcPacket::kCommand, event);
    for (const auto& [name, value] : values)
        request.SetString(name, value);

    m_services.eventTasks.Post([self = shared_from_this(), request, then = std::move(then)] {
        if (self->m_closed)
            return;
        NQByteBuffer bytes;
        NQIpcPacket reply;
        if (self->m_events.Transact(request.ToUtf8(), bytes))
            reply.FromUtf8(bytes);
        if (then)
            then(reply);
    });
}
