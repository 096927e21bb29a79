// The skin and the list icons. They belong to the user-interface thread.
#pragma once

#include <deque>

#include "tools/skin/skin_part.h"

class Skin final : public INQSkin, private INQSkinColorizer {
public:
    explicit Skin(Studio& studio);

    // Parts prepare themselves when they are first used.
    void Initialize() override {}
    bool IsAvailable() override;
    // Kept for its callers; this design looks the same either way.
    void SetOption(bool option) override { m_option = option; }
    bool GetOption() override { return m_option; }

    INQSkinPart* GetPart(const NQSkinName& name) override;
    bool HasPart(const NQSkinName& name) override { return GetPart(name) != nullptr; }
    int32_t GetMetric(const NQSkinName& name, int32_t defaultValue) override;
    NQColor GetColor(const NQSkinName& name, NQColor defaultColor) override;
    NQRect GetRect(const NQSkinName& name, const NQRect& defaultRect) override;
    INQSkinColorizer* GetColorizer() override { return this; }

private:
    void Apply(INQImage* image) override;

    Studio& m_studio;
    std::deque<SkinPart> m_parts;  // In the order of PartDesigns.
    bool m_option = true;
};

class ListPainter final : public INQListPainter {
public:
    explicit ListPainter(Studio& studio) : m_icons(ListIconsDesign(), studio) {}

    int32_t GetPart(const wchar_t* name) override;
    INQImage* GetImageStrip() override { return m_icons.GetImage(); }
    void Draw(int32_t icon, INQImage* target, const NQRect& rect, uint8_t alpha) override {
        m_icons.Draw(target, rect, icon, alpha);
    }

private:
    SkinPart m_icons;
};
