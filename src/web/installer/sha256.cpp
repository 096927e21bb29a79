#include "web/installer/sha256.h"

#include <algorithm>

#include "base/unique_handle.h"
#include "core/convert/format.h"

#include <bcrypt.h>

namespace {

constexpr size_t kDigestBytes = 32;
constexpr size_t kChunkBytes = 1 << 20;  // The system counts in 32 bits.

void CloseAlgorithm(BCRYPT_ALG_HANDLE algorithm) {
    ::BCryptCloseAlgorithmProvider(algorithm, 0);
}

}  // namespace

NQString ComputeSha256(std::span<const uint8_t> bytes) {
    UniqueResource<BCRYPT_ALG_HANDLE, CloseAlgorithm> algorithm;
    UniqueResource<BCRYPT_HASH_HANDLE, ::BCryptDestroyHash> hash;
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(algorithm.Put(), BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(::BCryptCreateHash(algorithm.Get(), hash.Put(), nullptr, 0, nullptr, 0, 0)))
        return {};

    while (!bytes.empty()) {
        const size_t count = std::min(bytes.size(), kChunkBytes);
        if (!BCRYPT_SUCCESS(::BCryptHashData(hash.Get(), const_cast<PUCHAR>(bytes.data()), count, 0)))
            return {};
        bytes = bytes.subspan(count);
    }

    uint8_t digest[kDigestBytes];
    if (!BCRYPT_SUCCESS(::BCryptFinishHash(hash.Get(), digest, sizeof(digest), 0)))
        return {};
    NQString text;
    for (const uint8_t byte : digest)
        text += NQFormat(L"%2X", byte);
    return text;
}
