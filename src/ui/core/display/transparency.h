#pragma once

#include "runtime/app/module_handle.h"
#include "ui/core/window/wnd_ptr.h"

// Makes windows layered, where the system can.
class CTransparentWindowHelper {
public:
    CTransparentWindowHelper();
    virtual ~CTransparentWindowHelper() = default;

    bool MakeTransparent(const NQWndPtr& window);

private:
    NQModuleHandle m_user32;
    decltype(&::SetLayeredWindowAttributes) m_setLayeredWindowAttributes = nullptr;
    decltype(&::UpdateLayeredWindow) m_updateLayeredWindow = nullptr;
};

// The user's setting; any value but this one means translucent menus.
constexpr int32_t kPopupTransparencyOff = 2;
[[nodiscard]] int32_t NQGetPopupTransparencyMode();
