// The visualization's window, modes and menu.

#include "web/trackinfo/track_info_visualization.h"

#include "runtime/app/tools.h"
#include "runtime/file/file_info.h"
#include "web/trackinfo/page_paths.h"
#include "web/view/web_wnd.h"

namespace {

constexpr wchar_t kCurrentPageSetting[] = L"Current Page";
constexpr wchar_t kDefaultMode[] = L"Simple";

// Each text names both a menu item and its setting. A setting is empty while the option is as it was shipped.
constexpr uint32_t kScrollbarsMenuId = 1000;
constexpr wchar_t kScrollbarsOption[] = L"Enable Scrollbars";
constexpr wchar_t kScrollbarsOn[] = L"enable";
constexpr uint32_t kCoverArtMenuId = 1001;
constexpr wchar_t kCoverArtOption[] = L"Show Cover Art When Small";
constexpr wchar_t kCoverArtOff[] = L"disable";

constexpr uint32_t kTrackPollTimer = 1;
constexpr uint32_t kTrackPollIntervalMs = 250;

constexpr int32_t kDefaultMinimumSide = 200;
constexpr int32_t kPictureMargin = 8;
// Both corners coincide outside the client area, so the rectangle has no width or height.
constexpr NQRect kOutOfSight{-1, -1, -1, -1};

// Turns a click on a page link into a new page.
class CTrackInfoWebWnd final : public NQWebWnd {
public:
    explicit CTrackInfoWebWnd(CTrackInfoVisualization& owner) : m_owner(owner) {}

    // A page link is cancelled even when it resolves to no template, so the browser does not try
    // to load the internal address itself. Other addresses pass through untouched.
    void OnBeforeNavigate(const wchar_t* address, const wchar_t*, bool, bool* cancel) override {
        if (!IsPageLink(address))
            return;
        *cancel = true;
        const NQString page = ResolvePageLink(address, GetWorkFolder(), m_owner.GetDataFolder());
        if (!page.IsEmpty())
            m_owner.GeneratePage(page);
    }
    void OnBrowserWindowOpenedLate() override { m_owner.ShowPageAgain(); }

private:
    CTrackInfoVisualization& m_owner;
};

}  // namespace

CTrackInfoVisualization::CTrackInfoVisualization(INQVisualizationHostFactory* hostFactory)
    : NQVisualizationBaseWnd(hostFactory),
      m_minimumSize{Scale(kDefaultMinimumSide), Scale(kDefaultMinimumSide)},
      m_showCoverArtWhenSmall(ReadShowCoverArt()) {}

// The window must go while this class is still whole. Once the base destructor runs, virtual calls
// no longer reach the overrides here, such as OnTerminate.
CTrackInfoVisualization::~CTrackInfoVisualization() {
    Destroy();
}

bool CTrackInfoVisualization::AddMenuItems(INQMenu* menu, uint32_t flags) {
    if (!menu || flags != 0)
        return false;
    menu->AddItem(kScrollbarsMenuId, kScrollbarsOption, MenuCheckedIf(AreScrollbarsEnabled()));
    menu->AddItem(kCoverArtMenuId, kCoverArtOption, MenuCheckedIf(ReadShowCoverArt()));
    return true;
}

// Commands are told apart by their text, not by their id. A text that names neither option leaves
// the settings and the page alone, and still answers true.
bool CTrackInfoVisualization::OnMenuCommand(const NQMenuInfo* command) {
    const NQString text = command ? command->text : nullptr;
    if (text.EqualsNoCase(kScrollbarsOption)) {
        // Scrollbars are off as shipped, so switching them off stores an empty setting. For the
        // cover art it is the other way round: there, on is stored as empty.
        WriteSetting(kScrollbarsOption, AreScrollbarsEnabled() ? L"" : kScrollbarsOn);
        ApplyWebOptions();
    } else if (text.EqualsNoCase(kCoverArtOption)) {
        m_showCoverArtWhenSmall = !m_showCoverArtWhenSmall;
        WriteSetting(kCoverArtOption, m_showCoverArtWhenSmall ? L"" : kCoverArtOff);
    } else {
        return true;
    }
    GeneratePage(GetCurrentPage());
    return true;
}

// Each folder directly in the data folder is a mode, whether or not it holds a template. The
// current one is found by comparing whole template paths without regard to case. If none matches,
// for example because the stored page lies elsewhere, the caller's index is left as it was.
void CTrackInfoVisualization::GetModes(NQStringArray& modes, int32_t& current) {
    const NQString currentPage = GetCurrentPage();
    NQDirectoryIterator entries(GetDataFolder());
    for (NQFileInfo entry; entries.Next(entry);) {
        if (!entry.IsFolder())
            continue;
        const int32_t index = modes.Add(entry.GetEntryName());
        if (GetPageOfMode(modes[index]).EqualsNoCase(currentPage))
            current = index;
    }
}

