#pragma once

#include <string_view>

#include "player/app/player_window.h"

// The visible window of a player that another program started: the one of that process, or with 0, of any process
// but this one. Null while there is none.
inline HWND FindPlayerWindow(DWORD processId) {
    struct Search {
        DWORD processId;
        HWND found;
    } search{processId, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) {
            auto& search = *reinterpret_cast<Search*>(parameter);
            wchar_t name[64] = L"";
            ::GetClassNameW(window, name, std::size(name));
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (std::wstring_view(name) == PlayerWindow::kClassName && ::IsWindowVisible(window) &&
                (search.processId == 0 ? owner != ::GetCurrentProcessId() : owner == search.processId))
                search.found = window;
            return search.found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
