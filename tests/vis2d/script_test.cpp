// Loading, saving and watching script files, and the frame around the layers.

#include <gmock/gmock.h>

#include <chrono>

#include "base/unique_handle.h"
#include "vis2d/script_fixture.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// Left without its closing bracket, so that a test can add attributes, properties or a plain "/>".
const std::string kFlush = R"(<Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E")";

std::string FillScript(const std::string& color) {
    return ScriptOf(kFlush + "><Properties><Color>" + color + "</Color></Properties></Component>");
}

class Script : public ScriptTest {
protected:
    // File times are read to the second, so each version gets a time of its own.
    void WriteVersion(int version, const std::string& text) {
        // The text goes first, because writing would replace the time set below with the present
        // one.
        WriteWholeFile(m_file, text);
        std::filesystem::last_write_time(m_file, m_firstVersionTime + version * 1min);
    }

    // One millisecond more than the half second that has to pass before the script looks at its
    // file again.
    void RenderAfterFileCheck(bool showFps = false) {
        m_clock.Advance(501ms);
        EXPECT_EQ(RenderFrame(showFps), kVisOk);
    }

    int Load() { return m_script.Load(m_file.c_str()); }
    // Counts whatever lies in the test's folder, so a file left behind by a save would show.
    int FileCount() const { return std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}); }

    const std::filesystem::file_time_type m_firstVersionTime = std::filesystem::file_time_type::clock::now() - 24h;
};