bool CTrackInfoVisualization::SetMode(const NQString& mode) {
    const NQString page = GetPageOfMode(mode);
    // The setting holds the template's full path, not the mode's name, and is written before the
    // page is made.
    WriteSetting(kCurrentPageSetting, page);
    GeneratePage(page);
    return true;
}

void CTrackInfoVisualization::OnInitialize() {
    NQVisualizationBaseWnd::OnInitialize();

    // Constructing the web window may install an engine, which dispatches messages, and one of
    // these can delete this window. The probe must therefore be set up before, and no member may
    // be touched until it has been asked.
    const NQWndDeleteProbe probe(this);
    auto webWindow = std::make_unique<CTrackInfoWebWnd>(*this);
    if (!probe.IsAlive())
        return;  // The player lost patience with an installation.
    webWindow->Create(this);
    // The pointer has to be taken before release() empties the unique_ptr and the ownership passes
    // to the controls.
    m_webWindow = webWindow.get();
    AddControl(webWindow.release(), NQOwnership::Owned);

    // The options go out before the first page, so that it opens with them.
    ApplyWebOptions();
    SetTimer(kTrackPollTimer, kTrackPollIntervalMs);
    GeneratePage(GetCurrentPage());
}

void CTrackInfoVisualization::OnTerminate() {
    KillTimer(kTrackPollTimer);
    NQVisualizationBaseWnd::OnTerminate();
}

// The track is polled, so a new page begins about a quarter of a second after a change at the
// latest, as long as messages are being handled.
void CTrackInfoVisualization::OnTimer(uint32_t id) {
    if (id != kTrackPollTimer)
        NQVisualizationBaseWnd::OnTimer(id);
    else if (HasFileChanged())
        GeneratePage(GetCurrentPage());
}

void CTrackInfoVisualization::OnLayout(CLayoutHelper& helper) {
    if (!m_webWindow.IsValid())
        return;
    // One short side is enough: with a minimum of 200 by 200, an area of 180 by 400 is small,
    // while one of exactly 200 by 200 is not.
    const bool isSmall = helper.remaining.Height() < m_minimumSize.cy || helper.remaining.Width() < m_minimumSize.cx;

    // Painting is held back while the window moves. It must be switched on again afterwards, or
    // the web window would stay unpainted.
    m_webWindow->SendMessage(WM_SETREDRAW, FALSE);
    // The web window is moved away rather than hidden. That uncovers the picture that Draw has
    // painted beneath it.
    m_webWindow->MoveWindow(isSmall && m_showCoverArtWhenSmall ? kOutOfSight : helper.remaining,
                            SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_webWindow->SendMessage(WM_SETREDRAW, TRUE);
    m_webWindow->SetVisible(true);
    Redraw();
}

bool CTrackInfoVisualization::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& /*cursor*/) {
    buffer->FillRect(area, GetThemeColor(NQThemeColor::Background));
    if (m_picture) {
        // The picture is fitted to the whole client area, not to the part being repainted, so a
        // partial repaint does not change its size or place.
        m_picture->DrawAllToImage(buffer.GetSurface(), GetClientRect().Deflated(kPictureMargin, kPictureMargin),
                                  NQImageFit::KeepAspect);
    }
    return true;
}

NQString CTrackInfoVisualization::GetCurrentPage() const {
    const NQString page = ReadSetting(kCurrentPageSetting);
    return page.IsEmpty() ? GetPageOfMode(kDefaultMode) : page;
}

// The mode "Simple" gives Simple\index.html below the data folder. The mode is appended directly,
// so the data folder must come with its trailing backslash.
NQString CTrackInfoVisualization::GetPageOfMode(const NQString& mode) const {
    NQString folder = GetDataFolder() + mode;
    EnsureTrailingBackslash(folder);
    return folder + kTemplateFileName;
}

bool CTrackInfoVisualization::AreScrollbarsEnabled() const {
    return ReadSetting(kScrollbarsOption) == kScrollbarsOn;
}

// Anything but the exact word for off leaves the cover art on, so a missing setting means on. The
// scrollbars need the exact word for on.
bool CTrackInfoVisualization::ReadShowCoverArt() const {
    return ReadSetting(kCoverArtOption) != kCoverArtOff;
}

void CTrackInfoVisualization::ShowPageAgain() {
    ApplyWebOptions();
    GeneratePage(GetCurrentPage());
}

void CTrackInfoVisualization::ApplyWebOptions() {
    if (!m_webWindow)
        return;
    m_webWindow->GetWeb().SetContextMenuEnabled(false);
    m_webWindow->GetWeb().SetScrollbarsVisible(AreScrollbarsEnabled());
}
