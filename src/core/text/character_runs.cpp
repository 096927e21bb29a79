#include "core/text/character_runs.h"

#include "core/containers/string_array.h"
#include "core/text/nq_string.h"
#include "core/text/string_service.h"

namespace {

constexpr wchar_t kEnDash = 0x2013;

NQString PreparedForSplitting(NQString text) {
    INQStringService* service = NQGetStringService();
    if (service && service->NeedsPreparation(text)) {
        service->PrepareText(text.GetBuffer(text.GetLength()));
        text.ReleaseBuffer();
    }
    return text;
}

}  // namespace

int NQStringGetLeadingCharacters::MeasureRun(const wchar_t* at) const {
    int length = 0;
    while (IsMember(at + length, length))
        ++length;
    return length;
}

bool NQStringGetLeadingCharacters::GetRun(const wchar_t* text, int* position, NQString* run) const {
    const int end = *position + MeasureRun(text + *position);
    if (end == *position)
        return false;
    while (*position > 0 && IsMember(text + *position - 1, 0))
        --*position;
    run->SetBuffer(text + *position, end - *position);
    return true;
}

bool NQStringLeadingWhitespaceCharacters::IsMember(const wchar_t* at, int /*indexInRun*/) const {
    return NQStringGlobals::Get().IsSpace(*at);
}

bool NQStringLeadingDigitCharacters::IsMember(const wchar_t* at, int /*indexInRun*/) const {
    return NQStringGlobals::Get().IsDigit(*at);
}

bool NQStringLeadingWordCharacters::IsMember(const wchar_t* at, int indexInRun) const {
    const bool joins = *at == L'-' || *at == kEnDash || (*at == L'\'' && indexInRun > 0);
    return NQStringGlobals::Get().IsLetter(joins ? at[1] : at[0]);
}

void NQString::SplitWords(NQStringArray* runs, NQNumberArray<NQRunKind>* kinds) const {
    const NQString text = PreparedForSplitting(*this);
    runs->RemoveAll();
    kinds->RemoveAll();
    for (int position = 0; text[position] != 0;) {
        const NQCharacterRun run = NQCharacterRunAt(text.GetString() + position);
        runs->Add(text.Mid(position, run.length));
        kinds->Add(run.kind);
        position += run.length;
    }
}

NQCharacterRun NQCharacterRunAt(const wchar_t* at) {
    if (const int length = NQStringLeadingWhitespaceCharacters().MeasureRun(at))
        return {NQRunKind::Space, length};
    if (const int length = NQStringLeadingWordCharacters().MeasureRun(at))
        return {NQRunKind::Word, length};
    if (const int length = NQStringLeadingDigitCharacters().MeasureRun(at))
        return {NQRunKind::Digits, length};
    return {NQRunKind::Other, 1};
}
