// What must hold for all components alike, driven by their own property lists.

#include <gmock/gmock.h>

#include <chrono>
#include <set>

#include "vis2d/script_fixture.h"

using namespace std::chrono_literals;

namespace {

// What is expected of one component. The name is the one scripts use to create it, and the
// properties are its friendly names in listing order, joined by single spaces.
struct Kind {
    const wchar_t* name;
    size_t presetCount;  // Distinct tables count once.
    const wchar_t* properties;
};

// The order of the rows numbers the tests. A component without properties, such as the Dot
// Fountain, has an empty string and no presets, so the loops over its records do nothing.
constexpr Kind kKinds[] = {
    {L"Transform", 56,
     L"TransformEquation ScrollEquation ZoomEquation ColorEquation DrawFrequency FlipBuffer RadiusMode ClipAtMaxRadius "
     L"CenterPoint TransformRectangle"},
    {L"Flush", 2, L"Color Rectangle FlushEquation AlternatingColors"},
    {L"Spectrum Analyzer", 60,
     L"DrawSource Channels DrawPeaks DrawBars Mirrored ImageFile PeakGravity BarGravity PeakTerminalVelocity "
     L"BarTerminalVelocity PeakThrowForce FFTElements FrequencyScale TopWeight UpScale BarWidth BarSpacing PeakHeight "
     L"PeakColor Gradient MainRectangle"},
    {L"Oscilloscope", 33, L"LineEquation Gradient FillStyle DrawStyle Channel MaxHeight"},
    {L"Starfield", 14, L"CreationDistance CreationOffsetScale StarDensity Speed StarColorGradient"},
    {L"Text", 9,
     L"Text RenderDelayMilliseconds RenderDuration TextLocationEquation FontName FontSize TextColorEquation "
     L"TextAlignment"},
    {L"Image", 7,
     L"ImageFile RenderDelayMilliseconds RenderDuration MainRectangle MaintainAspectRatio ImageChangeEquation"},
    {L"Blob Oscilloscope", 14, L"Gradient MaxDeltaRadius BaseRadius LocationEquation"},
    {L"Particle", 7, L"ParticleEquation ColorEquation BlendMode"},
    {L"Dot Fountain", 0, L""},
    {L"Super Transform", 74,
     L"TransformEquation ZoomEquation ScrollEquation RotateEquation ColorFadeEquation ColorAddEquation "
     L"TransformChangeEquation ClipAtBorders"},
    {L"Super-Scope", 22, L"ScopeEquation Gradient"},
    {L"Dynamic Transform", 52, L"PixelEquation FrameEquation ColorFadeEquation ColorAddEquation ClipAtBorders"},
};

// GoogleTest finds this by the argument's type and uses it to show the parameter. The path turns
// the wide name into a narrow one for the stream.
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << std::filesystem::path(kind.name).string();
}

// Numbers, rectangles, gradients and equations at the ends of their ranges. Every property gets each of them.
constexpr const wchar_t* kExtremeValues[] = {
    L"",
    L"0",
    L"-1",
    L"3",
    L"1000",
    L"2147483647",
    L"-2147483647",
    L"1e30",
    L"-1e30",
    L"1e999",
    L"1;1;0;0",
    L"-1e9;-1e9;1e9;1e9",
    L"0;0;1e30;1e30",
    L"-300;-300;300;300",
    L"1e30,-1e30",
    L"{0, 0} []",
    L"{-1, -1} [",
    L"z=1e300*1e300;x=z;y=z;r=z;d=z;s=z;i=z;x1=z;y1=-z;x2=-z;y2=z;g=z;b=z",
    L"z=log(-1);x=z;y=z;r=z;d=z;s=z;i=z;x1=z;y1=z;x2=1;y2=1;g=z;b=z",
    L"z=3e6;x=z;y=-z;r=z;d=z;s=z;i=z;x1=-z;y1=-z;x2=z;y2=z",
    L"r1=.1;d1=1e7;r2=.7;d2=1e30",
    L"n=1e9|x=1e30*v;y=log(v)",
};

class EveryComponent : public ScriptTest, public testing::WithParamInterface<Kind> {
protected:
    // Empties the script first, so the new piece is the root's only child. The reference holds
    // only until the script is next cleared or loaded.
    CVisLayerPiece& StartWith(PropertyValues values) {
        m_script.Clear();
        return AddComponent(Root(), GetParam().name, values);
    }

    static CVisPropertyList PropertiesOf(const CVisLayerPiece& piece, bool friendly = false) {
        CVisPropertyList list;
        // Must come before the properties are asked for, as the component fills the list according
        // to it.
        list.SetFriendly(friendly);
        piece.GetComponent()->GetProperties(list);
        return list;
    }

