#include "ui/edit/markup/scanner.h"

#include <string_view>
#include <vector>

namespace {

struct Entity {
    std::wstring_view text;
    wchar_t character;
};

// Looked for in this order.
constexpr Entity kEntities[] = {{L"&quot;", L'"'}, {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}};

[[nodiscard]] wchar_t LowerAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

// The text at `at` begins with the entity, whatever the case of its letters. The text is terminated.
[[nodiscard]] bool StartsWithEntity(const wchar_t* at, std::wstring_view entity) {
    for (size_t i = 0; i < entity.size(); ++i) {
        if (LowerAscii(at[i]) != entity[i])
            return false;
    }
    return true;
}

[[nodiscard]] wchar_t ReadEntity(const wchar_t* text, int32_t& position) {
    for (const Entity& entity : kEntities) {
        if (StartsWithEntity(text + position, entity.text)) {
            position += static_cast<int32_t>(entity.text.size());
            return entity.character;
        }
    }
    ++position;
    return L'&';
}

[[nodiscard]] bool IsLineBreakTag(const wchar_t* at) {
    return LowerAscii(at[1]) == L'b' && LowerAscii(at[2]) == L'r';
}

// Past the first ">", or to the end: a short form such as "<br>" must not swallow what follows it.
void SkipPastTagEnd(const wchar_t* text, int32_t& position) {
    while (text[position] != 0 && text[position] != L'>')
        ++position;
    if (text[position] != 0)
        ++position;
}

}  // namespace

NQEditCtrlMarkupItem NQEditCtrlMarkupScanner::ParseMarkupAt(const wchar_t* text, int32_t& position) {
    NQEditCtrlMarkupItem item;
    const wchar_t c = text[position];
    if (c == L'<' && text[position + 1] == L'/')
        return ParseClosingTag(text, position);
    if (c == L'<' && IsLineBreakTag(text + position)) {
        SkipPastTagEnd(text, position);
        item.character = L'\n';
        return item;
    }
    if (c == L'<')
        return ParseOpeningTag(text, position);
    if (c == L'&') {
        item.character = ReadEntity(text, position);
        return item;
    }
    ++position;
    if (c != L'\r' && c != L'\n')
        item.character = c;
    return item;
}

NQEditCtrlMarkupItem NQEditCtrlMarkupScanner::ParseOpeningTag(const wchar_t* text, int32_t& position) {
    auto tag = std::make_unique<NQEditCtrlTag>();
    tag->Parse(text, position);
    NQEditCtrlMarkupItem item;
    item.kind = NQEditCtrlMarkupItem::Kind::OpeningTag;
    item.tag = tag.get();
    item.name = tag->GetName();
    m_openTags.Add(std::move(tag));
    return item;
}

NQEditCtrlMarkupItem NQEditCtrlMarkupScanner::ParseClosingTag(const wchar_t* text, int32_t& position) {
    const int32_t nameStart = position + 2;
    position = nameStart;
    while (text[position] != 0 && text[position] != L'>')
        ++position;
    NQEditCtrlMarkupItem item;
    item.name.SetBuffer(text + nameStart, position - nameStart);
    if (text[position] != 0)
        ++position;

    // Only the tag named closes: those opened after it stay open.
    const int32_t index = IndexOfOpenTag(item.name);
    if (index < 0) {
        item.kind = NQEditCtrlMarkupItem::Kind::StrayClosingTag;
        return item;
    }
    item.kind = NQEditCtrlMarkupItem::Kind::ClosingTag;
    item.tag = m_openTags.DetachAt(index);
    m_closedTags.Add(const_cast<NQEditCtrlTag*>(item.tag));
    return item;
}

void NQEditCtrlMarkupScanner::ScanTo(const wchar_t* text, int32_t limit) {
    for (int32_t position = 0; text[position] != 0 && position <= limit;)
        ParseMarkupAt(text, position);
}

const NQEditCtrlTag* NQEditCtrlMarkupScanner::FindOpenTag(const wchar_t* name) const {
    const int32_t index = IndexOfOpenTag(name);
    return index < 0 ? nullptr : m_openTags[index];
}

int32_t NQEditCtrlMarkupScanner::IndexOfOpenTag(const wchar_t* name) const {
    for (int32_t i = m_openTags.GetCount() - 1; i >= 0; --i) {
        if (m_openTags[i]->Is(name))
            return i;
    }
    return -1;
}

NQString NQEditCtrlMarkupScanner::GetRangeMarkup(const wchar_t* text, int32_t start, int32_t end) {
    NQEditCtrlMarkupScanner scanner;
    NQString markup;
    std::vector<const NQEditCtrlTag*> openBefore;  // The unit itself may close one of them.
    bool started = false;
    for (int32_t position = 0; text[position] != 0;) {
        const int32_t unitStart = position;
        if (!started)
            openBefore.assign(scanner.m_openTags.begin(), scanner.m_openTags.end());
        scanner.ParseMarkupAt(text, position);
        if (position <= start)
            continue;
        if (!started) {
            for (const NQEditCtrlTag* tag : openBefore)
                markup += tag->WriteOpenTag();
            started = true;
        }
        markup.AppendBuffer(text + unitStart, position - unitStart);
        if (position >= end) {
            for (int32_t i = scanner.m_openTags.GetCount() - 1; i >= 0; --i)
                markup += scanner.m_openTags[i]->WriteCloseTag();
            break;
        }
    }
    return markup;
}

NQString NQEditCtrlMarkupScanner::GetPlainText(const wchar_t* text, PositionMap* map) {
    NQEditCtrlMarkupScanner scanner;
    NQString plain;
    int32_t position = 0;
    while (text[position] != 0) {
        const int32_t unitStart = position;
        const wchar_t c = scanner.ParseMarkupAt(text, position).character;
        if (c == 0)
            continue;
        if (map)
            (*map)[unitStart] = plain.GetLength();
        plain += c;
    }
    if (map)
        (*map)[position] = plain.GetLength();
    return plain;
}
