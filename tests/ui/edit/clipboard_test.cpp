#include <gtest/gtest.h>

#include "ui/edit/clipboard.h"
#include "ui/edit/edit_data_fixture.h"

namespace {

constexpr std::string_view kAbcData =
    "Version:0.9\r\nStartHTML:00000103\r\nEndHTML:00000171\r\nStartFragment:00000134\r\nEndFragment:00000141\r\n"
    "<html>\r\n<body>\r\n<!--StartFragment -->\r\nabc\r\n<!--EndFragment -->\r\n</body>\r\n</html>";

void PutOnClipboard(UINT format, std::string_view bytes) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    auto* target = static_cast<char*>(::GlobalLock(memory));
    std::memcpy(target, bytes.data(), bytes.size());
    target[bytes.size()] = '\0';
    ::GlobalUnlock(memory);
    ::SetClipboardData(format, memory);
    ::CloseClipboard();
}

}  // namespace

TEST(EditClipboard, WritesHtmlWithOffsetsThatPointAtTheFragment) {
    EXPECT_EQ(NQMakeClipboardHtml(L"abc"), kAbcData);
    EXPECT_EQ(NQReadClipboardHtml(kAbcData), NQString(L"abc"));
}

TEST(EditClipboard, HtmlIsUtf8WithByteOffsets) {
    const NQString fragment = L"<b>caf\x00E9 \x65E5\x672C \U0001F600</b>";
    const std::string data = NQMakeClipboardHtml(fragment);
    EXPECT_NE(data.find("caf\xC3\xA9"), std::string::npos);
    const size_t start = std::stoul(data.substr(data.find("StartFragment:") + 14, 8));
    const size_t end = std::stoul(data.substr(data.find("EndFragment:") + 12, 8));
    EXPECT_EQ(data.substr(end, 19), "<!--EndFragment -->");
    EXPECT_EQ(data.substr(start + 2, 3), "<b>");
    EXPECT_EQ(NQReadClipboardHtml(data), fragment);
}

TEST(EditClipboard, AFragmentThatHoldsTheMarkersStaysWhole) {
    const NQString fragment = L"a<!--EndFragment -->b</html>c";
    EXPECT_EQ(NQReadClipboardHtml(NQMakeClipboardHtml(fragment)), fragment);
}

TEST(EditClipboard, ReadsOnlyTheVersionsItKnows) {
    std::string lower(kAbcData);
    lower.replace(0, 11, "version:1.0");
    EXPECT_EQ(NQReadClipboardHtml(lower), NQString(L"abc"));
    std::string older(kAbcData);
    older.replace(0, 11, "Version:0.8");
    EXPECT_EQ(NQReadClipboardHtml(older), std::nullopt);
    // Without a start, the fragment starts with the data.
    EXPECT_EQ(NQReadClipboardHtml("Version:0.9\r\nEndFragment:00000011\r\n"), NQString(L"Version:0.9"));
}

TEST(EditClipboard, CarriesTextBothWays) {
    ASSERT_TRUE(NQSetClipboardText(L"plain \x00E9"));
    ASSERT_TRUE(NQSetClipboardHtml(L"<b>html</b>"));
    NQString text;
    EXPECT_TRUE(NQGetClipboardText(text));
    EXPECT_EQ(text, L"plain \x00E9");
    EXPECT_TRUE(NQGetClipboardHtml(text));
    EXPECT_EQ(text, L"<b>html</b>");

    PutOnClipboard(CF_TEXT, "ansi");
    EXPECT_TRUE(NQGetClipboardText(text));
    EXPECT_EQ(text, L"ansi");
    PutOnClipboard(CF_TEXT, "");
    EXPECT_TRUE(NQGetClipboardText(text));
    EXPECT_EQ(text, L"");
    EXPECT_FALSE(NQGetClipboardHtml(text));
}

TEST(EditClipboard, CopiesTheSelectionAndPastesByTheControlsRules) {
    auto markup = MakeEditing(L"<b>bold</b> plain", {.markup = true});
    markup->Select(4, 6);
    markup->PressControl('C');
    NQString html;
    ASSERT_TRUE(NQGetClipboardHtml(html));
    EXPECT_EQ(html, L"<b>ol</b>");
    NQString text;
    ASSERT_TRUE(NQGetClipboardText(text));
    EXPECT_EQ(text, L"ol");
    markup->Select(17, 17);
    markup->PressControl('V');
    EXPECT_EQ(markup->GetStoredText(), L"<b>bold</b> plain<b>ol</b>");

    auto line = MakeEditing(L"");
    NQSetClipboardText(L"one\r\ntwo\r\n");
    line->PressShift(VK_INSERT);
    EXPECT_EQ(line->GetPlainText(), L"one;two");
    NQSetClipboardText(L"a\tb\rc");
    line->SelectAll();
    line->PressControl('V');
    EXPECT_EQ(line->GetPlainText(), L"a    b");

    auto secret = MakeEditing(L"secret", {.password = true});
    NQSetClipboardText(L"kept");
    secret->SelectAll();
    secret->PressControl('C');
    secret->PressControl('X');
    ASSERT_TRUE(NQGetClipboardText(text));
    EXPECT_EQ(text, L"kept");
    EXPECT_EQ(secret->GetPlainText(), L"secret");
}
