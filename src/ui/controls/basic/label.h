#pragma once

#include "ui/controls/basic/button_base.h"

enum class NQLinkMode : uint32_t { None = 0, Callback = 1, OpenTarget = 2 };

// kColorFromTheme leaves a colour to the theme.
struct NQLabelColors {
    NQColor text = kColorFromTheme;
    NQColor disabled = kColorFromTheme;
    NQColor hot = kColorFromTheme;
};

// A text label. Clicks fall through it unless it is a link. After changing a setting, the owner lays out or redraws.
class NQStatic : public NQButtonBase {
public:
    static constexpr char kClassName[] = "NQStatic";
    static constexpr int32_t kAnyLineCount = -1;

    enum Option : uint32_t {
        kFrame = 0x1,
        kSeparator = 0x2,  // A line from the end of the text to the right edge.
        kTranslate = 0x8,
        kNoUnderline = 0x10,
        kNoHotUnderline = 0x20,
        kClickAnywhere = 0x40,  // Not only on the text.
        kDropDownArrow = 0x80,
        kClippedTextTooltip = 0x100,  // Shows the whole caption over one that was cut, and no other tooltip.
    };

    virtual bool CreateLabel(const NQWndPtr& parent, const NQString& text) { return CreateChild(parent, text); }

    [[nodiscard]] static int32_t GetSeparatorHeight();

    void SetLink(NQLinkMode mode, const NQString& target = {});
    // Of NQTextFlags.
    void ModifyTextFlags(uint32_t remove, uint32_t add) { m_textFlags = (m_textFlags & ~remove) | add; }
    void ModifyOptions(uint32_t remove, uint32_t add) { m_options = (m_options & ~remove) | add; }
    // One line is cut instead of wrapped; more fix the ideal height.
    void SetLineCount(int32_t lines) { m_lineCount = lines; }
    void SetColors(const NQLabelColors& colors) { m_colors = colors; }
    void SetMinimumWidth(int32_t width) { m_minimumWidth = width; }
    // Where the text went at the last paint.
    [[nodiscard]] const NQRect& GetTextRect() const { return m_textRect; }

    bool UsesHandCursor() const override { return IsInteractive(); }
    bool IsInteractive() const override { return m_linkMode != NQLinkMode::None; }
    void OnClicked() override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;
    bool HitTestClient(const NQPoint& point, NQHitPurpose purpose) override;
    bool IsEnabledAndVisible(NQHitPurpose purpose, NQScope scope = NQScope::Self) const override;
    NQString GetTooltipText(const NQPoint& point) override;
    bool TooltipObeysSetting() const override { return false; }
    const char* GetClassName() const override { return kClassName; }
    // A label answers as a control, never as a button.
    bool IsKindOf(std::string_view name) const override {
        return name == kClassName || NQControlWnd::IsKindOf(name);  // NOLINT(bugprone-parent-virtual-call)
    }

private:
    [[nodiscard]] bool Has(Option option) const { return m_options & option; }
    [[nodiscard]] NQString GetDisplayText() const;
    [[nodiscard]] NQColor ChooseColor() const;
    [[nodiscard]] uint32_t GetLayoutFlags() const;
    [[nodiscard]] uint32_t GetDrawFlags(const NQString& text, int32_t height) const;
    [[nodiscard]] bool IsTextClipped() const;
    void OpenTarget();

    NQLinkMode m_linkMode = NQLinkMode::None;
    uint32_t m_textFlags = kTextLeft;
    uint32_t m_options = 0;
    int32_t m_lineCount = kAnyLineCount;
    NQLabelColors m_colors;
    NQString m_linkTarget;
    NQRect m_textRect;
    int32_t m_minimumWidth = 0;
};
