#include <atomic>
#include <thread>

#include "host/image/image_fixture.h"
#include "support/installation.h"
#include "support/loopback_listener.h"

namespace {

using namespace std::string_literals;

// One red pixel each.
const std::string kGif = "GIF89a\1\0\1\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;"s;
const std::string kBmp =
    "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0"s + std::string(24, '\0') + "\0\0\xFF\0"s;

class PictureFiles : public ImageFixture {
protected:
    // Red on the left, noise at the bottom, and otherwise transparent.
    std::string SavedAs(const wchar_t* name) {
        const auto picture = NewPicture(64, 64);
        picture->FillRect({0, 0, 32, 32}, kRed);
        for (uint32_t i = 0; i < 64 * 16; ++i)
            picture->SetPixel(i % 64, 48 + i / 64, i * i * 2654435761u);
        EXPECT_TRUE(picture->Save((m_folder / name).c_str(), 75));
        return ReadWholeFile(m_folder / name);
    }

    bool Load(const std::string& bytes, int32_t width = 0, int32_t height = 0) {
        WriteWholeFile(m_folder / "picture", bytes);
        return m_image->LoadByName((m_folder / "picture").c_str(), width, height);
    }

    TemporaryFolder m_folder;
    NQOwned<INQImage> m_image = NewPicture(1, 1);
};

TEST_F(PictureFiles, PngKeepsEveryPixelAndLoadsAtAnySize) {
    const std::string png = SavedAs(L"a.PNG");
    ASSERT_TRUE(Load(png));
    EXPECT_EQ(m_image->GetSize(), (NQSize{64, 64}));
    EXPECT_EQ(m_image->GetPixel(31, 31), 0xFFFF0000u);
    EXPECT_EQ(m_image->GetPixel(1, 48), 2654435761u);

    ASSERT_TRUE(Load(png, 2, 4));
    EXPECT_EQ(Sketch(*m_image), "#./#./../##");
}

TEST_F(PictureFiles, JpegShowsWhiteWhereThePictureWasTransparent) {
    const std::string jpeg = SavedAs(L"a.jpg");
    EXPECT_TRUE(jpeg.starts_with("\xFF\xD8"));
    ASSERT_TRUE(Load(jpeg + "trailing bytes"));
    EXPECT_EQ(m_image->GetPixel(8, 8) & 0xFFF0F0F0, 0xFFF00000u);
    EXPECT_EQ(m_image->GetPixel(56, 8) & 0xFFF0F0F0, 0xFFF0F0F0u);
    EXPECT_FALSE(m_image->Save((m_folder / "missing" / "a.jpg").c_str(), 75));
}

TEST_F(PictureFiles, GifAndBmpLoad) {
    for (const std::string& bytes : {kGif, kBmp}) {
        ASSERT_TRUE(Load(bytes)) << bytes.substr(0, 2);
        EXPECT_EQ(m_image->GetPixel(0, 0), 0xFFFF0000u);
    }
}

TEST_F(PictureFiles, AnAddressIsReadThroughTheReaderModule) {
    WriteWholeFile(m_folder / "a.gif", kGif);
    ASSERT_TRUE(m_image->LoadByName((L"file://" + (m_folder / "a.gif").generic_wstring()).c_str()));
    EXPECT_EQ(m_image->GetPixel(0, 0), 0xFFFF0000u);
}

// A server on this machine that answers one request with a body that never ends, a byte at a time, each soon enough
// for any time-out of a single read.
class TricklingServer {
public:
    TricklingServer() : m_listener(1), m_address(m_listener.AddressOf(L"/endless.png")) {
        EXPECT_TRUE(m_listener.IsListening());
        m_thread = std::thread([this] { Trickle(); });
    }
    TricklingServer(const TricklingServer&) = delete;
    TricklingServer& operator=(const TricklingServer&) = delete;
    ~TricklingServer() {
        m_stopping = true;
        m_listener.Close();
        m_thread.join();
    }

    [[nodiscard]] const std::wstring& Address() const { return m_address; }

private:
    void Trickle() {
        const SOCKET client = ::accept(m_listener.Socket(), nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        char request[4096];
        ::recv(client, request, sizeof(request), 0);
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n\x89PNG";
        bool sent = ::send(client, head.data(), static_cast<int>(head.size()), 0) > 0;
        while (sent && !m_stopping) {
            ::Sleep(kByteIntervalMs);
            sent = ::send(client, "\0", 1, 0) > 0;
        }
        ::closesocket(client);
    }

    static constexpr DWORD kByteIntervalMs = 100;

    LoopbackListener m_listener;
    std::wstring m_address;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

// Pictures load on the player's thread: a download has a time limit in all, not only for each read.
TEST_F(PictureFiles, AnAddressThatNeverFinishesFails) {
    const TricklingServer server;
    EXPECT_FALSE(m_image->LoadByName(server.Address().c_str()));
    EXPECT_FALSE(m_image->IsValid());
}

TEST_F(PictureFiles, AMissingCutOrHugePictureLeavesNoPixels) {
    const auto cut = [](const std::string& bytes) { return bytes.substr(0, bytes.size() * 3 / 4); };
    const std::string huge = std::string(kBmp).replace(18, 8, "\0\x70\0\0\0\x70\0\0"s);
    for (const std::string& bytes :
         {""s, "no picture"s, cut(SavedAs(L"a.png")), cut(SavedAs(L"a.jpg")), cut(kGif), kBmp.substr(0, 55), huge}) {
        ASSERT_TRUE(Load(kGif));
        EXPECT_FALSE(Load(bytes)) << bytes.substr(0, 4) << bytes.size();
        EXPECT_FALSE(m_image->IsValid());
    }
    for (const wchar_t* name : {L"", L"C:\\missing.png", L"http://127.0.0.1:1/a.png"})
        EXPECT_FALSE(m_image->LoadByName(name));
}

}  // namespace
