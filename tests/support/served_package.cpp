/*
 * Builds a tar archive in memory, serves it from a local HTTP server and records its address and
 * SHA-256 digest under the package's settings key, where the tools module can look them up. Stall
 * changes what the same path answers. WhileDownloading polls the server's request count from a
 * window timer, so its action needs both a request that has arrived and a thread that dispatches
 * messages.
 */
#include "support/served_package.h"

#include <gtest/gtest.h>
#include <wincrypt.h>

#include <numeric>

namespace {

constexpr char kPath[] = "/package";

// Uncompressed, which tar takes under any name.
std::string MakeTar(const ServedPackage::Files& files) {
    constexpr size_t kBlock = 512;
    constexpr size_t kModeField = 100;
    constexpr size_t kSizeField = 124;
    constexpr size_t kChecksumField = 148;
    constexpr size_t kChecksumLength = 8;  // Blanks while the header is summed.
    std::string archive;
    for (const auto& [name, bytes] : files) {
        // The name is padded with zeros to a whole header block; it must end before the mode
        // field, which is written over it.
        std::string header = name + std::string(kBlock - name.size(), '\0');
        std::sprintf(&header[kModeField], "%07o", 0644);
        std::sprintf(&header[kSizeField], "%011o", static_cast<unsigned>(bytes.size()));
        header.replace(kChecksumField, kChecksumLength, kChecksumLength, ' ');
        // Six digits and their null leave the field's eighth byte blank, as the tar format has it.
        std::sprintf(&header[kChecksumField], "%06o", std::accumulate(header.begin(), header.end(), 0u));
        // The unsigned negation gives the distance to the next multiple of 512: 700 bytes get 324
        // zeros, 1024 get none.
        archive += header + bytes + std::string(-bytes.size() % kBlock, '\0');
    }
    return archive + std::string(2 * kBlock, '\0');
}

// In lower-case hexadecimal digits.
std::wstring DigestOf(std::string_view bytes) {
    constexpr size_t kDigestBytes = 32;
    BYTE digest[kDigestBytes];
    DWORD digestSize = sizeof(digest);
    wchar_t text[2 * sizeof(digest) + 1] = {};
    DWORD textSize = std::size(text);
    EXPECT_TRUE(::CryptHashCertificate2(L"SHA256", 0, nullptr, reinterpret_cast<const BYTE*>(bytes.data()),
                                        static_cast<DWORD>(bytes.size()), digest, &digestSize) &&
                ::CryptBinaryToStringW(digest, digestSize, CRYPT_STRING_HEXRAW | CRYPT_STRING_NOCRLF, text, &textSize));
    return text;
}

}  // namespace

ServedPackage::ServedPackage(INQTools& tools, const wchar_t* archiveName, const Files& files)
    : m_settings(
          tools.OpenSettingsKey((kPackagesKey + std::wstring(L"\\") + archiveName).c_str(), NQCreate::IfMissing)) {
    const std::string archive = MakeTar(files);
    m_settings->SetString(kPackageAddressValue, m_server.Serve(kPath, HttpServer::Reply(archive)).c_str());
    // The digest is of the very bytes served, so the two agree until a test calls SetDigest.
    SetDigest(DigestOf(archive).c_str());
}

void ServedPackage::SetDigest(const wchar_t* digest) const {
    m_settings->SetString(kPackageDigestValue, digest);
}

void ServedPackage::Stall() {
    // Five of the 1000 promised bytes arrive, so the client goes on waiting for the rest.
    m_server.Serve(kPath, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nbegun", HttpServer::Then::Stall);
}

WhileDownloading::WhileDownloading(const ServedPackage& package, std::function<void()> action)
    : m_package(package),
      m_action(std::move(action)),
      m_window(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
    ::SetTimer(m_window.Get(), reinterpret_cast<UINT_PTR>(this), USER_TIMER_MINIMUM, OnTimer);
}

WhileDownloading::~WhileDownloading() {
    EXPECT_FALSE(m_action) << "no message was dispatched during the download";
}

void CALLBACK WhileDownloading::OnTimer(HWND, UINT, UINT_PTR self, DWORD) {
    auto& owner = *reinterpret_cast<WhileDownloading*>(self);
    // The action is emptied before it is called, so a tick dispatched while it runs can't start it
    // again.
    if (owner.m_action && owner.m_package.CountDownloads() > 0)
        std::exchange(owner.m_action, nullptr)();
}
