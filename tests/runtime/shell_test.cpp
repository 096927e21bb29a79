#include "runtime/shell/shell.h"

#include <shellapi.h>

#include "runtime/runtime_test_support.h"
#include "runtime/shell/geometry.h"
#include "runtime/shell/message_box.h"
#include "runtime/shell/registry_key.h"
#include "runtime/shell/text_forms.h"

extern "C" decltype(&::ShellExecuteExW) __imp_ShellExecuteExW;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::StartsWith;

NQString Describe(const NQRect& rect) {
    return FormatRect(rect, L",");
}

TEST(Shell, StartsAProgramAndFailsWithoutABox) {
    ScriptedTools tools;
    EXPECT_FALSE(RunProgram(L""));
    EXPECT_FALSE(RunProgram(LR"(C:\missing.exe)"));
    EXPECT_THAT(LogOf(tools), Contains(L"RunProgram: Failed to start (error 2)"));
    EXPECT_TRUE(RunProgram(LR"(C:\windows\system32\hostname.exe)"));
    EXPECT_THAT(LogOf(tools), Contains(L"RunProgram: Running process..."));
}

TEST(Shell, ALinkWithoutASchemeIsAWebAddress) {
    static std::vector<std::wstring> opened;
    opened.clear();
    const ScopedImport shell(&__imp_ShellExecuteExW, [](SHELLEXECUTEINFOW* request) {
        opened.emplace_back(request->lpFile);
        request->hInstApp = reinterpret_cast<HINSTANCE>(33);
        return TRUE;
    });
    for (const wchar_t* link : {L"server.test", L"mailto:x", L"ftp://server.test", L""})
        EXPECT_TRUE(OpenLink(link));
    EXPECT_THAT(opened, ElementsAre(L"http://server.test", L"http://mailto:x", L"ftp://server.test", L"http://"));
}

TEST(Shell, NamesTheProcessOfAWindow) {
    const UniqueWindow window(::CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, {}, {}, {}, {}));
    EXPECT_EQ(GetWindowProcessName(window.Get()), L"runtime_tests.exe");
    EXPECT_EQ(GetWindowProcessName(nullptr), L"");
}

TEST(Shell, MessageBoxesShowTheirTextAndAnswerTheButton) {
    ScriptedTools tools;
    tools.QueueBoxAnswer(IDOK);
    ShowMessageBox(L"Done", L"Note", L"extra");
    for (const int32_t button : {IDYES, IDNO}) {
        tools.QueueBoxAnswer(button);
        EXPECT_EQ(ShowMessageBoxEx(L"Save?", L"Question", L"extra", L"second"), button);
    }
    const auto question = FieldsAre(StartsWith(L"Save?"), L"Question", MB_YESNO);
    EXPECT_THAT(tools.Boxes(), ElementsAre(FieldsAre(StartsWith(L"Done"), L"Note", MB_OK), question, question));
}

TEST(RegistryKey, ReadsTextsAndNumbers) {
    constexpr wchar_t kPath[] = LR"(Software\Registry test)";
    const DWORD number = 530;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kPath, L"Text", REG_EXPAND_SZ, L"%a%\0b", 12);
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kPath, L"Number", REG_DWORD, &number, sizeof(number));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kPath, L"Binary", REG_BINARY, "abcd", 4);

    NQRegistryKey key(HKEY_CURRENT_USER, kPath);
    for (const auto& [name, expected] :
         {std::pair{L"Text", L"%a%"}, {L"Number", L"530"}, {L"Binary", L""}, {L"Missing", L""}})
        EXPECT_EQ(key.ReadString(name), expected);
    key.Close();
    EXPECT_EQ(key.ReadString(L"Text"), L"");
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kPath);
}

TEST(TextForms, AByteCountTakesTheLargestUnit) {
    const std::pair<int64_t, const wchar_t*> cases[] = {
        {0, L"0 bytes"},      {1023, L"1023 bytes"},    {1024, L"1 KB"},        {-1536, L"-1.5 KB"},
        {102500, L"100 KB"},  {1048575, L"1024 KB"},    {150 << 20, L"150 MB"}, {3ll << 29, L"1.5 GB"},
        {1ll << 40, L"1 TB"}, {INT64_MIN, L"-8192 PB"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(FormatByteSize(bytes), expected);
}

TEST(Geometry, RectanglesFitAroundTheCentre) {
    constexpr NQRect kArea{0, 0, 100, 100};
    EXPECT_EQ(Describe(FitRectToSize(kArea, {200, 101}, NQFit::KeepAspect)), L"0,25,100,76");
    EXPECT_EQ(Describe(FitRectToSize(kArea, {200, 0}, NQFit::KeepAspect)), L"0,0,100,100");
    EXPECT_EQ(Describe(FitRectToSize(kArea, {200, 50}, NQFit::Cut)), L"0,25,100,75");
    EXPECT_EQ(Describe(FitRectToSize(kArea, {200, 100}, NQFit::KeepSize)), L"-50,0,150,100");
    EXPECT_EQ(Describe(FitRectToSize(kArea, {-1, 11}, NQFit::KeepAspect)), L"0,45,100,56");

    EXPECT_EQ(Describe(FitRectAspect({0, 0, 201, 100}, 1.0)), L"51,0,150,100");
    EXPECT_EQ(Describe(FitRectAspect({0, 0, 100, 200}, 2.0)), L"0,75,100,125");
}

TEST(Geometry, ALineIsClippedAlongItself) {
    const std::pair<NQRect, const wchar_t*> cases[] = {
        {{-10, 5, 10, 5}, L"0,5,7,5"}, {{3, -5, 3, 20}, L"3,0,3,7"},     {{-4, -2, 16, 8}, L"0,0,7,4"},
        {{1, 2, 6, 3}, L"1,2,6,3"},    {{-3, 20, 30, 20}, L"0,20,7,20"},
    };
    for (const auto& [line, expected] : cases) {
        NQPoint from{line.left, line.top};
        NQPoint to{line.right, line.bottom};
        ClipLineToRect({0, 0, 8, 8}, from, to);
        EXPECT_EQ(Describe({from.x, from.y, to.x, to.y}), expected);
    }

    NQPoint from{INT32_MIN, INT32_MAX};
    NQPoint to{INT32_MAX, INT32_MAX - 1};
    ClipLineToRect({0, 0, 8, 8}, from, to);
    EXPECT_EQ(from.x, 0);
}

TEST(Geometry, AVectorIsNormalizedUnlessItIsZero) {
    NQVector3 vector{3, 0, 4};
    NQVector3 zero;
    NormalizeVector3(vector);
    NormalizeVector3(zero);
    EXPECT_EQ(vector, (NQVector3{0.6f, 0, 0.8f}));
    EXPECT_EQ(zero, NQVector3{});
}

}  // namespace
