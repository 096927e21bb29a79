#pragma once

#include <cstdint>

#include "nq/color.h"
#include "nq/geometry.h"

class INQImage;

// Names a part or a value of the skin.
struct NQSkinName {
    const wchar_t* section = L"";
    const wchar_t* element = L"";
};

constexpr NQSkinName kSkinDialogBack{L"Frame", L"DialogBack"};
constexpr NQSkinName kSkinButton{L"Frame", L"Button"};
constexpr NQSkinName kSkinEditBackground{L"Frame::Edit", L"Background"};
constexpr NQSkinName kSkinComboBackground{L"Frame::ComboBox", L"Background"};
constexpr NQSkinName kSkinComboArrow{L"Frame", L"ComboBox"};
constexpr NQSkinName kSkinComboArrowBorder{L"Frame", L"ComboBox::ArrowBorder"};

// A picture with one frame for each state of a control. It stays the skin's.
class INQSkinPart {
public:
    virtual bool IsUsable() = 0;
    // Whether what lies beneath shows through somewhere.
    virtual bool HasGaps() = 0;
    virtual int32_t GetFrameCount() = 0;
    // Of one frame; a negative measure means "whatever the target has".
    virtual NQSize GetNaturalSize() = 0;
    // All frames side by side.
    virtual INQImage* GetImage() = 0;
    virtual double GetScale() = 0;
    virtual void Draw(INQImage* target, const NQRect& rect, int32_t frame = 0) = 0;

protected:
    ~INQSkinPart() = default;
};

class INQSkinColorizer {
public:
    virtual void Apply(INQImage* image) = 0;

protected:
    ~INQSkinColorizer() = default;
};

class INQSkin {
public:
    virtual void Initialize() = 0;
    virtual bool IsAvailable() = 0;
    virtual void SetOption(bool option) = 0;
    virtual bool GetOption() = 0;

    // Null when the skin has no such part.
    virtual INQSkinPart* GetPart(const NQSkinName& name) = 0;
    virtual bool HasPart(const NQSkinName& name) = 0;
    virtual int32_t GetMetric(const NQSkinName& name, int32_t defaultValue = 0) = 0;
    virtual NQColor GetColor(const NQSkinName& name, NQColor defaultColor) = 0;
    virtual NQRect GetRect(const NQSkinName& name, const NQRect& defaultRect) = 0;
    // May be null.
    virtual INQSkinColorizer* GetColorizer() = 0;

protected:
    ~INQSkin() = default;
};

constexpr wchar_t kListIconChecked[] = L"Checked";
constexpr wchar_t kListIconUnchecked[] = L"Unchecked";
constexpr wchar_t kListIconGrayedCheck[] = L"GrayedCheck";

// The numbered icons of lists and toolbars.
class INQListPainter {
public:
    // -1 for an unknown name.
    virtual int32_t GetPart(const wchar_t* name) = 0;
    // Square icons side by side; it stays the painter's.
    virtual INQImage* GetImageStrip() = 0;
    virtual void Draw(int32_t icon, INQImage* target, const NQRect& rect, uint8_t alpha = kOpaque) = 0;

protected:
    ~INQListPainter() = default;
};
