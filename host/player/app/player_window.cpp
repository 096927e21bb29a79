/*
 * Runs the main window, which hosts one visualization as a child and drives the playback. Window
 * messages reach HandleMessage through the object pointer kept in the window's user data; a pool
 * timer posts ticks, so that OnTick runs on the window's own thread. Menus are described anew when
 * they open, and a choice is looked up in what was described then. Most methods must cope with a
 * moment without a visualization, because Show ends the old one before it starts the next.
 */
#include "player/app/player_window.h"

#include <algorithm>
#include <utility>

#include "common/this_module.h"

namespace {

constexpr wchar_t kProductName[] = L"Velorium";
constexpr wchar_t kLastVisualizationValue[] = L"Player - Visualization";
constexpr const wchar_t* kMenuTitles[] = {L"&Visualization", L"&Mode", L"&Options"};
// Clipping the children keeps the black background from being painted over the visualization.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr SIZE kDefaultSize{1024, 576};  // At 96 dots per inch.
constexpr int kIconResource = 1;

// Moves on to the next track, and names it in the title, even while no visualization asks for the audio. Not a window
// timer: WM_TIMER comes only while no window waits to paint, and a visualization that cannot keep up with its frame
// rate always has one waiting. A posted message comes before any paint.
constexpr UINT kTickMessage = WM_APP;
constexpr DWORD kTickIntervalMs = 50;

// The result is not checked: for a second window the class is already registered, and that
// registration serves it too.
void RegisterWindowClass(WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ThisModule();
    windowClass.hIcon = ::LoadIconW(ThisModule(), MAKEINTRESOURCEW(kIconResource));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = PlayerWindow::kClassName;
    ::RegisterClassW(&windowClass);
}

// Its menus are filled each time they open.
UniqueMenu CreateMenuBar() {
    // The popups belong to the bar once appended, and the bar belongs to the window once that is
    // created with it; hence the Release() in the constructor.
    UniqueMenu bar{::CreateMenu()};
    for (const wchar_t* title : kMenuTitles)
        ::AppendMenuW(bar.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), title);
    return bar;
}

// Centres the window. Where it is too large for the screen, its frame is what lies outside.
void PlaceWindow(HWND window, SIZE client) {
    // Becomes the outer frame around a client area at 0,0, so its left and top are negative. With
    // a work area 1920 wide from 0, a client 1024 wide and a frame.left of -8, the window goes to
    // 448 - 8 = 440 and its client area starts at 448. AdjustWindowRect counts one line of menu;
    // the second move adds the height that further lines took.
    RECT frame{0, 0, client.cx, client.cy};
    ::AdjustWindowRect(&frame, kStyle, TRUE);
    RECT desktop{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    const int left = desktop.left + std::max(0L, (desktop.right - desktop.left - client.cx) / 2) + frame.left;
    const int top = desktop.top + std::max(0L, (desktop.bottom - desktop.top - client.cy) / 2) + frame.top;
    ::MoveWindow(window, left, top, frame.right - frame.left, frame.bottom - frame.top, FALSE);

    // In a narrow window the menu bar takes more than one line.
    RECT actual{};
    ::GetClientRect(window, &actual);
    ::MoveWindow(window, left, top, frame.right - frame.left, frame.bottom - frame.top + client.cy - actual.bottom,
                 FALSE);
}

// At a scale of 1.5 this is 1536 by 864.
SIZE DefaultSize() {
    const double scale = SystemScaleFactor();
    return {static_cast<LONG>(kDefaultSize.cx * scale), static_cast<LONG>(kDefaultSize.cy * scale)};
}

std::wstring TitleOf(const Track& track) {
    const std::wstring artist = track.Field(kFieldArtist);
    // Without an artist its separator goes too, leaving the track's name and the product's.
    return (artist.empty() ? artist : artist + L" - ") + track.Field(kFieldName) + L" - " + kProductName;
}

NQOwned<INQSettingsKey> OpenProperties(INQTools& tools) {
    return NQOwned<INQSettingsKey>(tools.OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing));
}

}  // namespace

