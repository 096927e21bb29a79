#pragma once

#include <memory>

#include "core/containers/string_array.h"
#include "core/containers/string_map.h"
#include "core/object/critical_section.h"
#include "runtime/thread/thread.h"
#include "ui/edit/suggest/suggestion_result.h"

class INQStringService;
class NQSuggestion;

// One source of suggestions. Each query is searched on a thread of its own, and its answer is kept until the popup
// closes. The most derived class stops the thread in its destructor.
class NQSuggestionCategory : public NQThread {
public:
    // What a finished search posts to the user-interface thread.
    enum MainThreadCode : int32_t { kSearchFinished = 1 };

    // What the popup reads of it, under its lock.
    struct Snapshot {
        bool ready = false;
        NQSharedSuggestionResults results;
    };

    NQSuggestionCategory(NQSuggestion& owner, const NQString& name);
    ~NQSuggestionCategory() override;

    // On the user-interface thread.
    virtual void StartSearch(const NQString& query);
    // May delete the popup, and through the control's listeners the control, its controller and this category.
    virtual bool Accept(const NQSuggestionResult& result);
    virtual void ClearCache();
    virtual void OnPopupClosed() {}
    [[nodiscard]] virtual NQString GetName() const { return m_name; }
    [[nodiscard]] virtual NQString GetHeaderText(bool searching, int32_t count, bool& italic) const;
    [[nodiscard]] virtual bool ShowsWhenEmpty() const { return false; }
    [[nodiscard]] virtual bool SearchesEmptyQuery() const { return false; }
    [[nodiscard]] virtual NQString GetSearchingText() const { return {}; }
    [[nodiscard]] virtual bool IsShownAlone() const { return false; }
    [[nodiscard]] virtual bool ClosesOnAccept() const { return true; }
    [[nodiscard]] virtual bool UsesCache() const { return true; }
    [[nodiscard]] virtual bool CanRefine() const { return true; }
    [[nodiscard]] virtual bool ShowsTopResults() const { return true; }

    [[nodiscard]] Snapshot GetSnapshot() const;
    // Of a candidate against the query, on any thread: 0 for no match.
    [[nodiscard]] float ScoreMatch(const NQString& candidate) const;
    [[nodiscard]] const NQString& GetQuery() const { return m_query; }

    // Empties the working results too.
    bool Stop(int32_t timeoutMs = kDefaultTimeout) override;

protected:
    // On the thread: fills the working results, testing IsStopRequested for each candidate. Answers whether it
    // completed.
    virtual bool Search() = 0;
    // On the user-interface thread, before the thread starts: takes what Search is to read.
    virtual void OnBeforeSearch() {}
    virtual bool ApplyResult(const NQSuggestionResult& result) = 0;

    [[nodiscard]] NQSuggestion& GetOwner() const { return m_owner; }
    // The thread's alone while it runs.
    [[nodiscard]] NQSuggestionResultArray& GetWorkingResults() { return *m_working; }

    bool Run() override;
    bool OnMainThread(int32_t id, intptr_t parameter) override;

private:
    void TakeQuery(const NQString& query);
    void Publish(NQSharedSuggestionResults results);

    NQSuggestion& m_owner;
    NQString m_name;
    mutable NQCriticalSection m_lock;  // Guards the two result sets and the ready flag.
    NQSharedSuggestionResults m_current = std::make_shared<NQSuggestionResultArray>();
    std::unique_ptr<NQSuggestionResultArray> m_working = std::make_unique<NQSuggestionResultArray>();
    bool m_ready = false;
    NQStringMap<NQSharedSuggestionResults, NQCase::Match> m_cache;  // By the exact query.

    NQString m_query;
    NQStringArray m_queryWords;
    wchar_t m_singleLetter = 0;  // Lower case, when the query is one letter.
    INQStringService* m_strings = nullptr;
    uint32_t m_searchOptions = 0;
};
