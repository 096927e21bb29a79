/*
 * Evaluates an equation in every frame and fills the region when `f` comes out above 0, after
 * moving the colour on if its time is up. SetProperties and SetRect just store their input and
 * clear the initialized flag; the next Render then compiles the equation and works out the region
 * once for all changes.
 */
#include "vis2d/components/flush.h"

#include "core/convert/numbers.h"
#include "nq/color.h"
#include "vis2d/property_list.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr const wchar_t* kColor = L"Color";
constexpr const wchar_t* kRectangle = L"Rectangle";
constexpr const wchar_t* kFlushEquation = L"FlushEquation";
constexpr const wchar_t* kAlternatingColors = L"AlternatingColors";

constexpr Preset kFlushPresets[] = {
    {L"Always Flush", L"f=1;"},
    {L"Impact Flush", L"f=impact;"},
};

constexpr double kMsPerSecond = 1000;

}  // namespace

int CFlushVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddText(kColor, ColorToText(m_settings.color));
    list.AddText(kRectangle, RectToText(m_settings.rectangle));
    list.AddChoice(kFlushEquation, m_settings.equation, kFlushPresets);
    list.AddText(kAlternatingColors, m_settings.alternation.text);
    return kVisOk;
}

int CFlushVisComponent::SetProperties(const CVisPropertyList* list) {
    m_settings = {};
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        // Color and AlternatingColors both set the current colour, so the later record decides
        // which one shows first.
        if (record.Is(kColor))
            m_settings.color = TextToColor(record.value);
        else if (record.Is(kRectangle))
            TextToRect(record.value, m_settings.rectangle);
        else if (record.Is(kFlushEquation))
            m_settings.equation = ChoiceToValue(record, kFlushPresets);
        else if (record.Is(kAlternatingColors))
            SetAlternation(record.value);
    }
    m_initialized = false;
    return kVisOk;
}

int CFlushVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Initialize();

    m_equation.Evaluate(data);
    if (m_equation[L"f"] > 0) {
        // Checked in filling frames alone: after a long pause the colour moves on by one step,
        // however many periods have passed.
        StepColorWhenDue();
        if (INQImage* image = target.GetImage(kCurrentImage))
            image->FillRect(m_region, NQSwapRedBlue(m_settings.color));
    }
    return kVisOk;
}

int CFlushVisComponent::SetRect(const NQRect& area) {
    m_area = area;
    m_initialized = false;
    return kVisOk;
}

int CFlushVisComponent::Initialize() {
    // Clipped to the area's size counted from 0,0, so that fractions beyond 1 do not fill past it.
    m_region = m_settings.rectangle.ToPixels(m_area).Intersection(NQRect::OfSize(m_area.Size()));
    m_equation.Compile(m_settings.equation);
    // An equation that never assigns `f` thus fills nothing.
    m_equation[L"f"] = 0;
    m_initialized = true;
    return kVisOk;
}

void CFlushVisComponent::SetAlternation(const NQString& text) {
    Alternation& alternation = m_settings.alternation;
    // Kept as written, so that GetProperties returns the same text.
    alternation.text = text;
    const NQStringArray fields = SplitText(text, L";");
    if (fields.IsEmpty())
        return;

    alternation.periodSeconds = NQTextToInt(fields[0]);
    // Appends, and counts on SetProperties having reset the list. "5;A;B" gives a period of 5
    // seconds and the colours A and B, starting with A.
    for (int field = 1; field < fields.GetCount(); ++field)
        alternation.colors.push_back(TextToColor(fields[field]));
    if (!alternation.colors.empty())
        m_settings.color = alternation.colors.front();
}

void CFlushVisComponent::StepColorWhenDue() {
    Alternation& alternation = m_settings.alternation;
    // The test for an empty list also guards the remainder below against division by zero. With a
    // period of 10, exactly 10 seconds is still too early.
    if (alternation.colors.empty() ||
        m_sinceColorStep.ElapsedMilliseconds() / kMsPerSecond <= alternation.periodSeconds)
        return;
    // The next period counts from this frame, not from the moment the step fell due.
    m_sinceColorStep.Start();
    alternation.index = (alternation.index + 1) % alternation.colors.size();
    m_settings.color = alternation.colors[alternation.index];
}
