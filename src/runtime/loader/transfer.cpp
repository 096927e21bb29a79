#include "runtime/loader/transfer.h"

#include <cstring>

#include "core/convert/encoding.h"
#include "nq/user_interface.h"
#include "runtime/loader/cancel_helper.h"
#include "runtime/thread/timer.h"

namespace {

constexpr int32_t kStreamChunkBytes = 64 * 1024;
constexpr int32_t kFileChunkBytes = 1024 * 1024;

bool Contains(const NQByteBuffer& buffer, const void* bytes, size_t count) {
    return buffer.Find(static_cast<const uint8_t*>(bytes), static_cast<int64_t>(count)) >= 0;
}

bool ContainsText(const NQByteBuffer& buffer, const NQString& text) {
    const NQNarrowText ansi = NQWideToAnsi(text);
    return (ansi && Contains(buffer, ansi.get(), std::strlen(ansi.get()))) ||
           Contains(buffer, text.GetString(), text.GetLength() * sizeof(wchar_t));
}

}  // namespace

std::optional<NQLoadRange> NQLoadRange::Of(int64_t size, const NQLoadOptions& options) {
    const bool sizeKnown = size >= 0;
    NQLoadRange range{std::max<int64_t>(options.startOffset, 0), kEndlessLoad};
    if (sizeKnown) {
        range.offset = std::min(range.offset, size);
        range.length = size - range.offset;
    }
    if (options.sizeLimit > 0 && range.length > options.sizeLimit) {
        if (sizeKnown && options.failWhenLarger)
            return std::nullopt;
        range.length = options.sizeLimit;
    }
    return range;
}

bool NQTransfer::Run(bool internet) {
    const int64_t size = m_source.GetSize();
    const bool sizeKnown = size >= 0;
    const std::optional<NQLoadRange> range = NQLoadRange::Of(size, m_options);
    if (!range || (range->offset > 0 && range->length > 0 && !m_source.Seek(range->offset)))
        return false;
    m_total = range->length;
    if (m_sink.buffer && sizeKnown && m_total > 0 && !m_sink.buffer->Reserve(m_total, false, 0, false))
        return false;

    for (;;) {
        const int32_t wanted = LimitChunk(internet || !sizeKnown ? kStreamChunkBytes : kFileChunkBytes);
        const std::optional<int32_t> got = wanted == 0     ? 0
                                           : m_sink.buffer ? ReadIntoBuffer(wanted)
                                                           : CopyToWriter(wanted);
        if (!got)
            return false;
        m_done += *got;
        ReportProgress(internet);

        const bool sourceEnded = *got < wanted;
        const bool complete = m_done == m_total || (sourceEnded && !sizeKnown && m_done > 0);
        if (!CheckContentIfDue(complete) || m_cancel.IsCancelled())
            return false;
        if (complete || sourceEnded)
            return complete;
    }
}

int32_t NQTransfer::LimitChunk(int32_t chunkBytes) const {
    int64_t count = std::min<int64_t>(chunkBytes, m_total - m_done);
    if (m_checkPending && m_options.checkSize > 0)
        count = std::min(count, m_options.checkSize - m_done);
    return static_cast<int32_t>(count);
}

std::optional<int32_t> NQTransfer::ReadIntoBuffer(int32_t count) {
    // Without a size to reserve, the buffer doubles.
    uint8_t* room = m_sink.buffer->Reserve(count, false, m_done);
    if (!room)
        return std::nullopt;
    const int32_t got = std::max(m_source.Read(room, count), 0);
    m_sink.buffer->SetSize(m_done + got);
    return got;
}

std::optional<int32_t> NQTransfer::CopyToWriter(int32_t count) {
    m_scratch.SetSize(0);
    uint8_t* room = m_scratch.Reserve(count);
    if (!room)
        return std::nullopt;
    const int32_t got = std::max(m_source.Read(room, count), 0);
    if (got > 0 && m_sink.writer->Write(room, got) < got)
        return std::nullopt;
    return got;
}

void NQTransfer::ReportProgress(bool internet) {
    if (m_waitMessage)
        m_waitMessage->SetText(FormatLoadProgress(m_options, internet, m_done, m_total));

    IFileLoaderProgress* progress = m_options.progress;
    if (!progress)
        return;
    const auto fraction = m_total == 0 ? 0.0f : static_cast<float>(static_cast<double>(m_done) / m_total);
    if (m_throttle.ShouldSend(fraction, GetMonotonicMilliseconds()))
        progress->SetProgress(fraction);
    if (progress->IsCancelRequested())
        m_cancel.SetCancelled(true);
}

bool NQTransfer::CheckContentIfDue(bool atEnd) {
    const bool due = m_done >= m_options.checkSize || (atEnd && m_options.checkAtEnd);
    if (!m_checkPending || !due)
        return true;
    m_checkPending = false;
    if (m_options.check && !m_options.check->Check(*m_sink.buffer, m_options.checkParameter))
        return false;
    return m_options.requiredText.IsEmpty() || ContainsText(*m_sink.buffer, m_options.requiredText);
}
