#pragma once

#include "nq/tools.h"

// Unpacks everything when a stream is opened, which is the only moment at which it can report broken data.
class GzipDecoder final : public INQGzipDecoder {
public:
    void Delete() override { delete this; }
    INQReadStream* OpenFile(const wchar_t* path) override;
    INQReadStream* OpenBuffer(const void* data, uint32_t size) override;
};
