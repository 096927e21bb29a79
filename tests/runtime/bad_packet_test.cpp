// Damaged copies of pipe packets, read back. The checked build traps a read or write out of bounds; a hang ends at the
// time limit. NQ_BAD_INPUT_CASES makes the run longer.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "runtime/ipc/packet.h"
#include "support/mutation.h"

using namespace std::chrono_literals;

namespace {

constexpr int kPacketCases = 50000;

constexpr const wchar_t* kPacketPieces[] = {
    L"<",
    L">",
    L"</",
    L"/>",
    L"=",
    L"\"",
    L"&amp;",
    L"&#",
    L"&#x0;",
    L"<!--",
    L"-->",
    L"<![CDATA[",
    L"]]>",
    L"<?xml version=\"1.0\"?>",
    L"<NQIPC",
    L"Version=\"2\"",
    L"\xC3",
    L"\xE2\x82",
    L"\xF0\x9F\x98\x80",
    L"\xFF",
    L"\xED\xA0\x80",
    L" ",
    L"\r\n",
};

// The bytes of the packet, one to a character, so that damage may also cut a UTF-8 sequence.
std::wstring AsCharacters(const NQByteBuffer& bytes) {
    std::wstring characters;
    for (const auto byte : bytes.GetBytes())
        characters += static_cast<wchar_t>(static_cast<uint8_t>(byte));
    return characters;
}

NQByteBuffer AsBytes(const std::wstring& characters) {
    std::string narrow;
    for (const wchar_t c : characters)
        narrow += static_cast<char>(c);
    NQByteBuffer bytes;
    bytes.Append(narrow.data(), std::ssize(narrow));
    return bytes;
}

TEST(BadPackets, DamagedPacketsAreReadOrRefusedAndWhatIsReadTravelsAgain) {
    NQIpcPacket good;
    good.SetString(NQIpcPacket::kCommand, L"Show \"Track\" <1> & \U0001F600");
    good.SetInt(L"Letters", 12);
    good.SetString(L"Text", L"caf\u00E9\r\nline two");
    const std::wstring original = AsCharacters(good.ToUtf8());

    TextMutator mutator(15, kPacketPieces);
    const int cases = BadInputCases(kPacketCases);
    int read = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < cases; ++i) {
        RenewTimeLimitForCase();
        const std::wstring damaged = mutator.Mutate(original);
        NQIpcPacket packet;
        if (!packet.FromUtf8(AsBytes(damaged)))
            continue;
        ++read;
        // From the second travel on a packet arrives as it was sent: the first turns control characters into "?".
        NQIpcPacket again;
        ASSERT_TRUE(again.FromUtf8(packet.ToUtf8())) << testing::PrintToString(damaged);
        NQIpcPacket third;
        ASSERT_TRUE(third.FromUtf8(again.ToUtf8()));
        ASSERT_TRUE(third.Equals(again)) << testing::PrintToString(damaged);
    }
    std::cout << cases << " damaged packets, " << read << " of them read, in "
              << (std::chrono::steady_clock::now() - start) / 1ms << " ms\n";
    EXPECT_GT(read, 0);
}

}  // namespace
