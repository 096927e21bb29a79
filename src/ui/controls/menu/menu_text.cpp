#include "ui/controls/menu/menu_text.h"

namespace {

constexpr wchar_t kMarker = L'&';

// A marker inside one of the text drawer's tags would turn it into plain text.
size_t FontTagLength(std::wstring_view text) {
    const bool isTag = text.starts_with(L"<font") || text.starts_with(L"</font");
    const size_t end = isTag ? text.find(L'>') : text.npos;
    return end == text.npos ? 0 : end + 1;
}

}  // namespace

wchar_t NQGetMnemonic(const NQString& text) {
    for (int32_t at = text.Find(kMarker); at >= 0; at = text.Find(kMarker, at + 1)) {
        if (const wchar_t marked = text.GetAt(at + 1); marked != L' ')
            return NQStringGlobals::Get().ToLower(marked);
    }
    return 0;
}

wchar_t NQAddMnemonic(NQString& text, std::wstring_view taken) {
    const NQStringGlobals& characters = NQStringGlobals::Get();
    const std::wstring_view name = text.View().substr(0, text.View().find(L'\t'));
    for (size_t at = 0; at < name.size(); ++at) {
        if (const size_t tagLength = FontTagLength(name.substr(at))) {
            at += tagLength - 1;
            continue;
        }
        const wchar_t lower = characters.ToLower(name[at]);
        if (characters.IsPrintable(name[at]) && lower != L' ' && taken.find(lower) == taken.npos) {
            text.InsertChar(static_cast<int32_t>(at), kMarker);
            return lower;
        }
    }
    return 0;
}

NQString NQStripMnemonics(const NQString& text) {
    NQString stripped;
    for (int32_t at = 0; at < text.GetLength(); ++at) {
        if (text[at] == kMarker && at + 1 < text.GetLength() && text[++at] == kMarker)
            stripped += kMarker;
        stripped += text[at];
    }
    return stripped;
}

NQMenuTexts NQSplitMenuText(const NQString& text) {
    const int32_t tab = text.Find(L'\t');
    return tab < 0 ? NQMenuTexts{text, {}, false} : NQMenuTexts{text.Left(tab), text.Mid(tab + 1), true};
}
