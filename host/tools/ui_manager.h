#pragma once

#include "tools/display_scaler.h"
#include "tools/focus_manager.h"
#include "tools/message_pump.h"
#include "tools/window_registry.h"

class UIManager final : public INQUIManager {
public:
    MessagePump* GetMessagePump() override { return &m_pump; }
    FocusManager* GetFocusManager() override { return &m_focusManager; }
    WindowRegistry* GetWindowRegistry() override { return &m_registry; }
    DisplayScaler* GetDisplayScaler() override { return &m_scaler; }

private:
    WindowRegistry m_registry;
    MessagePump m_pump{m_registry};
    FocusManager m_focusManager{m_registry};
    DisplayScaler m_scaler;
};
