// The vocabulary of page templates, one function for each pass over the text. docs/page_templates.md describes it.
#pragma once

#include <functional>

#include "core/text/nq_string.h"
#include "nq/geometry.h"

class CPageText;

// A track field or another value of the player's, by its name; empty when there is none.
using HostValueSource = std::function<NQString(const wchar_t* name)>;

// A template may hold these, but nothing gives them a value.
void RemoveCustomTokens(CPageText& page);
// Changes only the sides for which the page has a marker.
void ReadSizeMarkers(const CPageText& page, NQSize& minimumSize);
// Fills in the picture, the tokens, the calls and the place in the playlist, in this order. So a token in a call's
// argument becomes part of the field's name.
void FillPlaceholders(CPageText& page, const NQString& picturePath, const HostValueSource& getHostValue);
