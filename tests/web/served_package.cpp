/*
 * Builds a small tar archive in memory, serves it from a local server and enters its address and
 * digest in the settings under the key for that package. A second class uses a window timer to run
 * an action in the middle of the download, on the thread that pumps the messages.
 */
#include "web/served_package.h"

#include <numeric>

#include "core/convert/format.h"
#include "runtime/app/settings.h"
#include "web/installer/dependency_installer.h"
#include "web/installer/sha256.h"

namespace {

// Stall serves its reply under the same path, so the address already stored in the settings leads
// to it.
constexpr char kPath[] = "/package";

// Uncompressed, which tar takes under any name.
std::string MakeTar(const ServedPackage::Files& files) {
    constexpr size_t kBlock = 512;
    constexpr size_t kModeField = 100;
    constexpr size_t kSizeField = 124;
    constexpr size_t kChecksumField = 148;
    std::string archive;
    for (const auto& [name, bytes] : files) {
        // A name has to be shorter than 100 bytes, because the mode field begins there and would
        // overwrite the rest.
        std::string header = name + std::string(kBlock - name.size(), '\0');
        std::sprintf(&header[kModeField], "%07o", 0644);
        std::sprintf(&header[kSizeField], "%011o", static_cast<unsigned>(bytes.size()));
        // The checksum counts its own field as eight spaces, so they must be in place before the
        // sum is taken, and all other fields must be filled in.
        header.replace(kChecksumField, 8, 8, ' ');
        std::sprintf(&header[kChecksumField], "%06o", std::accumulate(header.begin(), header.end(), 0u));
        // The unsigned negation gives the padding up to the next block: 506 for 6 bytes, and 0 for
        // none or for exactly 512.
        archive += header + bytes + std::string(-bytes.size() % kBlock, '\0');
    }
    return archive + std::string(2 * kBlock, '\0');
}

}  // namespace

ServedPackage::ServedPackage(int32_t number, const Files& files)
    : m_settingsKey(NQFormat(L"%s\\%s_v%s%s", kPackagesKey, DependencyInstaller::GetPackageName(number),
                             DependencyInstaller::GetRequiredVersion(number),
                             DependencyInstaller::GetArchiveExtension(number))
                        .View()) {
    const std::string archive = MakeTar(files);
    OpenSettingsKey(m_settingsKey.c_str(), NQCreate::IfMissing)
        .SetString(kPackageAddressValue, m_server.Serve(kPath, HttpServer::Reply(archive)).c_str());
    NQString digest = ComputeSha256({reinterpret_cast<const uint8_t*>(archive.data()), archive.size()});
    digest.MakeLower();
    SetDigest(digest);
}

// Opens the key without creating it, so the constructor has to store the address first.
void ServedPackage::SetDigest(const wchar_t* digest) const {
    OpenSettingsKey(m_settingsKey.c_str()).SetString(kPackageDigestValue, digest);
}

void ServedPackage::Stall() {
    // Promises 1000 bytes and sends five, which leaves the client waiting for the rest.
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
    // The action is emptied before it is called. If it pumps messages itself, another tick finds
    // nothing to run, and the destructor can tell that it ran.
    if (owner.m_action && owner.m_package.CountDownloads() > 0)
        std::exchange(owner.m_action, nullptr)();
}
