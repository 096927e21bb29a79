/*
 * Makes windows layered through functions looked up at run time, and reads the user's popup
 * transparency mode.
 */
#include "ui/core/display/transparency.h"

#include "runtime/app/settings.h"
#include "runtime/time/os_version.h"

namespace {

constexpr BYTE kNearlyOpaque = 254;
constexpr int32_t kFirstOtherSystem = 2000;  // Version codes from here on are not Windows.

}  // namespace

CTransparentWindowHelper::CTransparentWindowHelper() : NQOsFunctionTable(L"user32.dll") {
    Bind(m_setLayeredWindowAttributes, L"SetLayeredWindowAttributes");
    Bind(m_updateLayeredWindow, L"UpdateLayeredWindow");
}

bool CTransparentWindowHelper::MakeTransparent(const NQWndPtr& window) {
    if (!window.IsValid() || !m_setLayeredWindowAttributes || !m_updateLayeredWindow)
        return false;
    window->ModifyStyleEx(0, WS_EX_LAYERED);
    // The style alone is not enough: a layered window stays unseen until its attributes are set.
    // An alpha of 254 out of 255 is all but opaque.
    m_setLayeredWindowAttributes(window->GetHwnd(), 0, kNearlyOpaque, LWA_ALPHA);
    return true;
}

int32_t NQGetPopupTransparencyMode() {
    const NQOsVersion system = GetOsVersion();
    // The system decides just the default, 0 on Windows from Vista on and otherwise 1; a stored
    // value wins.
    const bool composes = system >= NQOsVersion::Vista && static_cast<int32_t>(system) < kFirstOtherSystem;
    return OpenSettingsKey(kPropertiesKey).GetInt(L"General - Popup Transparency Mode", composes ? 0 : 1);
}