    static std::wstring ValuesOf(const CVisLayerPiece& piece) {
        std::wstring values;
        // Named, so that the records outlive the loop that walks them.
        const CVisPropertyList list = PropertiesOf(piece);
        for (const CVisPropertyRecord& record : list.GetRecords())
            values += record.name + L"=" + record.value + L"\n";
        return values;
    }

    // Plays four frames on each size. A failed assertion in here ends only this function, and the
    // calling test goes on.
    void PlayOnTinyAndOddSurfaces() {
        for (const NQSize size : {NQSize{5, 5}, NQSize{37, 23}}) {
            m_area = NQRect::OfSize(size);
            m_script.Layout(m_area);
            for (unsigned frame = 0; frame < 4; ++frame) {
                ASSERT_EQ(RenderFrame(), kVisOk);
                // The data is changed after the frame is drawn, so it shows in the next one. The
                // frame number is the seed, which makes each run alike.
                FillWithNoise({reinterpret_cast<uint32_t*>(&Data().audio), sizeof(LEGACY_VIS_DATA) / 4}, frame);
                // Even frames leave full level and a beat for the next frame, odd ones silence, so
                // both are met on each size.
                Data().level = frame % 2 ? 0 : 255;
                Data().beat = !(frame % 2);
            }
        }
    }
};

TEST_P(EveryComponent, ListsItsPropertiesInOrderWithAllTheirPresets) {
    const CVisLayerPiece& piece = StartWith({});
    const CVisPropertyList list = PropertiesOf(piece, /*friendly=*/true);
    NQStringArray names;
    std::set<NQString> tables;
    size_t presetCount = 0;
    for (const CVisPropertyRecord& record : list.GetRecords()) {
        names.Add(record.name);
        // Inserting succeeds only for a table not seen before, so two properties that share their
        // choices count them once.
        if (record.type == CVisPropertyType::Choice && tables.insert(record.choices).second)
            presetCount += SplitText(record.choices, L"|").GetCount();
    }
    EXPECT_STREQ(names.Join(L" "), GetParam().properties);
    EXPECT_EQ(presetCount, GetParam().presetCount);
}

TEST_P(EveryComponent, EveryPresetRendersAndSurvivesSavingAndLoading) {
    // The friendly list supplies the preset names. It is kept apart from the piece, which is
    // replaced for each preset.
    const CVisPropertyList list = PropertiesOf(StartWith({}), /*friendly=*/true);
    for (const CVisPropertyRecord& record : list.GetRecords()) {
        if (record.type != CVisPropertyType::Choice)
            continue;
        for (const NQString& preset : SplitText(record.choices, L"|")) {
            SCOPED_TRACE(testing::Message() << record.name.GetString() << " = " << preset.GetString());
            const std::wstring values = ValuesOf(StartWith({{record.name, preset}}));
            // The stored value must be what the preset stands for, not its name. The line break in
            // the search keeps a value that merely begins with the name from matching.
            EXPECT_EQ(values.find(record.name + L"=" + preset + L"\n"), std::wstring::npos) << "still a name";
            ASSERT_EQ(m_script.Save(m_file.c_str()), kVisOk);
            ASSERT_EQ(m_script.Load(m_file.c_str()), kVisOk);
            PlayOnTinyAndOddSurfaces();
            // Loading replaced the tree, so the piece is fetched anew. Comparing after the frames
            // shows that neither the file nor the drawing changed a property.
            EXPECT_EQ(ValuesOf(*Root().GetChildren().at(0)), values);
        }
    }
}

TEST_P(EveryComponent, NoValueCrashesOrHangsIt) {
    const CVisPropertyList list = PropertiesOf(StartWith({}));
    for (const CVisPropertyRecord& record : list.GetRecords()) {
        // Each value is tried in one property at a time, with the others at their defaults, so a
        // failure points to a single pair.
        for (const wchar_t* value : kExtremeValues) {
            SCOPED_TRACE(testing::Message() << record.name.GetString() << " = " << value);
            const auto start = std::chrono::steady_clock::now();
            // The text is thrown away: reading the properties back is itself part of what must
            // survive the value.
            ValuesOf(StartWith({{record.name, value}}));
            PlayOnTinyAndOddSurfaces();
            // The limit covers setting the value, reading it back and all eight frames.
            EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        }
    }
}

// The empty first argument leaves the test names without a prefix, so they end in the row's number
// alone.
INSTANTIATE_TEST_SUITE_P(, EveryComponent, testing::ValuesIn(kKinds));

}  // namespace
