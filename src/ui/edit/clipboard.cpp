#include "ui/edit/clipboard.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <span>

#include "base/scope_guard.h"
#include "base/unique_handle.h"
#include "core/convert/encoding.h"
#include "core/convert/numbers.h"

namespace {

constexpr int32_t kLongestClipboardText = 134'217'728;  // Characters; twice that in bytes.
constexpr UINT kClipboardMemory = GMEM_MOVEABLE | GMEM_DDESHARE;
constexpr wchar_t kHtmlFormatName[] = L"HTML Format";

// The data is the header, then these parts in order. Every offset is known from the lengths, so none is searched for:
// a fragment that holds a marker itself is still found whole. The fragment's range takes in the line ends around it.
constexpr std::string_view kHtmlVersion = "Version:0.9\r\n";
constexpr std::string_view kHeaderFields[] = {"StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"};
constexpr size_t kHeaderValueLength = 8 + 2;  // The eight digits and CR LF.
constexpr std::string_view kOpeningHtmlTag = "<html>";
constexpr std::string_view kBodyStart = "\r\n<body>\r\n<!--StartFragment -->";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kEndMarker = "<!--EndFragment -->";
constexpr std::string_view kBodyEnd = "\r\n</body>\r\n";
constexpr std::string_view kClosingHtmlTag = "</html>";

constexpr size_t HeaderLength() {
    size_t length = kHtmlVersion.size();
    for (std::string_view field : kHeaderFields)
        length += field.size() + kHeaderValueLength;
    return length;
}

constexpr std::string_view kReadableVersions[] = {"Version:0.9", "Version:1.0"};

[[nodiscard]] UINT HtmlFormat() {
    return ::RegisterClipboardFormatW(kHtmlFormatName);
}

// The clipboard takes the memory when it accepts it.
bool SetClipboardBytes(UINT format, const void* bytes, size_t count) {
    UniqueGlobal memory{::GlobalAlloc(kClipboardMemory, count)};
    if (!memory)
        return false;
    void* target = ::GlobalLock(memory.Get());
    if (!target)
        return false;
    std::memcpy(target, bytes, count);
    ::GlobalUnlock(memory.Get());
    if (!::SetClipboardData(format, memory.Get()))
        return false;
    static_cast<void>(memory.Release());
    return true;
}

// Holds the clipboard open, without an owner window, for as long as it lives.
class ClipboardSession {
public:
    ClipboardSession() : m_open(::OpenClipboard(nullptr) != FALSE) {}
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession() {
        if (m_open)
            ::CloseClipboard();
    }
    [[nodiscard]] explicit operator bool() const { return m_open; }

private:
    bool m_open;
};

// The clipboard's bytes as text, up to the first zero.
template <class Char>
[[nodiscard]] std::basic_string_view<Char> TextUpToZero(std::span<const uint8_t> bytes) {
    const std::basic_string_view<Char> all(reinterpret_cast<const Char*>(bytes.data()), bytes.size() / sizeof(Char));
    return all.substr(0, all.find(Char{}));
}

// Hands the data in the format to `read` while the clipboard holds it locked, so that a long text is not copied on
// its way; false without such data. While the clipboard is open.
template <class Read>
bool ReadClipboardData(UINT format, Read&& read) {
    if (!::IsClipboardFormatAvailable(format))
        return false;
    HANDLE data = ::GetClipboardData(format);
    const void* source = data ? ::GlobalLock(data) : nullptr;
    if (!source)
        return false;
    // Making a long text of it may fail for want of memory.
    const ScopeGuard unlock([data] { ::GlobalUnlock(data); });
    read(std::span(static_cast<const uint8_t*>(source), ::GlobalSize(data)));
    return true;
}

[[nodiscard]] bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The number after the label, up to the end of its line; 0 without one.
[[nodiscard]] int32_t ReadHeaderValue(std::string_view data, std::string_view label) {
    const size_t at = data.find(label);
    if (at == data.npos)
        return 0;
    const size_t valueStart = at + label.size();
    const size_t lineEnd = data.find('\n', valueStart);
    if (lineEnd == data.npos)
        return 0;
    const std::string value(data.substr(valueStart, lineEnd - valueStart));
    NQString wide;
    wide.SetAnsi(value.c_str());
    wide.Trim();
    return NQTextToInt(wide);
}

// Other programs read and write this data, so it is the system's UTF-8, in which a surrogate pair is one sequence; the
// framework's own UTF-8 (core/convert/encoding.h) keeps to what the pipes need.
[[nodiscard]] NQString DecodeUtf8(std::string_view bytes) {
    NQString text;
    if (bytes.empty())
        return text;
    const int count = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), count, nullptr, 0);
    if (length <= 0)
        return text;
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), count, text.GetBuffer(length), length);
    text.ReleaseBuffer(length);
    return text;
}

