#pragma once

#include <cstdint>

enum NQCpuFeature : uint32_t {
    kCpuMmx = 0x2,
    kCpuSse = 0x4,
    kCpuSse2 = 0x8,
    kCpuSse3 = 0x10,
    kCpuSsse3 = 0x20,
    kCpuSse4a = 0x40,
    kCpuSse41 = 0x80,
    kCpuSse42 = 0x100,
    kCpuAvx = 0x200,  // This and AVX2 only when Windows saves the wide registers.
    kCpuAvx2 = 0x400,
    kCpuLongMode = 0x1000,
    kCpuInOrder = 0x10000,  // One of the early low-power models.
};

// The NQCpuFeature bits of this processor, probed once.
[[nodiscard]] uint32_t GetCpuFeatures();

// What the probe reads from the processor. A leaf that it does not have is all zero.
struct NQCpuReport {
    struct Leaf {
        uint32_t eax = 0;
        uint32_t ebx = 0;
        uint32_t ecx = 0;
        uint32_t edx = 0;
    };

    Leaf vendor;              // 0
    Leaf basic;               // 1
    Leaf structured;          // 7
    Leaf extended;            // 0x80000001
    uint64_t savedState = 0;  // XCR0
};

[[nodiscard]] uint32_t DecodeCpuFeatures(const NQCpuReport& report);
