#include <gmock/gmock.h>

#include "host/tools/started_tools.h"
#include "support/disk_writes.h"
#include "support/installation.h"

namespace {

using Key = NQOwned<INQSettingsKey>;

Key Open(const StartedTools& tools, const wchar_t* path, NQCreate create = NQCreate::No) {
    return Key{tools->OpenSettingsKey(path, create)};
}

std::vector<std::wstring> SubKeys(INQSettingsKey& key) {
    std::vector<std::wstring> names;
    while (BSTR name = key.GetSubKeyName(static_cast<int32_t>(names.size())))
        names.push_back(Take(name));
    return names;
}

class Settings : public testing::Test {
protected:
    Settings() { std::filesystem::remove(m_file); }

    const std::filesystem::path m_file = InstallationFolder() / "Data" / "Settings.json";
};

TEST_F(Settings, ValuesOutliveTheModule) {
    const std::wstring text = L"C:\\a \"b\"\r\n\u00E9\U0001F3B5";
    const std::string placement("\0\xFF\x7F", 3);
    {
        const StartedTools tools;
        const Key key = Open(tools, L"Plugins\\Display\\One", NQCreate::IfMissing);
        EXPECT_TRUE(key->SetString(L"Text", text.c_str()));
        EXPECT_TRUE(key->SetInt(L"Number", INT32_MIN));
        EXPECT_TRUE(key->SetBinary(L"Placement", placement.data(), 3));
        key->SetString(L"Digits", L"12");
        key->SetInt(L"Dropped", 1);
        key->DeleteValue(L"dropped");
    }
    const StartedTools tools;
    const Key key = Open(tools, L"plugins\\DISPLAY\\one\\");
    ASSERT_TRUE(key);
    EXPECT_EQ(Take(key->GetString(L"text", L"default")), text);
    EXPECT_EQ(key->GetInt(L"Number", 0), INT32_MIN);
    EXPECT_EQ(key->GetInt(L"Digits", 0), 12);
    EXPECT_EQ(key->GetInt(L"Text", 7), 7);
    EXPECT_EQ(Take(key->GetString(L"Dropped", L"default")), L"default");
    Bytes stored;
    EXPECT_FALSE(key->GetBinary(L"Missing", stored));
    EXPECT_TRUE(key->GetBinary(L"Placement", stored));
    EXPECT_EQ(stored.bytes, placement);
}

TEST_F(Settings, KeysFormATree) {
    const StartedTools tools;
    EXPECT_FALSE(Open(tools, L"Plugins"));
    EXPECT_TRUE(Open(tools, L"Properties"));
    EXPECT_TRUE(Open(tools, L"Dependencies\\anything"));

    for (const wchar_t* path : {L"Plugins\\A\\Deep", L"Plugins\\A B", L"Plugins\\A"})
        Open(tools, path, NQCreate::IfMissing);
    const Key plugins = Open(tools, L"Plugins");
    ASSERT_TRUE(plugins);
    EXPECT_THAT(SubKeys(*plugins), testing::ElementsAre(L"A", L"A B"));

    plugins->DeleteSubKey(L"");
    plugins->DeleteSubKey(L"a");
    EXPECT_THAT(SubKeys(*plugins), testing::ElementsAre(L"A B"));
    EXPECT_FALSE(Open(tools, L"Plugins\\A\\Deep"));
}

TEST_F(Settings, AWriteKeepsWhatAnotherProcessHasWritten) {
    const StartedTools tools;
    const Key key = Open(tools, L"Properties");
    key->SetInt(L"Mine", 1);
    WriteWholeFile(m_file, R"({"Properties": {"Mine": 1, "Theirs": 2}})");

    key->SetInt(L"Mine", 3);
    EXPECT_THAT(ReadWholeFile(m_file),
                testing::AllOf(testing::HasSubstr(R"("Mine": 3)"), testing::HasSubstr(R"("Theirs": 2)")));
}

TEST_F(Settings, ADamagedFileGivesTheDefaultsAndIsKeptAside) {
    for (const std::string damaged : {R"({"Properties": {"A": 1)", "", "[1]", R"({"Properties": {"A": 1, "B": {}}})"}) {
        WriteWholeFile(m_file, damaged);
        const StartedTools tools;
        const Key key = Open(tools, L"Properties");
        EXPECT_EQ(key->GetInt(L"A", 5), 5) << damaged;
        EXPECT_TRUE(key->SetInt(L"A", 6));
        EXPECT_EQ(ReadWholeFile(m_file.native() + L".damaged"), damaged);
    }
}

TEST_F(Settings, AWriteReachesTheDiskBeforeItReplacesTheFileAndAFailedOneLeavesIt) {
    using enum DiskWriteWatch::Call;
    const StartedTools tools;
    const Key key = Open(tools, L"Properties");
    ASSERT_TRUE(key->SetInt(L"Value", 1));
    const HMODULE module = ::GetModuleHandleW(kToolsModuleName);
    {
        const DiskWriteWatch watch(module, m_file.parent_path());
        EXPECT_TRUE(key->SetInt(L"Value", 2));
        EXPECT_TRUE(SavedDurably(watch.Events(), m_file, std::ssize(ReadWholeFile(m_file))));
    }
    const std::string saved = ReadWholeFile(m_file);
    for (const DiskWriteWatch::Call failing : {Write, Flush, Move}) {
        const DiskWriteWatch watch(module, m_file.parent_path(), failing);
        EXPECT_FALSE(key->SetInt(L"Value", 3));
        EXPECT_EQ(ReadWholeFile(m_file), saved);
    }
    for (const auto& entry : std::filesystem::directory_iterator(m_file.parent_path()))
        EXPECT_NE(entry.path().extension(), L".tmp") << entry.path();
}

TEST_F(Settings, APackageHasNoAddressUntilOneIsStored) {
    const StartedTools tools;
    INQValues& values = *tools->GetValues(NQCreate::No);
    EXPECT_EQ(Take(values.GetString(L"engine", L"2", L".zip")), L"");

    const Key key = Open(tools, L"Packages\\engine_v2.zip", NQCreate::IfMissing);
    key->SetString(kPackageAddressValue, L"https://example.invalid/e.zip");
    key->SetString(kPackageDigestValue, L"ab12");
    EXPECT_EQ(Take(values.GetString(L"engine", L"2", L".zip")), L"https://example.invalid/e.zip");
    EXPECT_EQ(Take(values.GetPackageDigest(L"engine", L"2", L".zip")), L"ab12");
    EXPECT_EQ(Take(values.GetPackageDigest(L"engine", L"3", L".zip")), L"");
}

}  // namespace
