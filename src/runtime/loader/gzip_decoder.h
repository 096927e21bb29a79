#pragma once

#include <cstdint>

#include "core/text/nq_string.h"
#include "nq/tools.h"

// Undoes a gzip encoding through the tools module. Broken or cut data is a failure.
class NQGzipDecoder {
public:
    NQGzipDecoder();

    // Whether at least one byte came out.
    bool DecodeBuffer(NQByteBuffer& out, const void* data, uint32_t size);
    // An empty target means the source itself. A failure leaves the target as it was.
    bool DecodeFile(const NQString& source, const NQString& target = {});

private:
    bool DecodeInto(const NQString& source, const NQString& path);

    NQOwned<INQGzipDecoder> m_decoder;
};
