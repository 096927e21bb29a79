/*
 * Shows one picture of a list, which an equation picks anew in every frame through `i`. Render
 * restarts after a change of settings, area or track, saves the equation's variables, evaluates
 * it, selects the picture if the index differs from the last one, and draws it from the cache. If
 * drawing reports failure, the saved variables go back.
 */
#include "vis2d/components/image.h"

#include "base/truncate.h"
#include "core/convert/numbers.h"
#include "vis2d/property_list.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr wchar_t kImageFile[] = L"ImageFile";
constexpr wchar_t kRenderDelay[] = L"RenderDelayMilliseconds";
constexpr wchar_t kRenderDuration[] = L"RenderDuration";
constexpr wchar_t kMainRectangle[] = L"MainRectangle";
constexpr wchar_t kMaintainAspectRatio[] = L"MaintainAspectRatio";
constexpr wchar_t kChangeEquation[] = L"ImageChangeEquation";

constexpr wchar_t kFileSeparator[] = L"|";

}  // namespace

int CImageVisComponent::GetProperties(CVisPropertyList& list) const {
    // Joined with the separator that SetProperties splits at, so "a.png|b.png" comes back as two
    // files.
    list.AddText(kImageFile, m_settings.files.Join(kFileSeparator));
    list.AddInt(kRenderDelay, m_settings.delayMs);
    list.AddInt(kRenderDuration, m_settings.durationMs);
    list.AddChoice(kMainRectangle, RectToText(m_settings.mainRectangle), kRectanglePresets);
    list.AddIntChoice(kMaintainAspectRatio, m_settings.maintainAspectRatio, kYesNoPresets);
    list.AddText(kChangeEquation, m_settings.changeText);
    return kVisOk;
}

int CImageVisComponent::SetProperties(const CVisPropertyList* list) {
    m_settings = {};
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kImageFile))
            m_settings.files = SplitText(record.value, kFileSeparator);
        else if (record.Is(kRenderDelay))
            m_settings.delayMs = NQTextToInt(record.value);
        else if (record.Is(kRenderDuration))
            m_settings.durationMs = NQTextToInt(record.value);
        else if (record.Is(kMainRectangle))
            TextToRect(ChoiceToValue(record, kRectanglePresets), m_settings.mainRectangle);
        else if (record.Is(kMaintainAspectRatio))
            m_settings.maintainAspectRatio = ChoiceToBool(record);
        else if (record.Is(kChangeEquation))
            m_settings.changeText = record.value;
    }
    return Reset();
}

int CImageVisComponent::SetRect(const NQRect& area) {
    m_area = area;
    return Reset();
}

int CImageVisComponent::Reset() {
    m_initialized = false;
    return kVisOk;
}

int CImageVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    // A new track must restart too: the same list entry can stand for another cover, and the
    // restart forces it to be selected again.
    if (!m_initialized || HasTrackChanged(data))
        Restart();

    // Has to follow Restart, which compiles the equation, and precede Evaluate, which overwrites
    // the values.
    KeepVariables();
    m_change.Evaluate(data);
    const double choice = m_change[L"i"];  // A fraction of the list.
    const int count = m_settings.files.GetCount();
    // A negative choice hides the picture. An empty list must also stop here, since the remainder
    // below divides by its length.
    if (const bool shown = choice >= 0 && count > 0; !shown)
        return kVisOk;

    // Rounds to the nearest entry and wraps. With 4 files, 0.3 gives 1.7 and so entry 1, while 0.9
    // gives 4.1, and 4 % 4 is entry 0.
    const int index = TruncateToInt(static_cast<float>(count) * static_cast<float>(choice) + 0.5F) % count;
    if (index != m_pictureIndex)
        LoadPicture(index, data);
    INQImage* image = target.GetImage(kCurrentImage);
    // Without an image nothing is drawn, and the variables keep what the equation just set.
    if (image && !m_pictures.Draw(*image, m_settings.mainRectangle.ToPixels(m_area),
                                  m_settings.maintainAspectRatio ? NQImageFit::KeepAspect : NQImageFit::Stretch,
                                  GetMemoryBudget())) {
        RestoreVariables();
    }
    return kVisOk;
}

// A frame whose picture is still loading does not count for the equation, which runs again in the next one: the
// frames from the one that shows the picture on are those that a picture there at once would give, such as a script's
// "i=if(abs(i),-1,.01)", which shows its picture in the first frame only.
void CImageVisComponent::KeepVariables() {
    const CVariableTable& variables = m_change.Variables();
    m_keptValues.resize(variables.size());
    for (size_t i = 0; i < variables.size(); ++i)
        m_keptValues[i] = variables[i].variable->value;
}

void CImageVisComponent::RestoreVariables() {
    const CVariableTable& variables = m_change.Variables();
    // Values return by position. The second bound passes over variables that have no kept value.
    for (size_t i = 0; i < variables.size() && i < m_keptValues.size(); ++i)
        variables[i].variable->value = m_keptValues[i];
}

void CImageVisComponent::Restart() {
    m_change.Compile(m_settings.changeText);
    // An equation that never assigns `i` shows the first entry, as 0 + 0.5 truncates to 0.
    m_change[L"i"] = 0;
    m_pictureIndex = kNoPicture;  // The frame's own choice comes first; the first entry may not be the one shown.
    m_initialized = true;
}

void CImageVisComponent::LoadPicture(int index, ILegacyDataObject& data) {
    // Noted before the picture is ready, so that the frames spent waiting draw again without
    // selecting it again.
    m_pictureIndex = index;
    m_pictures.Select(m_settings.files.GetAt(index), data);
}
