/*
 * Shifts bytes in, most significant first; `at + length` must lie within `bytes`, which is not
 * checked here.
 */
#include "image/picture_fields.h"

uint32_t LittleEndianAt(std::string_view bytes, size_t at, size_t length) {
    uint32_t value = 0;
    // Last byte first: 2C 01 gives 0x01, then 0x012C, which is 300.
    for (size_t i = length; i-- > 0;)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

uint32_t BigEndianAt(std::string_view bytes, size_t at, size_t length) {
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}
