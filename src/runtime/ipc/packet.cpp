#include "runtime/ipc/packet.h"

#include <cstring>
#include <string>

#include "core/convert/encoding.h"

namespace {

constexpr wchar_t kRootName[] = L"NQIPC";
constexpr double kVersion = 1.0;

}  // namespace

NQByteBuffer NQIpcPacket::ToUtf8() const {
    constexpr bool kEmptyWhenNoEntries = false;
    const NQNarrowText text = NQWideToUtf8(ToXML(kRootName, kEmptyWhenNoEntries, kVersion));
    NQByteBuffer bytes;
    bytes.Append(text.get(), static_cast<int64_t>(std::strlen(text.get())) + 1);
    return bytes;
}

bool NQIpcPacket::FromUtf8(const NQByteBuffer& bytes) {
    // The sender may have left the zero byte out.
    const std::string terminated(bytes.GetBytes().begin(), bytes.GetBytes().end());
    NQString text;
    text.SetUtf8(terminated.c_str());
    return FromXML(text, kRootName, kVersion);
}
