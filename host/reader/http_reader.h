#pragma once

#include <atomic>
#include <span>
#include <string>

#include "nq/reader.h"
#include "reader/http_request.h"

// Reads an http or https resource as it comes over the wire; a content encoding is the caller's to undo.
class HttpReader final : public INQGenericReader {
public:
    explicit HttpReader(std::wstring address) { m_parameters.address = std::move(address); }

    void Delete() override { delete this; }
    bool Open() override;
    void Close() override { m_request.Cancel(); }
    int32_t Read(void* buffer, int32_t count) override;
    int64_t GetSize() override { return m_size; }
    // Forwards only.
    bool Seek(int64_t offsetFromStart) override;
    BSTR GetInfo(const wchar_t* name) override;
    void SetTimeout(uint32_t milliseconds) override { m_parameters.timeoutMs = milliseconds; }
    void SetRequestBody(const void* body, uint32_t length) override;
    void SetRequestInfo(const wchar_t* entries) override;
    void SetOption(const wchar_t* name, const wchar_t* value) override;
    bool IsComplete() override { return m_complete; }

    // An address cannot be written to.
    bool OpenTarget() override { return false; }
    int32_t Write(const void*, int32_t) override { return 0; }

private:
    // Up to `count` of the next bytes; none at the end or on failure.
    [[nodiscard]] std::span<const uint8_t> Take(int64_t count);
    [[nodiscard]] std::wstring GetInfoText(std::wstring_view name) const;

    HttpRequest::Parameters m_parameters;
    HttpRequest m_request;
    bool m_answered = false;  // The reply's headers have come, with whatever status.
    bool m_readable = false;
    std::atomic<bool> m_complete = false;
    int64_t m_size = kUnknownSize;
    int64_t m_position = 0;
    std::span<const uint8_t> m_unread;
};
