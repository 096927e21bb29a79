#include "editor/editor_texts.h"

#include "core/text/tokenizer.h"
#include "runtime/file/filename.h"

namespace {

constexpr wchar_t kNewScriptName[] = L"New Visualization.wzv";
constexpr wchar_t kUnsavedScriptName[] = L"[new visualization]";
constexpr wchar_t kTitlePrefix[] = L"Vis Kelmor - ";

}  // namespace

NQString EditorTitleFor(const NQString& path) {
    return kTitlePrefix + (path.IsEmpty() ? NQString(kUnsavedScriptName) : NQFilename::FromLiteralPath(path).GetName());
}

NQString ScriptNameForQuestion(const NQString& path) {
    return path.IsEmpty() ? NQString(kUnsavedScriptName) : path;
}

NQString SaveProposal(bool firstSave, const NQString& scriptsFolder) {
    return firstSave ? scriptsFolder + kNewScriptName : NQString(kNewScriptName);
}

NQStringArray SplitChoices(const NQString& choices) {
    NQStringArray pieces;
    NQStringTokenizer(choices, L"|").SplitInto(&pieces);
    if (!pieces.IsEmpty() && pieces.GetLast().IsEmpty())
        pieces.RemoveAt(pieces.GetCount() - 1);
    return pieces;
}
