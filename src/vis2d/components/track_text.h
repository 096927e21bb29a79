#pragma once

#include "core/text/nq_string.h"

class ILegacyDataObject;

// "1:15", or "1:01:15" from an hour on.
[[nodiscard]] NQString DurationToText(int seconds);

// Has the player expand its field expressions, then replaces ARTIST, NAME, ELAPSED_TIME and the other placeholders.
// They are replaced one after another, so a value that holds a later placeholder's word is filled in again.
[[nodiscard]] NQString FillTrackFields(const NQString& text, ILegacyDataObject& data);
