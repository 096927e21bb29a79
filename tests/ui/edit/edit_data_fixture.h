// An edit control without a window: its text laid out in a fixed area, in a font whose characters are all as wide.
#pragma once

#include <gtest/gtest.h>

#include "support/application.h"
#include "ui/edit/data/edit_data.h"

// GoogleTest finds this overload by the type of its argument, so a failed comparison of two
// strings shows their text. It has to stay in the namespace of NQString to be found.
inline void PrintTo(const NQString& text, std::ostream* out) {
    *out << testing::PrintToString(std::wstring(text.View()));
}

// Supplies what the base class asks for through its virtual methods: a font, a layout and
// completion choices. Notifications are counted, so a test can compare how many came.
class TestEditData : public NQEditCtrlData {
public:
    static constexpr NQRect kArea{0, 0, 400, 60};

    // Options and font have to be in place before the first layout, which measures the text with
    // them.
    explicit TestEditData(const NQEditOptions& options = {}, const NQRect& area = kArea) : m_area(area) {
        GetOptions() = options;
        NQFontDescriptor mono;
        mono.typeName = L"Liberation Mono";
        mono.height = 16;
        m_font = mono.CreateFont();
        RequestLayout();
    }

    NQFontHandle GetFont() const override { return m_font.Borrow(); }
    // Lays out at once, so positions can be read right after the call.
    void RequestLayout() override {
        m_textArea = m_area;
        m_layout.Layout(m_area);
    }
    bool GetCompletionChoices(NQStringArray& choices) override {
        for (const NQString& choice : completionChoices)
            choices.Add(choice);
        // An empty list reports false, as a control without choices would.
        return !completionChoices.empty();
    }
    void OnTextChanged() override { ++textChanges; }
    void OnEditingEnded() override { ++editsEnded; }
    void OnEnter() override { ++enters; }

    void SetColors(const NQEditColors& colors) { m_colors = colors; }
    void SetArea(const NQRect& area) {
        m_area = area;
        RequestLayout();
    }

    // As typed characters arrive: one insertion each.
    void Type(std::wstring_view text) {
        // A character made of two code units arrives as two insertions.
        for (const wchar_t c : text)
            InsertText(NQString(std::wstring_view(&c, 1)));
    }
    // The modifiers are passed as an argument, so the real keyboard state plays no part.
    bool Press(uint32_t key, NQEditModifiers modifiers = {}) { return OnKeyDown(key, modifiers); }
    bool PressShift(uint32_t key) { return Press(key, {.shift = true}); }
    bool PressControl(uint32_t key) { return Press(key, {.control = true}); }

    // The caret comes first and the anchor second, both in token 0; a caret below the anchor makes
    // a selection that runs backwards.
    void Select(int32_t caretOffset, int32_t anchorOffset) {
        GetSelection().caret = NQEditCtrlCursor(*this, 0, caretOffset);
        GetSelection().anchor = NQEditCtrlCursor(*this, 0, anchorOffset);
    }
    [[nodiscard]] int32_t Anchor() const { return GetSelection().anchor.offset; }
    [[nodiscard]] int32_t Caret() const { return GetSelection().caret.offset; }
    [[nodiscard]] int32_t CharWidth() const { return m_font->GetAverageCharWidth(); }
    [[nodiscard]] const NQPoint& Scroll() const { return m_scroll; }

    std::vector<NQString> completionChoices;
    int32_t textChanges = 0;
    int32_t editsEnded = 0;
    int32_t enters = 0;

private:
    NQRect m_area;
    NQFontHandle m_font;
};

// A control that is being edited, with its text set as a user would find it.
inline std::unique_ptr<TestEditData> MakeEditing(const wchar_t* text, NQEditOptions options = {}) {
    auto edit = std::make_unique<TestEditData>(options);
    // The text has to be read the way the options say: in markup mode its tags are tags, otherwise
    // a "<" is a character.
    edit->SetText(text, NQEditNotify::Silently, options.markup ? NQEditInput::Raw : NQEditInput::Plain);
    edit->OnContentChanged(nullptr, NQEditSelectAll::No);
    return edit;
}
