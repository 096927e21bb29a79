#pragma once

#include "runtime/app/os_functions.h"
#include "ui/core/window/wnd_ptr.h"

// Makes windows layered, where the system can.
class CTransparentWindowHelper : NQOsFunctionTable {
public:
    CTransparentWindowHelper();

    bool MakeTransparent(const NQWndPtr& window);

private:
    decltype(&::SetLayeredWindowAttributes) m_setLayeredWindowAttributes = nullptr;
    decltype(&::UpdateLayeredWindow) m_updateLayeredWindow = nullptr;
};

// The user's setting; any value but this one means translucent menus.
constexpr int32_t kPopupTransparencyOff = 2;
[[nodiscard]] int32_t NQGetPopupTransparencyMode();
