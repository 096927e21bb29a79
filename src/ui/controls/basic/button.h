#pragma once

#include "nq/skin.h"
#include "ui/controls/basic/button_base.h"

// The push button. A fifth frame of its skin part, if there is one, says where it can be hit.
class NQButton : public NQButtonBase {
public:
    static constexpr char kClassName[] = "NQButton";

    NQButton() { SetSingleClicks(true); }

    // Any part but the standard one also gives up the standard size.
    void SetSkinSection(const NQString& section) { SetSkinName(m_section, section, kSkinButton.section); }
    void SetSkinElement(const NQString& element) { SetSkinName(m_element, element, kSkinButton.element); }
    [[nodiscard]] NQSkinName GetSkinName() const;
    // Without it the button is as small as its picture and caption allow.
    void SetStandardSize(bool standard) { m_standardSize = standard; }
    // Without it the picture keeps its natural size, in the middle.
    void SetStretchImage(bool stretch) { m_stretchImage = stretch; }

    void OnAutoRepeat() override { FireCallback(kRepeated); }
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;
    bool HitTestClient(const NQPoint& point, NQHitPurpose purpose) override;
    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQButtonBase::IsKindOf(name); }

private:
    [[nodiscard]] bool HasCustomSkin() const { return !m_section.IsEmpty() || !m_element.IsEmpty(); }
    void SetSkinName(NQString& stored, const NQString& name, const wchar_t* standardName);
    // Answers the frame that it used.
    int32_t DrawFace(INQImage& surface, const NQRect& area) const;

    bool m_standardSize = true;
    NQString m_section;  // Empty for the standard one, as is the element.
    NQString m_element;
    bool m_stretchImage = true;
};
