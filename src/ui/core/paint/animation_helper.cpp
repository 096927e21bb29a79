#include "ui/core/paint/animation_helper.h"

#include <algorithm>
#include <cmath>

#include "ui/core/paint/gdi_buffer.h"

namespace {

constexpr uint32_t kFadeTickMs = 30;

}  // namespace

NQWndAnimationHelper::~NQWndAnimationHelper() {
    if (m_window.IsValid())
        m_window->KillTimer(kTimerFade);
}

void NQWndAnimationHelper::StartAnimation(INQImage* image, const NQRect& rect, int32_t milliseconds) {
    if (!m_window.IsValid() || milliseconds <= 0 || rect.IsEmpty() || !image || !image->HasDC())
        return;
    NQOwned<INQImage> snapshot = NQCopyImagePart(*image, rect);
    if (!snapshot)
        return;
    snapshot->SetDrawMode(NQDrawMode::ConstantAlpha);

    VAnimationHelperInfo fade{rect, std::move(snapshot), {}, milliseconds};
    if (const auto running = std::ranges::find(m_fades, rect, &VAnimationHelperInfo::rect); running != m_fades.end())
        *running = std::move(fade);
    else
        m_fades.push_back(std::move(fade));
    m_window->SetTimer(kTimerFade, kFadeTickMs);
}

uint8_t NQWndAnimationHelper::GetOpacity(double elapsedMs, int32_t durationMs) {
    const float progress = std::sqrt(static_cast<float>(elapsedMs / std::max(durationMs, 1)));
    return static_cast<uint8_t>(kOpaque - std::clamp(progress, 0.0f, 1.0f) * kOpaque);
}

void NQWndAnimationHelper::Draw(INQImage& surface) {
    for (VAnimationHelperInfo& fade : m_fades) {
        if (!fade.rect.Intersects(surface.GetBounds()))
            continue;
        fade.snapshot->SetOpacity(GetOpacity(fade.age.ElapsedMilliseconds(), fade.durationMs));
        fade.snapshot->DrawAllToImage(&surface, fade.rect);
    }
}

bool NQWndAnimationHelper::OnTimer(uint32_t id) {
    if (id != kTimerFade)
        return false;
    for (const VAnimationHelperInfo& fade : m_fades)
        m_window->RedrawRect(fade.rect);
    std::erase_if(m_fades,
                  [](VAnimationHelperInfo& fade) { return fade.age.ElapsedMilliseconds() >= fade.durationMs; });
    if (m_fades.empty())
        m_window->KillTimer(kTimerFade);
    return true;
}
