#include "ui/controls/combo/combo_box.h"
#include "ui/edit/edit_fixture.h"
#include "ui/edit/suggest/suggestion.h"
#include "ui/edit/suggest/suggestion_wnd.h"

TEST_F(EditTest, TypesIntoAnEditableComboBoxAndAcceptsASuggestion) {
    NQTypedWndPtr<NQComboBox> combo = host.AddComboBox(NQComboStyle::Editable);
    NQStringArray choices;
    for (const wchar_t* choice : {L"Spectrum", L"Starfield", L"Scope", L"Spiral"})
        choices.Add(choice);
    combo->SetValue(L"", &choices);
    placed.emplace_back(combo.Get(), kSingleLine);
    host.RecalcLayout(true);
    ClickInto(*combo);

    TypeText(L"sp");
    const auto popupRows = [&combo] {
        NQSuggestion* suggestion = combo->GetSuggestion();
        return suggestion && suggestion->IsPopupVisible() ? suggestion->GetPopup()->GetList()->GetRowCount() : 0;
    };
    ASSERT_TRUE(PumpUntil([&] { return popupRows() == 2; }));
    Capture::OfScreen(combo->GetSuggestion()->GetPopup()->GetWindowRect().Union(combo->GetWindowRect()))
        .Save(L"edit_combo_suggestions");

    TapKey(VK_DOWN);
    TapKey(VK_RETURN);
    const std::wstring accepted = TextOf(*combo);
    EXPECT_TRUE(accepted == L"Spectrum" || accepted == L"Spiral") << accepted;
    EXPECT_FALSE(combo->IsSuggestionPopupOpen());
    Picture(*combo).Save(L"edit_combo");

    TapKeys({VK_CONTROL, 'A'});
    TapKeys({VK_CONTROL, 'X'});
    EXPECT_EQ(TextOf(*combo), L"");
    TapKeys({VK_CONTROL, 'V'});
    EXPECT_EQ(TextOf(*combo), accepted);
    TapKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(TextOf(*combo), L"");
}
