/*
 * Answers queries in the background. StartSearch stops the running thread, takes the new query,
 * and either publishes an answer at once or starts the thread. Run has the derived class fill the
 * working results, then moves them under the lock into the current answer and the cache, and posts
 * a message that makes the owner schedule a refill. ScoreMatch reads the query's fields without
 * the lock, so the thread has to be stopped before TakeQuery changes them.
 */
#include "ui/edit/suggest/suggestion_category.h"

#include "core/text/string_manager.h"
#include "core/text/string_service.h"
#include "core/text/tokenizer.h"
#include "nq/string_service.h"
#include "nq/user_interface.h"
#include "runtime/app/tools.h"
#include "ui/edit/suggest/suggestion.h"

namespace {

constexpr uint32_t kWaitMessageDelayMs = 50;
constexpr float kWholeWordFactor = 2.0F;
constexpr float kAtStartFactor = 1.5F;
// A query shorter than this has too few letters to narrow an earlier answer.
constexpr int32_t kLeastRefinedQuery = 2;

// Shows the wait message for as long as it lives, if that is longer than the delay.
class ScopedWaitMessage {
public:
    explicit ScopedWaitMessage(const wchar_t* text) {
        if (INQUserInterface* ui = GetUserInterface())
            m_message = ui->ShowWaitMessage(TranslateText(text), kWaitMessageDelayMs);
    }
    ScopedWaitMessage(const ScopedWaitMessage&) = delete;
    ScopedWaitMessage& operator=(const ScopedWaitMessage&) = delete;
    ~ScopedWaitMessage() {
        if (m_message)
            m_message->Close();
    }

private:
    INQWaitMessage* m_message = nullptr;
};

}  // namespace

NQSuggestionCategory::NQSuggestionCategory(NQSuggestion& owner, const NQString& name) : m_owner(owner), m_name(name) {}

NQSuggestionCategory::~NQSuggestionCategory() {
    Stop();
}

bool NQSuggestionCategory::Stop(int32_t timeoutMs) {
    // Comes before the lock is taken, as Run needs the lock to finish: waiting with it held would
    // hold up the very thread awaited.
    const bool result = NQThread::Stop(timeoutMs);
    const NQCriticalSectionLock lock(m_lock);
    m_working->RemoveAll();
    m_working->SetIncomplete(false);
    return result;
}

void NQSuggestionCategory::StartSearch(const NQString& query) {
    bool refine = false;
    {
        // Decided before TakeQuery, which overwrites the query and clears the ready flag. Going
        // from "ab" to "abc" qualifies; from "a" to "ab" does not, as the earlier query has one
        // letter, nor does an answer cut off at its limit.
        const NQCriticalSectionLock lock(m_lock);
        refine = m_ready && CanRefine() && m_query.GetLength() >= kLeastRefinedQuery &&
                 query.StartsWith(m_query, NQCase::Match) && !m_current->IsIncomplete();
    }
    Stop();
    TakeQuery(query);

    if (query.IsEmpty() && !SearchesEmptyQuery()) {
        Publish(std::make_shared<NQSuggestionResultArray>());
        return;
    }
    if (UsesCache()) {
        if (const NQSharedSuggestionResults* cached = m_cache.Find(query)) {
            Publish(*cached);
            return;
        }
    }
    // What narrows a query that found nothing finds nothing either.
    if (CanRefine() && refine && GetSnapshot().results->IsEmpty()) {
        // TakeQuery leaves the current results in place, so the snapshot still holds the earlier
        // query's empty array, which the new query then shares.
        Publish(GetSnapshot().results);
        m_cache[query] = GetSnapshot().results;
        return;
    }
    OnBeforeSearch();
    Start(THREAD_PRIORITY_BELOW_NORMAL, kRestart);
}

void NQSuggestionCategory::TakeQuery(const NQString& query) {
    const NQCriticalSectionLock lock(m_lock);
    m_ready = false;
    m_query = query;
    NQStringTokenizer(query, L" ").SplitInto(&m_queryWords);
    // From the end, so that a removal does not shift the indexes still to be visited.
    for (int32_t i = m_queryWords.GetCount() - 1; i >= 0; --i) {
        if (m_queryWords[i].IsEmpty())
            m_queryWords.RemoveAt(i);
    }
    m_singleLetter = m_queryWords.GetCount() == 1 && m_queryWords[0].GetLength() == 1
                         ? NQStringGlobals::Get().ToLower(m_queryWords[0].GetAt(0))
                         : 0;
    m_strings = NQGetStringService();
    m_searchOptions = (m_strings ? m_strings->GetSearchOptions() : kFindIgnoreCase) | kFindIgnoreAccents;
}

