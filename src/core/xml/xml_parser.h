#pragma once

#include <string_view>

#include "core/text/nq_string.h"

class NQXmlElementTable;

struct NQXmlParseResult {
    bool wellFormed = true;
    NQString error;  // The first problem that has a message.
};

// Indexes the elements of `text`, whatever is wrong with it. An element that is never ended loses its children, which
// become its siblings.
NQXmlParseResult NQParseXml(std::wstring_view text, NQCase nameCase, NQXmlElementTable& elements);
