#include "reader/http_reader.h"

#include <algorithm>
#include <cwchar>

#include "common/text.h"

bool HttpReader::Open() {
    m_answered = m_request.Send(m_parameters);
    if (!m_answered)
        return false;
    if (const std::wstring length = m_request.GetHeader(WINHTTP_QUERY_CONTENT_LENGTH); !length.empty())
        m_size = std::max<int64_t>(std::wcstoll(length.c_str(), nullptr, 10), kUnknownSize);
    m_readable = m_request.GetHeader(WINHTTP_QUERY_STATUS_CODE).starts_with(L'2');
    return m_readable;
}

std::span<const uint8_t> HttpReader::Take(int64_t count) {
    if (m_unread.empty() && m_readable) {
        const bool received = m_request.Receive(m_unread);
        m_readable = received && !m_unread.empty();
        // The body of a connection that broke ends early without any error.
        m_complete = received && m_unread.empty() && m_position >= m_size;
    }
    const auto taken = m_unread.first(std::min<size_t>(m_unread.size(), count));
    m_unread = m_unread.subspan(taken.size());
    m_position += std::ssize(taken);
    if (m_position == m_size)
        m_complete = true;
    return taken;
}

int32_t HttpReader::Read(void* buffer, int32_t count) {
    int32_t read = 0;
    while (read < count) {
        const auto piece = Take(count - read);
        if (piece.empty())
            break;
        std::ranges::copy(piece, static_cast<uint8_t*>(buffer) + read);
        read += static_cast<int32_t>(piece.size());
    }
    return read;
}

bool HttpReader::Seek(int64_t offsetFromStart) {
    while (m_position < offsetFromStart) {
        if (Take(offsetFromStart - m_position).empty())
            break;
    }
    return m_position == offsetFromStart;
}

BSTR HttpReader::GetInfo(const wchar_t* name) {
    return m_answered && name ? NewBstr(GetInfoText(name)) : nullptr;
}

std::wstring HttpReader::GetInfoText(std::wstring_view name) const {
    constexpr std::pair<const wchar_t*, DWORD> kHeaders[] = {
        {kReaderInfoAllHeaders, WINHTTP_QUERY_RAW_HEADERS_CRLF},
        {kReaderInfoStatusCode, WINHTTP_QUERY_STATUS_CODE},
        {kReaderInfoContentEncoding, WINHTTP_QUERY_CONTENT_ENCODING},
    };
    for (const auto& [infoName, query] : kHeaders) {
        if (name == infoName)
            return m_request.GetHeader(query);
    }
    return name == kReaderInfoLocation ? m_request.GetFinalAddress() : std::wstring();
}

void HttpReader::SetRequestBody(const void* body, uint32_t length) {
    m_parameters.body = body ? std::string(static_cast<const char*>(body), length) : std::string();
}

void HttpReader::SetRequestInfo(const wchar_t* entries) {
    const auto items = Split(TextOf(entries), L'|');
    m_parameters.headers.clear();
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
        if (items[i] != kReaderRequestHeaders)
            continue;
        for (const auto& line : Split(items[i + 1], L'\n'))
            m_parameters.headers.append(line).append(L"\r\n");
    }
}

void HttpReader::SetOption(const wchar_t* name, const wchar_t* value) {
    if (TextOf(name) == kReaderOptionVerb)
        m_parameters.verb = TextOf(value);
}
