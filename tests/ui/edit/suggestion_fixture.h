// A controller with categories that search fixed lists, and a window for its popup to hang under.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "support/toolkit.h"
#include "ui/edit/suggest/suggestion.h"
#include "ui/edit/suggest/suggestion_category.h"
#include "ui/edit/suggest/suggestion_wnd.h"

class ListCategory final : public NQSuggestionCategory {
public:
    ListCategory(NQSuggestion& owner, std::vector<std::wstring> words, const NQString& name = {})
        : NQSuggestionCategory(owner, name), m_words(std::move(words)) {}
    ~ListCategory() override { Stop(); }

    std::atomic<int> searches = 0;
    std::vector<std::wstring> applied;
    bool cutsAtThree = false;  // Stops as a source does at its limit.

protected:
    void OnBeforeSearch() override { m_copy = m_words; }
    bool Search() override {
        ++searches;
        for (const std::wstring& word : m_copy) {
            if (IsStopRequested())
                return false;
            const float score = ScoreMatch(word.c_str());
            if (score <= 0.0F)
                continue;
            auto result = std::make_unique<NQSuggestionResult>();
            result->text = word.c_str();
            result->score = score;
            GetWorkingResults().Add(std::move(result));
            if (cutsAtThree && GetWorkingResults().GetCount() == 3) {
                GetWorkingResults().SetIncomplete(true);
                break;
            }
        }
        return true;
    }
    bool ApplyResult(const NQSuggestionResult& result) override {
        applied.emplace_back(result.text.GetString());
        return true;
    }

private:
    std::vector<std::wstring> m_words;
    std::vector<std::wstring> m_copy;
};

class ListSuggestion final : public NQSuggestion {
public:
    ListCategory& Add(std::vector<std::wstring> words, const NQString& name = {}) {
        auto category = std::make_unique<ListCategory>(*this, std::move(words), name);
        ListCategory& added = *category;
        AddCategory(std::move(category));
        return added;
    }

protected:
    void CreateCategories() override {}  // They were added before.
};

class SuggestionTest : public ToolkitTest {
protected:
    SuggestionTest() { host.Open({100, 100, 400, 130}); }

    // Shows the query and waits until every category has answered and the popup has been filled again.
    void ShowAndWait(const wchar_t* query) {
        suggestion.Show(query, &host);
        ASSERT_TRUE(PumpUntil([this] { return AllReady() && !ShowsSearching(); }));
    }
    [[nodiscard]] bool AllReady() const {
        for (int32_t i = 0; i < suggestion.GetCategoryCount(); ++i) {
            if (!suggestion.GetCategory(i)->GetSnapshot().ready)
                return false;
        }
        return true;
    }
    // Until the popup is filled again after the last search.
    [[nodiscard]] bool ShowsSearching() const {
        const std::vector<std::wstring> rows = ListedRows();
        return std::ranges::find(rows, L"Searching...") != rows.end();
    }

    // The rows in display order, indented by level; " (+)" marks a collapsed row with children.
    [[nodiscard]] std::vector<std::wstring> ListedRows() const {
        std::vector<std::wstring> rows;
        NQSuggestionReportCtrl* list = suggestion.GetPopup() ? suggestion.GetPopup()->GetList() : nullptr;
        if (!list)
            return rows;
        for (NQReportCtrlItem* item : list->Items(NQItemWalk::Displayed)) {
            std::wstring row(static_cast<size_t>(std::max(item->GetLevel(), 0)) * 2, L' ');
            row += item->GetCellText(0).GetString();
            if (item->HasChildren() && !item->IsExpanded())
                row += L" (+)";
            rows.push_back(row);
        }
        return rows;
    }

    TestHostWnd host;
    ListSuggestion suggestion;
};
