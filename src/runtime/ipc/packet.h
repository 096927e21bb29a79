#pragma once

#include <cstdint>

#include "core/convert/byte_buffer.h"
#include "core/xml/property_map.h"

// One request or reply on a pipe. It travels as one message: the map's XML form in UTF-8, and a zero byte.
class NQIpcPacket : public NQPropertyMap {
public:
    static constexpr int32_t kMaxBytes = 16384;  // With the zero byte.
    static constexpr wchar_t kCommand[] = L"Command";
    static constexpr wchar_t kResult[] = L"Result";

    [[nodiscard]] NQByteBuffer ToUtf8() const;
    // False, with the packet empty, when the bytes are no packet. No bytes at all are an empty packet.
    bool FromUtf8(const NQByteBuffer& bytes);
};