PlayerWindow::PlayerWindow(const InstalledModules& modules, Playback& playback,
                           INQVisualizationHostFactory& hostFactory, std::optional<SIZE> size)
    : m_modules(modules), m_playback(playback), m_hostFactory(hostFactory) {
    RegisterWindowClass(WindowProcedure);
    // Messages sent during the creation find no object pointer yet and get the default handling.
    m_window.Reset(::CreateWindowW(kClassName, kProductName, kStyle, 0, 0, 0, 0, nullptr, CreateMenuBar().Release(),
                                   ThisModule(), nullptr));
    ::SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    PlaceWindow(Handle(), size.value_or(DefaultSize()));
    // Names the track before the window appears; the timer's first tick comes only after its
    // interval.
    OnTick();
    ::CreateTimerQueueTimer(m_tickTimer.Put(), nullptr, PostTick, this, kTickIntervalMs, kTickIntervalMs, 0);
    ::ShowWindow(Handle(), SW_SHOW);
}

PlayerWindow::~PlayerWindow() {
    // The timer goes first, because PostTick uses this object from another thread.
    m_tickTimer.Reset();
    m_child = nullptr;
    // The window's pointer is still set here, so messages during the ending reach HandleMessage;
    // with m_child null they neither move nor focus the child. Once the pointer is cleared, the
    // window's own end gets default handling.
    m_visualization.reset();
    ::SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
}

bool PlayerWindow::Show(const std::wstring& name) {
    // Created before the old one is given up, so that an unknown name leaves that one running.
    NQOwned<INQVisualization> next = m_modules.CreateVisualization(name, &m_hostFactory);
    if (!next)
        return false;
    // Ending and starting a visualization may both dispatch messages. Meanwhile there is none for the menus to act on.
    m_child = nullptr;
    m_visualization.reset();
    // Until Create returns, m_visualization stays null: FillMenu then shows empty menus and
    // OnMenuChoice ignores choices.
    m_child = next->Create(Handle(), 0);
    m_visualization = std::move(next);
    m_visualizationName = name;

    FitVisualization();
    ::ShowWindow(m_child, SW_SHOW);
    ::SetFocus(m_child);
    // Failing to open the key only means that the choice is not remembered; the visualization is
    // shown all the same.
    if (const auto properties = OpenProperties(m_modules.Tools()))
        properties->SetString(kLastVisualizationValue, name.c_str());
    return true;
}

bool PlayerWindow::SetMode(const std::wstring& mode) {
    const std::vector<std::wstring> modes = ListModes(*m_visualization);
    // The case of the given name does not matter, but the visualization receives its own spelling
    // from the list.
    const auto known = std::ranges::find_if(modes, [&](const auto& other) { return EqualIgnoringCase(other, mode); });
    return known != modes.end() && m_visualization->SetProperty(kPropertyCurrentMode, known->c_str());
}

bool PlayerWindow::SendCommand(uint32_t id) {
    // A user would have seen a frame before opening the menu.
    ::UpdateWindow(m_child);
    // Describes the menu without opening it, so that only an id which the visualization offers now
    // is sent.
    const PlayerMenu options = DescribeMenu(Menu::Options);
    const PlayerMenu::Entry* entry = options.Find(id);
    if (!entry)
        return false;
    const NQMenuInfo command = entry->ToCommand();
    return m_visualization->OnMenuCommand(&command);
}

LRESULT CALLBACK PlayerWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PlayerWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    const std::optional<LRESULT> result = self ? self->HandleMessage(message, wParam, lParam) : std::nullopt;
    return result ? *result : ::DefWindowProcW(window, message, wParam, lParam);
}

// On a thread of the pool. One tick at a time waits in the queue, however long the window is held up.
void CALLBACK PlayerWindow::PostTick(void* window, BOOLEAN) {
    auto& self = *static_cast<PlayerWindow*>(window);
    // Only the call that turns the flag from false to true posts. If posting fails the flag is
    // taken back, or no later tick would ever be posted.
    if (!self.m_isTickPosted.exchange(true) && !::PostMessageW(self.Handle(), kTickMessage, 0, 0))
        self.m_isTickPosted = false;
}

