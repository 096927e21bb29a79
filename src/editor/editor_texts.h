// Texts of the script editor that follow from the script. Nothing here needs a window.
#pragma once

#include "core/containers/string_array.h"

// For a script's path, which is empty for a new script.
[[nodiscard]] NQString EditorTitleFor(const NQString& path);
[[nodiscard]] NQString ScriptNameForQuestion(const NQString& path);

// What the first save of a new script proposes; later ones propose the name alone.
[[nodiscard]] NQString SaveProposal(bool firstSave, const NQString& scriptsFolder);

// A property's choices, which each end in "|", in their order.
[[nodiscard]] NQStringArray SplitChoices(const NQString& choices);
