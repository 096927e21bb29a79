#pragma once

#include "base/bstr.h"

// Owns a COM string, the form in which the player and the tools module hand over their texts.
using NQBstrHolder = UniqueBstr;
