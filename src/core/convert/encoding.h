// Wide text to bytes and back.
//
// This UTF-8 covers the Basic Multilingual Plane only, and the pipe format relies on that: each half of a surrogate
// pair is a sequence of its own, a 4-byte sequence reads as "?", and a byte that fits no sequence reads as Latin-1.
#pragma once

#include <cstdint>
#include <memory>

using NQNarrowText = std::unique_ptr<char[]>;  // Zero-terminated.

// A copy in the system's ANSI code page; null for a null text or a failed conversion.
[[nodiscard]] NQNarrowText NQWideToAnsi(const wchar_t* text);

// Whether the code unit comes back unchanged from the code page: as neither its default character nor a look-alike.
[[nodiscard]] bool NQCodePageHolds(uint32_t codePage, wchar_t unit);

// A UTF-8 copy of `length` code units, or up to the terminator when it is negative; null for a null text.
[[nodiscard]] NQNarrowText NQWideToUtf8(const wchar_t* text, int length = -1);

// The same into a buffer that has room for three bytes a code unit and the terminator.
void NQWideToUtf8Into(const wchar_t* text, uint8_t* out, int length = -1);

// How many code units `count` bytes decode to. A zero byte ends the text early; -1 means up to it.
[[nodiscard]] int NQUtf8CharCount(const uint8_t* bytes, int count = -1);

// Decodes into a buffer that has room for NQUtf8CharCount code units and the terminator.
void NQUtf8ToWideInto(const uint8_t* bytes, int count, wchar_t* out);
