#pragma once

#include <cstdint>

#include "core/convert/byte_buffer.h"
#include "nq/reader.h"
#include "runtime/loader/load_progress.h"

class CCancelHelper;
class INQWaitMessage;

// Where a load's bytes go: exactly one of the two is set.
struct NQLoadSink {
    NQByteBuffer* buffer = nullptr;
    INQGenericReader* writer = nullptr;
};

// The part of a resource that a load takes.
struct NQLoadRange {
    // Nothing when the resource is larger than the options allow. The size may be unknown.
    [[nodiscard]] static std::optional<NQLoadRange> Of(int64_t size, const NQLoadOptions& options);

    int64_t offset;
    int64_t length;
};

// Moves the bytes of one opened source, chunk by chunk.
class NQTransfer {
public:
    NQTransfer(INQGenericReader& source, NQLoadSink sink, const NQLoadOptions& options, CCancelHelper& cancel,
               INQWaitMessage* waitMessage)
        : m_source(source), m_sink(sink), m_options(options), m_cancel(cancel), m_waitMessage(waitMessage) {}

    [[nodiscard]] bool Run(bool internet);

private:
    [[nodiscard]] int32_t LimitChunk(int32_t chunkBytes) const;
    // These answer how many bytes came; nothing when they could not be stored.
    [[nodiscard]] std::optional<int32_t> ReadIntoBuffer(int32_t count);
    [[nodiscard]] std::optional<int32_t> CopyToWriter(int32_t count);
    void ReportProgress(bool internet);
    [[nodiscard]] bool CheckContentIfDue(bool atEnd);

    INQGenericReader& m_source;
    const NQLoadSink m_sink;
    const NQLoadOptions& m_options;
    CCancelHelper& m_cancel;
    INQWaitMessage* const m_waitMessage;

    int64_t m_total = 0;
    int64_t m_done = 0;
    bool m_checkPending = m_sink.buffer != nullptr;
    NQByteBuffer m_scratch;
    NQProgressThrottle m_throttle;
};
