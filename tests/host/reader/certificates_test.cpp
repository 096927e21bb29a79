#include <winhttp.h>

#include <gtest/gtest.h>

#include "common/programs.h"
#include "common/text.h"
#include "nq/reader.h"
#include "support/installation.h"
#include "support/pump.h"

namespace {

// Makes a certificate for localhost that no authority signed, and serves https with it in the background for at most
// two minutes, should this program end before it can stop the server. Its arguments are the folder and the port.
constexpr wchar_t kServerScript[] =
    LR"(cd "$1" || exit; )"
    LR"(openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out certificate.pem -days 2 -subj /CN=localhost )"
    LR"(-addext subjectAltName=DNS:localhost >/dev/null 2>&1 || exit; )"
    LR"(timeout 120 openssl s_server -quiet -www -accept "127.0.0.1:$2" -cert certificate.pem -key key.pem )"
    LR"(</dev/null >/dev/null 2>&1 & echo $! >server.pid)";
constexpr wchar_t kStopScript[] = LR"(kill "$1")";

int FreePort() {
    WSADATA version;
    ::WSAStartup(MAKEWORD(2, 2), &version);
    const UniqueResource<SOCKET, ::closesocket> probe{::socket(AF_INET, SOCK_STREAM, 0)};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    ::bind(probe.Get(), reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(probe.Get(), reinterpret_cast<sockaddr*>(&address), &size);
    return ::ntohs(address.sin_port);
}

bool Accepts(int port) {
    const UniqueResource<SOCKET, ::closesocket> probe{::socket(AF_INET, SOCK_STREAM, 0)};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    address.sin_port = ::htons(static_cast<u_short>(port));
    return ::connect(probe.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

// The web server of the system beneath, which Wine alone can start.
class HttpsServer {
public:
    HttpsServer() {
        if (IsRunningUnderWine() &&
            StartUnixScript(kServerScript, {ToUnixPath(m_folder.Path()), std::to_wstring(m_port)})) {
            m_running = WaitUntil([&] { return std::filesystem::exists(m_folder / "server.pid") && Accepts(m_port); });
        }
    }

    ~HttpsServer() {
        if (const std::string process = ReadWholeFile(m_folder / "server.pid"); !process.empty())
            (void)StartUnixScript(kStopScript, {FromUtf8(process.substr(0, process.find('\n')))});
    }

    [[nodiscard]] bool IsRunning() const { return m_running; }
    [[nodiscard]] int Port() const { return m_port; }
    [[nodiscard]] std::wstring Address() const { return L"https://localhost:" + std::to_wstring(m_port) + L"/"; }

private:
    const TemporaryFolder m_folder;
    const int m_port = FreePort();
    bool m_running = false;
};

using UniqueInternet = UniqueResource<HINTERNET, ::WinHttpCloseHandle>;

// The start of the page, as a client that asks nothing of the certificate reads it.
std::string ReadTrustingAnyCertificate(int port) {
    const UniqueInternet session{::WinHttpOpen(L"test", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0)};
    const UniqueInternet connection{::WinHttpConnect(session.Get(), L"localhost", static_cast<INTERNET_PORT>(port), 0)};
    const UniqueInternet request{
        ::WinHttpOpenRequest(connection.Get(), L"GET", L"/", nullptr, nullptr, nullptr, WINHTTP_FLAG_SECURE)};
    DWORD anyCertificate = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
    ::WinHttpSetOption(request.Get(), WINHTTP_OPTION_SECURITY_FLAGS, &anyCertificate, sizeof(anyCertificate));
    char start[4] = {};
    DWORD count = 0;
    const bool read = ::WinHttpSendRequest(request.Get(), nullptr, 0, nullptr, 0, 0, 0) &&
                      ::WinHttpReceiveResponse(request.Get(), nullptr) &&
                      ::WinHttpReadData(request.Get(), start, sizeof(start), &count);
    return read ? std::string(start, count) : "";
}

class Certificates : public testing::Test {
protected:
    [[nodiscard]] bool Opens(const std::wstring& address) const {
        const auto create = FindExport<std::remove_pointer_t<NQReaderEntry>>(m_module.Get(), "CreateGenericReaderDLL");
        const NQOwned<INQGenericReader> reader{create(address.c_str())};
        reader->SetTimeout(10'000);
        char start[4] = {};
        return reader->Open() && reader->Read(start, sizeof(start)) > 0;
    }

    UniqueModule m_module{::LoadLibraryW(kReaderModuleName)};
    HttpsServer m_server;
};

TEST_F(Certificates, HttpsRefusesAServerWhoseCertificateNoAuthoritySigned) {
    if (!m_server.IsRunning())
        GTEST_SKIP() << "No https server: this needs Wine and the openssl program of the system beneath.";

    EXPECT_FALSE(Opens(m_server.Address()));
    EXPECT_EQ(ReadTrustingAnyCertificate(m_server.Port()), "<HTM");
}

}  // namespace
