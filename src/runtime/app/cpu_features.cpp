#include "runtime/app/cpu_features.h"

#include "nq/win32.h"

#include <cpuid.h>

#include <atomic>

namespace {

constexpr int kXsaveEnabledBit = 27;
constexpr int kAvxBit = 28;
constexpr int kAvx2Bit = 5;
constexpr uint64_t kSseAndAvxState = 0b110;
constexpr uint32_t kGenu = 0x756E6547;  // The first four letters of the vendor's name.

struct FeatureBit {
    NQCpuFeature feature;
    NQCpuReport::Leaf NQCpuReport::*leaf;
    uint32_t NQCpuReport::Leaf::*word;
    int bit;
};

constexpr FeatureBit kFeatureBits[] = {
    {kCpuMmx, &NQCpuReport::basic, &NQCpuReport::Leaf::edx, 23},
    {kCpuSse, &NQCpuReport::basic, &NQCpuReport::Leaf::edx, 25},
    {kCpuSse2, &NQCpuReport::basic, &NQCpuReport::Leaf::edx, 26},
    {kCpuSse3, &NQCpuReport::basic, &NQCpuReport::Leaf::ecx, 0},
    {kCpuSsse3, &NQCpuReport::basic, &NQCpuReport::Leaf::ecx, 9},
    {kCpuSse41, &NQCpuReport::basic, &NQCpuReport::Leaf::ecx, 19},
    {kCpuSse42, &NQCpuReport::basic, &NQCpuReport::Leaf::ecx, 20},
    {kCpuSse4a, &NQCpuReport::extended, &NQCpuReport::Leaf::ecx, 6},
    {kCpuLongMode, &NQCpuReport::extended, &NQCpuReport::Leaf::edx, 29},
};

bool HasBit(uint32_t word, int bit) {
    return (word >> bit & 1) != 0;
}

bool IsAvxUsable(const NQCpuReport& report) {
    return HasBit(report.basic.ecx, kXsaveEnabledBit) && HasBit(report.basic.ecx, kAvxBit) &&
           (report.savedState & kSseAndAvxState) == kSseAndAvxState;
}

bool IsInOrderModel(const NQCpuReport& report) {
    const uint32_t signature = report.basic.eax;
    const uint32_t family = signature >> 8 & 0xF;
    const uint32_t model = (signature >> 4 & 0xF) | (signature >> 12 & 0xF0);
    return report.vendor.ebx == kGenu && family == 6 && (model == 0x1C || model == 0x26 || model == 0x36);
}

NQCpuReport::Leaf ReadLeaf(uint32_t number) {
    NQCpuReport::Leaf leaf;
    __get_cpuid_count(number, 0, &leaf.eax, &leaf.ebx, &leaf.ecx, &leaf.edx);
    return leaf;
}

NQCpuReport ReadReport() {
    NQCpuReport report{ReadLeaf(0), ReadLeaf(1), ReadLeaf(7), ReadLeaf(0x80000001)};
    if (HasBit(report.basic.ecx, kXsaveEnabledBit)) {
        uint32_t low = 0;
        uint32_t high = 0;
        asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        report.savedState = uint64_t{high} << 32 | low;
    }
    return report;
}

}  // namespace

uint32_t DecodeCpuFeatures(const NQCpuReport& report) {
    uint32_t features = 0;
    for (const auto& [feature, leaf, word, bit] : kFeatureBits) {
        if (HasBit(report.*leaf.*word, bit))
            features |= feature;
    }
    if (IsAvxUsable(report))
        features |= HasBit(report.structured.ebx, kAvx2Bit) ? kCpuAvx | kCpuAvx2 : kCpuAvx;
    if (IsInOrderModel(report))
        features |= kCpuInOrder;
    return features;
}

uint32_t GetCpuFeatures() {
    // Not a static in the function: its guard would cost the player's thread a record in the threading library.
    constexpr uint32_t kProbed = 1;  // No feature has this bit.
    static constinit std::atomic<uint32_t> features = 0;
    uint32_t known = features.load(std::memory_order_relaxed);
    if ((known & kProbed) == 0) {
        known = DecodeCpuFeatures(ReadReport()) | kProbed;
        features.store(known, std::memory_order_relaxed);
    }
    return known & ~kProbed;
}
