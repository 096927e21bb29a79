#pragma once

#include "core/text/nq_string.h"

class ILegacyDataObject;

// "1:15", or "1:01:15" from an hour on.
[[nodiscard]] NQString DurationToText(int seconds);

// A track's tags come from its file, and tags that each name the next many times would grow the text without bound.
// Filling in stops at this many characters, which is more than any screen shows.
inline constexpr int32_t kLongestTrackText = 65536;

// Has the player expand its field expressions, then replaces ARTIST, NAME, ELAPSED_TIME and the other placeholders.
// They are replaced one after another, so a value that holds a later placeholder's word is filled in again. The result
// holds at most kLongestTrackText characters.
[[nodiscard]] NQString FillTrackFields(const NQString& text, ILegacyDataObject& data);
