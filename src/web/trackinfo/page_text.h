#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/text/nq_string.h"

// A template on its way to becoming a page. Tokens and calls count only in the template's own text: what has been
// inserted comes from a track's tags, and is never searched again.
class CPageText {
public:
    using CallEvaluator = std::function<NQString(const NQString& argument)>;

    explicit CPageText(const NQString& templateText) : m_text(templateText.View()), m_ownText(m_text) {}

    [[nodiscard]] std::wstring_view GetText() const { return m_text; }
    // The same text with every inserted character blotted out.
    [[nodiscard]] const wchar_t* GetOwnText() const { return m_ownText.c_str(); }

    // Replaces every occurrence of the token, in its exact case, by the value. The value is made fit for element text
    // and for an attribute in double quotes.
    void TextToHtml(std::wstring_view token, const NQString& value);
    // Does so for every call that begins with `opening`, which ends in "(". An argument may hold one pair of
    // parentheses. A call that is never closed stays as it is.
    void ReplaceCalls(std::wstring_view opening, const CallEvaluator& evaluate);

private:
    // Replaces whatever reads `text` and is blotted out like `ownText`.
    void Replace(std::wstring_view text, std::wstring_view ownText, NQString value);
    [[nodiscard]] size_t FindCallEnd(size_t argumentStart) const;

    std::wstring m_text;
    std::wstring m_ownText;
};

// Writes as a decimal character reference each character that is beyond Latin-1 or that the code page lacks.
[[nodiscard]] NQString WithCharacterReferences(std::wstring_view text, uint32_t codePage);