std::optional<LRESULT> PlayerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETMINMAXINFO:
        // By default Windows limits a window to about the size of the screen; this lets a larger
        // size be asked for.
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = {SHRT_MAX, SHRT_MAX};
        return 0;
    case WM_SIZE:
        // A minimized window has an empty client area, to which the visualization must not be
        // shrunk.
        if (wParam != SIZE_MINIMIZED)
            FitVisualization();
        return 0;
    case WM_SETFOCUS:
        if (m_child)
            ::SetFocus(m_child);
        return 0;
    case kTickMessage:
        // Cleared before the work, so that a tick which falls due during OnTick can be queued.
        m_isTickPosted = false;
        OnTick();
        return 0;
    case WM_INITMENUPOPUP:
        FillMenu(reinterpret_cast<HMENU>(wParam));
        // The default handling still follows, now with the menu filled.
        return std::nullopt;
    case WM_COMMAND:
        // Menu choices come with 0 here; notifications from controls carry the control's handle.
        if (lParam == 0)
            OnMenuChoice(LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        ::EndMenu();  // An open menu has a loop of its own, which does not end for WM_QUIT.
        ::PostQuitMessage(0);
        return 0;
    default:
        return std::nullopt;
    }
}

void PlayerWindow::FitVisualization() const {
    RECT client{};
    if (m_child && ::GetClientRect(Handle(), &client))
        ::MoveWindow(m_child, 0, 0, client.right, client.bottom, TRUE);
}

void PlayerWindow::OnTick() {
    m_playback.Advance();
    // The exchange stores the new count and yields the old, so the title is set only after a
    // change. The field starts at -1, so a first count of 0 sets it as well.
    if (std::exchange(m_titledChange, m_playback.ChangeCount()) != m_playback.ChangeCount())
        ::SetWindowTextW(Handle(), TitleOf(m_playback.Current()).c_str());
}

void PlayerWindow::FillMenu(HMENU popup) {
    for (const Menu menu : {Menu::Visualization, Menu::Mode, Menu::Options}) {
        // The enum's values serve as positions in the bar. Other popups, such as submenus, match
        // none and stay as they are.
        if (popup != ::GetSubMenu(::GetMenu(Handle()), static_cast<int>(menu)))
            continue;
        // Deletes the first item until none is left.
        while (::DeleteMenu(popup, 0, MF_BYPOSITION)) {
        }
        // The choices are pointers to menu entries, so they are dropped before the entries are
        // replaced. The entries are a member because they must last until the choice arrives.
        m_choices.clear();
        m_openMenu = menu;
        m_menuEntries = m_visualization ? DescribeMenu(menu) : PlayerMenu();
        m_menuEntries.AppendTo(popup, m_choices);
    }
}

// Except for the list of visualizations, this needs m_visualization; the callers see to that.
PlayerMenu PlayerWindow::DescribeMenu(Menu menu) {
    PlayerMenu entries;
    if (menu == Menu::Visualization) {
        for (const auto& [name, index] : m_modules.ListVisualizations())
            entries.AddItem(index, name.c_str(), MenuCheckedIf(name == m_visualizationName));
    } else if (menu == Menu::Mode) {
        // A mode's id is its index in this list, which OnMenuChoice uses to get the full name
        // back.
        m_modes = ListModes(*m_visualization);
        const std::wstring current = TakeText(m_visualization->GetProperty(kPropertyCurrentMode));
        for (uint32_t i = 0; i < m_modes.size(); ++i)
            entries.AddItemByPath(i, m_modes[i].c_str(), MenuCheckedIf(m_modes[i] == current));
    } else {
        m_visualization->AddMenuItems(&entries, 0);
    }
    return entries;
}

void PlayerWindow::OnMenuChoice(size_t command) {
    // Command ids count from 1: command 3 is m_choices[2], and 0 would index before the start.
    if (!m_visualization || command < 1 || command > m_choices.size())
        return;
    const NQMenuInfo choice = m_choices[command - 1]->ToCommand();
    if (m_openMenu == Menu::Options)
        m_visualization->OnMenuCommand(&choice);
    else if (m_openMenu == Menu::Mode)
        SetMode(std::wstring(m_modes[choice.id]));
    else if (choice.text != m_visualizationName)
        Show(choice.text);
}

std::wstring GetLastVisualization(INQTools& tools) {
    const auto properties = OpenProperties(tools);
    // Empty as well when the key cannot be opened.
    return properties ? TakeText(properties->GetString(kLastVisualizationValue, L"")) : std::wstring();
}