TEST_F(Script, IsSavedAsLayersAndComponentsWithRawValues) {
    // The names given here come out as raw values in the file: "Add" as 2 and "Bottom Half" as
    // 0;0.5;1;1.
    CVisLayerGroup& group = *AddGroup(Root(), {{L"OutputMode", L"Add"}, {L"Rectangle", L"Bottom Half"}}).GetGroup();
    AddComponent(group, L"Dot Fountain", {{L"OnEquation", L"on=t<1"}});
    ASSERT_EQ(m_script.Save(m_file.c_str()), kVisOk);

    EXPECT_EQ(ReadWholeFile(m_file),
              "<WZV Version=\"1.0\">\r\n<Layer>\r\n<Properties>\r\n"
              "<OnEquation>on=1</OnEquation>\r\n<ClearEachFrame>0</ClearEachFrame>\r\n<OutputMode>2</OutputMode>\r\n"
              "<Rectangle>0;0.5;1;1</Rectangle>\r\n<TransparentColor>0xFFFFFFFF</TransparentColor>\r\n</Properties>\r\n"
              "<Component GUID=\"0B7BF2F7-3BD5-4a48-A06C-32D7FC8CD6E8\" Name=\"Dot Fountain\">\r\n"
              "<Properties>\r\n<OnEquation>on=t&lt;1</OnEquation>\r\n</Properties>\r\n</Component>\r\n"
              "</Layer>\r\n</WZV>\r\n");
    EXPECT_STREQ(m_script.GetPath(), m_file.c_str());
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(Script, TextInAnyScriptSurvivesSaving) {
    // Holds accented, Cyrillic and Chinese letters, a character that takes two UTF-16 units, and
    // markup. The literal "&#x41;" must come back as these six characters, not as "A".
    const wchar_t* const text = L"\u00E9 \u0416 \u97F3 \U0001F3B5 \u0100 &#x41;\r\n|\r\n<b>";
    AddComponent(Root(), L"Text", {{L"Text", text}});
    ASSERT_EQ(m_script.Save(m_file.c_str()), kVisOk);
    EXPECT_THAT(ReadWholeFile(m_file), HasSubstr("&#x97F3;"));
    ASSERT_EQ(Load(), kVisOk);
    EXPECT_EQ(PropertyOf(*Root().GetChildren()[0], L"Text"), text);
}

TEST_F(Script, AFailedSaveKeepsTheOldPathAndTheOldFile) {
    EXPECT_EQ(m_script.Save(L""), kVisFailed);
    WriteVersion(1, FillScript("0x1"));
    Load();
    // The first path lies below a file, where nothing can be created, and the next is a folder.
    EXPECT_EQ(m_script.Save((m_file / L"other.wzv").c_str()), kVisFailed);
    EXPECT_EQ(m_script.Save(m_folder.Path().c_str()), kVisFailed);
    {
        // Share mode 0 keeps every other opening of the file out while the handle lives; the inner
        // block closes it before the attributes change.
        const UniqueHandle inUse(::CreateFileW(m_file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_EQ(m_script.Save(L""), kVisFailed);
    }
    ::SetFileAttributesW(m_file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(m_script.Save(L""), kVisFailed);
    ::SetFileAttributesW(m_file.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_STREQ(m_script.GetPath(), m_file.c_str());
    EXPECT_EQ(ReadWholeFile(m_file), FillScript("0x1"));
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(Script, ReadingPassesOverWhatItDoesNotKnow) {
    // The unknown element, component and property vanish, while the empty inner layer stays. The
    // component keeps its own name despite "Other", and "color" in lower case does not set Color.
    WriteVersion(1, ScriptOf("<Notes/><Component GUID='unknown'/><Layer><Layer/>" + kFlush + " Name='Other'/></Layer>" +
                             kFlush + "><Properties><Shade>1</Shade><color>2</color></Properties></Component>"));
    ASSERT_EQ(Load(), kVisOk);
    EXPECT_EQ(Outline(Root()), L"[[] Flush] Flush");
    EXPECT_EQ(PropertyOf(*Root().GetChildren()[1], L"Color"), L"0x000000");
}

TEST_F(Script, LayersNestedTooDeeplyArePassedOver) {
    std::string layers;
    for (const char* tag : {"<Layer>", "</Layer>"}) {
        for (int i = 0; i < 20000; ++i)
            layers += tag;
    }
    WriteVersion(1, ScriptOf(layers));
    ASSERT_EQ(Load(), kVisOk);
    // Of the 20000 layers, 256 remain, and the frame below shows that a tree of this depth can
    // also be drawn.
    EXPECT_EQ(Outline(Root()), std::wstring(256, L'[') + std::wstring(256, L']'));
    EXPECT_EQ(RenderFrame(), kVisOk);
}

TEST_F(Script, AFailedLoadLeavesAnEmptyTreeAndTellsTheOwner) {
    // The version is compared as text, so "1.00" fails although it equals 1.0 as a number; the
    // root's name must match in case too.
    for (const char* text : {"", "junk", R"(<WZV Version="1.00"><Layer/></WZV>)", R"(<wzv Version="1.0"/>)"}) {
        // Gives each failed load something to clear; without it the tree would be empty from the
        // second pass on anyway.
        AddGroup(Root());
        WriteVersion(1, text);
        m_loadCount = 0;
        EXPECT_EQ(Load(), kVisFailed) << text;
        EXPECT_EQ(Outline(Root()), L"");
        EXPECT_EQ(m_loadCount, 1);
    }
}

TEST_F(Script, IsReloadedHalfASecondAfterItsFileChanges) {
    WriteVersion(1, FillScript("0x1"));
    Load();
    WriteVersion(2, FillScript("0x2"));
    // Exactly half a second is still too early, so this frame shows the first version.
    m_clock.Advance(500ms);
    RenderFrame();
    EXPECT_EQ(PixelAt(Frame(), 0, 0), 1u);
    RenderAfterFileCheck();
    EXPECT_EQ(PixelAt(Frame(), 0, 0), 2u);
    // The file has not changed since, so the count stays at two: the load above and one reload.
    RenderAfterFileCheck();
    EXPECT_EQ(m_loadCount, 2);
}

// The owner may hold changes that the file lacks; the script waits until it can take them along.
TEST_F(Script, WaitsForItsOwnerBeforeItReloadsAChangedFile) {
    WriteVersion(1, FillScript("0x1"));
    Load();
    WriteVersion(2, FillScript("0x2"));
    m_mayReload = false;
    RenderAfterFileCheck();
    RenderAfterFileCheck();
    EXPECT_EQ(PixelAt(Frame(), 0, 0), 1u);
    EXPECT_EQ(m_loadCount, 1);

    // Nothing is written again: a change that was refused twice must still be pending.
    m_mayReload = true;
    RenderAfterFileCheck();
    EXPECT_EQ(PixelAt(Frame(), 0, 0), 2u);
    EXPECT_EQ(m_loadCount, 2);
}

TEST_F(Script, AMissingFileClearsTheTreeOnceAndLoadsWhenItReturns) {
    WriteVersion(1, FillScript("0x1"));
    Load();
    std::filesystem::remove(m_file);
    RenderAfterFileCheck();
    EXPECT_EQ(Outline(Root()), L"");

    // A mark that a second clearing would remove; it survives, so a file that stays missing is
    // acted on once.
    AddGroup(Root());
    RenderAfterFileCheck();
    EXPECT_EQ(Outline(Root()), L"[]");

    // The file returns with the very time it had before, so its return alone must cause the load.
    WriteVersion(1, FillScript("0x1"));
    RenderAfterFileCheck();
    EXPECT_EQ(Outline(Root()), L"Flush");
}

TEST_F(Script, FramesWithoutAudioKeepThePictureButShowTheFrameRate) {
    EXPECT_EQ(m_script.RenderFrame({0, 0, 3, 3}, true), kVisFailed);

    m_area = {0, 0, 120, 40};
    WriteVersion(1, ScriptOf(""));
    Load();
    // Data() needs a rendered frame, so this one has to come before the update result is set.
    RenderFrame();
    // Would light every pixel if the layers were drawn, so the black frame below proves that they
    // were passed over.
    AddComponent(Root(), L"Flush", {{L"Color", L"0x1"}});
    Data().updateResult = 1;
    RenderFrame();
    EXPECT_TRUE(LitBounds(Frame()).IsEmpty());
    RenderFrame(/*showFps=*/true);
    EXPECT_FALSE(LitBounds(Frame()).IsEmpty());
    // The far corner lies outside the frame rate's text and shows that the layers stayed out of
    // this frame as well.
    EXPECT_EQ(PixelAt(Frame(), 119, 39), 0u);

    // After a reload there is not even a surface.
    m_hasPlayer = false;
    WriteVersion(2, ScriptOf(""));
    RenderAfterFileCheck(/*showFps=*/true);
    EXPECT_EQ(Frame().GetImage(kCurrentImage), nullptr);
}

}  // namespace