void NQSuggestionCategory::Publish(NQSharedSuggestionResults results) {
    const NQCriticalSectionLock lock(m_lock);
    m_current = std::move(results);
    m_ready = true;
}

NQSuggestionCategory::Snapshot NQSuggestionCategory::GetSnapshot() const {
    const NQCriticalSectionLock lock(m_lock);
    return {m_ready, m_current};
}

bool NQSuggestionCategory::Run() {
    const bool done = Search();
    {
        const NQCriticalSectionLock lock(m_lock);
        // A stopped search publishes nothing: its results may be partial, and the ready flag stays
        // false.
        if (done && !IsStopRequested()) {
            NQSharedSuggestionResults found = std::move(m_working);
            m_working = std::make_unique<NQSuggestionResultArray>();
            m_cache[m_query] = found;
            m_current = std::move(found);
            m_ready = true;
        }
    }
    // Posted for a search that did not complete too. OnMainThread ignores the parameter and tests
    // for a stop instead, as the message can arrive after one.
    if (GetMainThreadMessageManager())
        PostToMainThread(kSearchFinished, done);
    return done;
}

bool NQSuggestionCategory::OnMainThread(int32_t id, intptr_t /*parameter*/) {
    if (id == kSearchFinished && !IsStopRequested())
        m_owner.ScheduleRefill();
    return true;
}

void NQSuggestionCategory::ClearCache() {
    m_cache.RemoveAll();
}

NQString NQSuggestionCategory::GetHeaderText(bool searching, int32_t count, bool& italic) const {
    NQString text = GetName();
    if (searching)
        text += GetSearchingText();
    else if (count == 0)
        text += L" (no results)";
    italic = false;
    return text;
}

bool NQSuggestionCategory::Accept(const NQSuggestionResult& result) {
    // While this is set, CheckClose leaves the popup alone. The earlier value is put back, not
    // false, so that an Accept within another does not clear the flag for the outer one.
    const bool wasApplying = std::exchange(NQSuggestion::s_applying, true);
    if (ClosesOnAccept())
        m_owner.Close();
    bool applied = false;
    {
        const ScopedWaitMessage wait(L"Loading...");
        applied = ApplyResult(result);
    }
    // This category may be gone by now.
    NQSuggestion::s_applying = wasApplying;
    return applied;
}

// Every query word must be found, in whatever order, or the score is 0. An earlier first match and
// a query that makes up more of the candidate score higher. With case ignored, "new" in "New York"
// gives (1 - 0/8) * 3/8 = 0.375, doubled for the whole word and times 1.5 for the start: 1.125. In
// "Brand new" it gives (1 - 6/9) * 3/9, doubled: about 0.22.
float NQSuggestionCategory::ScoreMatch(const NQString& candidate) const {
    if (candidate.IsEmpty())
        return 0.0F;
    // One letter is compared with the candidate's first letter alone: "a" gives 1 for "Apple" and
    // 0 for "Banana".
    if (m_singleLetter)
        return NQStringGlobals::Get().ToLower(candidate.GetAt(0)) == m_singleLetter ? 1.0F : 0.0F;
    if (m_queryWords.IsEmpty())
        return 1.0F;

    const auto find = [this, &candidate](const NQString& word, uint32_t flags) {
        return m_strings ? m_strings->Find(candidate, word, flags) : candidate.Find(word);
    };
    int32_t first = candidate.GetLength();
    for (const NQString& word : m_queryWords) {
        const int32_t at = find(word, m_searchOptions);
        if (at < 0)
            return 0.0F;
        first = std::min(first, at);
    }
    const float length = static_cast<float>(std::max(candidate.GetLength(), 1));
    const float queryLength = static_cast<float>(std::max(m_query.GetLength(), 1));
    float score = (1.0F - static_cast<float>(first) / length) * (queryLength / length);
    for (const NQString& word : m_queryWords) {
        if (find(word, m_searchOptions | kFindWholeWord) >= 0)
            score *= kWholeWordFactor;
    }
    if (first == 0)
        score *= kAtStartFactor;
    return score;
}