[[nodiscard]] std::string EncodeUtf8(const NQString& text) {
    if (text.IsEmpty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::max(length, 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::string NQMakeClipboardHtml(const NQString& fragment) {
    const std::string body = EncodeUtf8(fragment);
    const size_t startHtml = HeaderLength() + kOpeningHtmlTag.size();
    const size_t startFragment = startHtml + kBodyStart.size();
    const size_t endFragment = startFragment + kLineEnd.size() + body.size() + kLineEnd.size();
    const size_t endHtml = endFragment + kEndMarker.size() + kBodyEnd.size();
    const size_t offsets[] = {startHtml, endHtml, startFragment, endFragment};

    std::string data(kHtmlVersion);
    for (size_t i = 0; i < std::size(kHeaderFields); ++i) {
        char value[kHeaderValueLength + 1];
        std::snprintf(value, sizeof value, "%08zu\r\n", offsets[i]);
        data += kHeaderFields[i];
        data += value;
    }
    for (std::string_view part : {kOpeningHtmlTag, kBodyStart, kLineEnd, std::string_view(body), kLineEnd, kEndMarker,
                                  kBodyEnd, kClosingHtmlTag})
        data += part;
    return data;
}

std::optional<NQString> NQReadClipboardHtml(std::string_view data) {
    if (!std::ranges::any_of(kReadableVersions,
                             [&](std::string_view version) { return StartsWithNoCase(data, version); }))
        return std::nullopt;
    const size_t size = data.size();
    const size_t start = std::clamp<int64_t>(ReadHeaderValue(data, "StartFragment:"), 0, size);
    const size_t end = std::clamp<int64_t>(ReadHeaderValue(data, "EndFragment:"), start, size);
    NQString fragment = DecodeUtf8(data.substr(start, end - start));
    fragment.TrimChars(L"\r\n");
    if (fragment.IsEmpty())
        return std::nullopt;
    return fragment;
}

bool NQSetClipboardText(const NQString& text) {
    if (text.GetLength() > kLongestClipboardText)
        return false;
    const ClipboardSession clipboard;
    if (!clipboard)
        return false;
    ::EmptyClipboard();
    const bool set = SetClipboardBytes(CF_UNICODETEXT, text.GetString(), (text.GetLength() + 1) * sizeof(wchar_t));
    NQSetClipboardAnsiText(text, CF_TEXT);
    return set;
}

bool NQSetClipboardAnsiText(const NQString& text, UINT format) {
    const NQNarrowText ansi = NQWideToAnsi(text);
    return ansi && SetClipboardBytes(format, ansi.get(), std::strlen(ansi.get()) + 1);
}

bool NQSetClipboardHtml(const NQString& fragment) {
    const ClipboardSession clipboard;
    if (!clipboard)
        return false;
    const std::string data = NQMakeClipboardHtml(fragment);
    return SetClipboardBytes(HtmlFormat(), data.c_str(), data.size() + 1);
}

bool NQGetClipboardText(NQString& text) {
    text.Empty();
    const ClipboardSession clipboard;
    if (!clipboard)
        return false;
    if (ReadClipboardData(CF_UNICODETEXT,
                          [&](std::span<const uint8_t> bytes) { text = NQString(TextUpToZero<wchar_t>(bytes)); }))
        return true;
    return ReadClipboardData(CF_TEXT, [&](std::span<const uint8_t> bytes) {
        const std::string terminated(TextUpToZero<char>(bytes));
        text.SetAnsi(terminated.c_str());
    });
}

bool NQGetClipboardHtml(NQString& fragment) {
    fragment.Empty();
    const ClipboardSession clipboard;
    if (!clipboard)
        return false;
    std::optional<NQString> read;
    const auto readHtml = [&](std::span<const uint8_t> bytes) {
        read = NQReadClipboardHtml(TextUpToZero<char>(bytes));
    };
    if (!ReadClipboardData(HtmlFormat(), readHtml) || !read)
        return false;
    fragment = *read;
    return true;
}
