#include <thread>

#include "runtime/file/file_system.h"
#include "runtime/loader/file_loader.h"
#include "runtime/loader/gzip_decoder.h"
#include "runtime/loader/load_progress.h"
#include "runtime/runtime_test_support.h"
#include "runtime/time/date.h"
#include "support/http_server.h"

extern "C" decltype(&::WriteFile) __imp_WriteFile;

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr char kGzipHeader[] = "Content-Encoding: gzip\r\n";
constexpr char kWithoutLength[] = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
constexpr char kCutShort[] = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this";

// One stored block, so up to 65535 bytes.
std::string Gzip(std::string_view data) {
    uint32_t crc = ~0u;
    for (const uint8_t byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    const auto bytesOf = [](auto number) { return std::string(reinterpret_cast<char*>(&number), sizeof(number)); };
    return std::string("\x1F\x8B\x08\0\0\0\0\0\0\0\x01", 11) + bytesOf(uint16_t(data.size())) +
           bytesOf(uint16_t(~data.size())) + std::string(data) + bytesOf(~crc) + bytesOf(uint32_t(data.size()));
}

struct Sink : IFileLoaderProgress, IFileLoaderCheck {
    bool IsCancelRequested() override { return onChunk(); }
    void SetProgress(float fraction) override { fractions.push_back(fraction); }
    bool Check(const NQByteBuffer& bytes, uint32_t accept) override {
        checked.push_back(BytesOf(bytes));
        return accept;
    }

    std::function<bool()> onChunk = [] { return false; };
    std::vector<float> fractions;
    std::vector<std::string> checked;
};

// Stores nothing.
struct Writer : INQGenericReader {
    bool OpenTarget() override { return true; }
    int32_t Write(const void*, int32_t count) override { return count - bytesToLose; }
    void Close() override { onClose(); }
    void Delete() override {}
    bool Open() override { return false; }
    int32_t Read(void*, int32_t) override { return 0; }
    int64_t GetSize() override { return kUnknownSize; }
    bool Seek(int64_t) override { return false; }
    BSTR GetInfo(const wchar_t*) override { return nullptr; }
    void SetTimeout(uint32_t) override {}
    void SetRequestBody(const void*, uint32_t) override {}
    void SetRequestInfo(const wchar_t*) override {}
    void SetOption(const wchar_t*, const wchar_t*) override {}
    bool IsComplete() override { return true; }

    int32_t bytesToLose = 0;
    std::function<void()> onClose = [] {};
};

class Loader : public testing::Test {
protected:
    static constexpr char kFailed[] = "(failed)";

    NQFilename File(const wchar_t* name, std::string_view content) const {
        WriteWholeFile(m_folder / name, content);
        return PathText(m_folder / name);
    }

    NQFilename Serve(std::string reply, HttpServer::Then then = HttpServer::Then::Close) {
        return m_server.Serve("/" + std::to_string(++m_served), std::move(reply), then).c_str();
    }

    std::string Load(const NQFilename& source, const CFileLoader::LocalCopy* localCopy = nullptr) {
        NQByteBuffer buffer = BufferOf("earlier");
        return m_loader.Load(source, buffer, localCopy) ? BytesOf(buffer) : kFailed + BytesOf(buffer);
    }

    [[nodiscard]] bool Download(const NQFilename& source, NQFilename target) {
        const bool downloaded = m_loader.DownloadToFile(source, target);
        EXPECT_EQ(target.IsEmpty(), !downloaded);
        return downloaded;
    }

    TemporaryFolder m_folder;
    HttpServer m_server;
    int m_served = 0;
    CFileLoader m_loader;
    NQLoadOptions& m_options = m_loader.GetOptions();
    Sink m_sink;
};

TEST_F(Loader, TakesTheWantedRangeFromEveryKindOfSource) {
    const struct {
        int64_t offset, limit;
        bool failWhenLarger;
        const char* expected;
    } cases[] = {
        {0, -1, true, "0123456789"}, {0, 4, false, "0123"}, {0, 4, true, kFailed},
        {6, 4, true, "6789"},        {3, 2, false, "34"},   {50, -1, false, ""},
    };
    const NQFilename file = File(L"digits", "0123456789");
    const NQFilename address = Serve(HttpServer::Reply("0123456789"));
    for (const auto& [source, throughReader] : {std::pair{file, false}, {file, true}, {address, true}}) {
        m_options.readerForLocalFiles = throughReader;
        for (const auto& [offset, limit, failWhenLarger, expected] : cases) {
            std::tie(m_options.startOffset, m_options.sizeLimit, m_options.failWhenLarger) =
                std::tie(offset, limit, failWhenLarger);
            EXPECT_EQ(Load(source), expected) << source.GetPath() << throughReader;
        }
        EXPECT_EQ(Load(File(L"empty", "")), "");
        EXPECT_EQ(Load(PathText(m_folder / L"missing")), kFailed);
    }
    EXPECT_EQ(address.GetFileSize(), 10);
    EXPECT_THAT(m_server.Requests().back(), testing::StartsWith("HEAD "));
}

TEST_F(Loader, AnInternetLoadSucceedsOnlyWhenItIsWhole) {
    const std::string large(200'000, 'x');
    EXPECT_TRUE(Load(Serve(kWithoutLength + large)) == large);
    EXPECT_EQ(Load(Serve(kWithoutLength)), kFailed);
    EXPECT_EQ(Load(Serve(kCutShort)), kFailed);
    EXPECT_EQ(Load(m_server.AddressOf("/absent").c_str()), kFailed);
    EXPECT_EQ(m_loader.GetResponse().statusCode, L"404");

    m_options.sizeLimit = 3;
    EXPECT_EQ(Load(Serve(kWithoutLength + large)), "xxx");
    m_options.allowInternet = false;
    EXPECT_EQ(Load(Serve(HttpServer::Reply("a"))), kFailed);
    EXPECT_EQ(m_server.Requests().size(), 5u);
}

TEST_F(Loader, HeadersAndABodyHoldForOneRequest) {
    const NQFilename address = Serve(HttpServer::Reply("ok"));
    m_loader.SetRequestHeaders({L"X-One: 1", L"", L"x-one: 1"});
    m_loader.SetRequestBody("body", 4);
    Load(address);
    Load(address);
    const auto acceptsGzip = HasSubstr("Accept-Encoding: gzip\r\n");
    EXPECT_THAT(m_server.Requests(),
                ElementsAre(AllOf(acceptsGzip, HasSubstr("X-One: 1\r\n"), testing::EndsWith("body")),
                            AllOf(acceptsGzip, Not(HasSubstr("X-One")), Not(HasSubstr("body")))));
}

TEST_F(Loader, TheContentCheckSeesTheFirstBytesOnce) {
    const NQFilename file = File(L"text", std::string("head-t\0a\0i\0l\0", 13));
    m_options.check = &m_sink;
    m_options.checkSize = 4;
    EXPECT_EQ(Load(file), kFailed);
    m_options.checkParameter = true;
    EXPECT_NE(Load(file), kFailed);
    EXPECT_THAT(m_sink.checked, ElementsAre("head", "head"));

    const struct {
        int32_t checkSize;
        bool checkAtEnd;
        const wchar_t* required;
        bool loads;
    } cases[] = {
        {4, true, L"ea", true},    {4, true, L"tail", false}, {100, true, L"tail", true},
        {100, true, L"no", false}, {100, false, L"no", true},
    };
    for (const auto& [checkSize, checkAtEnd, required, loads] : cases) {
        std::tie(m_options.checkSize, m_options.checkAtEnd, m_options.requiredText) =
            std::tie(checkSize, checkAtEnd, required);
        EXPECT_EQ(Load(file) != kFailed, loads) << checkSize << required;
    }
}

TEST_F(Loader, AnUnchangedResourceIsSkipped) {
    const NQFilename address = Serve(HttpServer::Reply("new", "Last-Modified: Mon, 01 Jul 2024 12:00:00 GMT\r\n"));
    const double modified = SystemTimeToDateValue({2024, 7, 0, 1, 12, 0, 0, 0});
    for (const auto& [content, knownTime, skipped] : {std::tuple{"old", modified + 1, true},
                                                      {"old", modified - 1, false},
                                                      {"older", modified + 1, false},
                                                      {"old", kNoDate, false}}) {
        const CFileLoader::LocalCopy copy{File(L"copy", content), knownTime};
        EXPECT_EQ(Load(address, &copy), skipped ? kFailed : "new");
        EXPECT_EQ(m_loader.GetResponse().statusCode, skipped ? L"304" : L"200");
    }

    // A size that the reply does not tell is not the size of a copy that is missing.
    const NQFilename unsized = Serve(
        "HTTP/1.1 200 OK\r\nConnection: close\r\n"
        "Last-Modified: Mon, 01 Jul 2024 12:00:00 GMT\r\n\r\nnew");
    const CFileLoader::LocalCopy missing{PathText(m_folder / L"missing"), modified + 1};
    EXPECT_EQ(Load(unsized, &missing), "new");
}

TEST_F(Loader, GzipIsDecodedAndBrokenGzipFails) {
    const std::string text(40'000, 'z');
    const NQFilename good = Serve(HttpServer::Reply(Gzip(text), kGzipHeader));
    const NQFilename broken = Serve(HttpServer::Reply(Gzip(text).substr(0, 100), kGzipHeader));
    EXPECT_TRUE(Load(good) == text);
    EXPECT_EQ(Load(broken), kFailed);
    EXPECT_EQ(Load(Serve(HttpServer::Reply(Gzip(""), kGzipHeader))), kFailed);

    EXPECT_TRUE(Download(good, PathText(m_folder / L"target")));
    EXPECT_TRUE(ReadWholeFile(m_folder / L"target") == text);
    EXPECT_FALSE(Download(broken, PathText(m_folder / L"target")));
    EXPECT_TRUE(fs::is_empty(m_folder.Path()));
}

TEST_F(Loader, DecodingOntoAFullDiskChangesNothing) {
    const NQFilename file = File(L"packed", Gzip("text"));
    {
        const ScopedImport diskFull(&__imp_WriteFile,
                                    [](HANDLE, const void*, DWORD, DWORD*, OVERLAPPED*) { return 0; });
        ASSERT_FALSE(NQGzipDecoder().DecodeFile(file.GetPath()));
    }
    EXPECT_EQ(ReadWholeFile(m_folder / L"packed"), Gzip("text"));
    EXPECT_FALSE(fs::exists(m_folder / L"packed.tmp"));
}

TEST_F(Loader, AFailedDownloadDeletesOnlyATargetThatItOpened) {
    const NQFilename target = File(L"target", "precious");
    EXPECT_FALSE(Download(m_server.AddressOf("/absent").c_str(), target));
    CCancelHelper cancelled;
    cancelled.SetCancelled(true);
    CFileLoader refusing;
    refusing.SetCancelHelper(cancelled);
    NQFilename refusedTarget = target;
    EXPECT_FALSE(refusing.DownloadToFile(File(L"source", "new"), refusedTarget));
    EXPECT_EQ(ReadWholeFile(m_folder / L"target"), "precious");

    EXPECT_FALSE(Download(Serve(kCutShort), target));
    EXPECT_FALSE(target.Exists());
}

TEST_F(Loader, ADownloadCanPickAFreeName) {
    NQFilename target = File(L"a.txt", "first");
    File(L"a (1).txt", "second");
    ASSERT_TRUE(
        m_loader.DownloadToFile(Serve(HttpServer::Reply("third")), target, CFileLoader::TargetMode::FreeNumberedName));
    EXPECT_EQ(target.GetPath(), PathText(m_folder / L"a (2).txt"));
    EXPECT_EQ(ReadWholeFile(m_folder / L"a (2).txt"), "third");
}

TEST_F(Loader, AShortWriteOrALateCancelFails) {
    const NQFilename address = Serve(HttpServer::Reply(Gzip("text"), kGzipHeader));
    const auto loads = [&](Writer& writer) {
        bool opened = false;
        return m_loader.Load(address, writer, {.file = File(L"target", Gzip("text"))}, opened);
    };
    Writer sound, lossy, cancelling;
    lossy.bytesToLose = 1;
    cancelling.onClose = [&] { m_loader.OnCancel(); };
    EXPECT_FALSE(loads(lossy));
    EXPECT_FALSE(loads(cancelling));
    EXPECT_TRUE(loads(sound));
}

TEST_F(Loader, CancellingFromAnotherThreadEndsABlockedRead) {
    CCancelHelper cancel;
    m_loader.SetCancelHelper(cancel);
    m_options.timeoutMs = 3'600'000;
    const NQFilename address = Serve(kCutShort, HttpServer::Then::Stall);
    std::thread canceller([&] {
        EXPECT_TRUE(WaitUntil([&] { return fs::exists(m_folder / L"target"); }));
        cancel.SetCancelled(true);
    });
    EXPECT_FALSE(Download(address, PathText(m_folder / L"target")));
    canceller.join();
    EXPECT_TRUE(fs::is_empty(m_folder.Path()));
    EXPECT_TRUE(cancel.IsCancelled());
}

TEST_F(Loader, ReportsProgressWhichMayCancelButNotStartASecondLoad) {
    const std::string content(2 << 20, 'x');
    const NQFilename file = File(L"large", content);
    m_options.progress = &m_sink;
    m_sink.onChunk = [&] {
        NQByteBuffer other;
        return m_loader.Load(file, other);
    };
    EXPECT_TRUE(Load(file) == content);
    EXPECT_THAT(m_sink.fractions, ElementsAre(0.5f, 1.0f));

    m_sink.onChunk = [] { return true; };
    EXPECT_TRUE(Load(file) == kFailed);
    EXPECT_EQ(m_sink.fractions.size(), 3u);
}

TEST_F(Loader, TheWaitMessageShowsTheProgressAndCanCancel) {
    ScriptedTools tools;
    const auto showsProgress = [](HWND window, LPARAM) -> BOOL {
        return !::FindWindowExW(window, nullptr, nullptr, L"Reading 'Local resource'  (1 MB of 2 MB)");
    };
    m_options.showWaitMessage = true;
    m_options.waitDelayMs = 0;
    m_options.progress = &m_sink;
    m_sink.onChunk = [&] {
        EXPECT_TRUE(PumpUntil([&] { return !::EnumThreadWindows(::GetCurrentThreadId(), showsProgress, 0); }));
        EXPECT_TRUE(tools.CancelWaitMessages());
        return false;
    };
    EXPECT_TRUE(Load(File(L"large", std::string(2 << 20, 'x'))) == kFailed);
    EXPECT_THAT(tools.WaitMessages(), ElementsAre(L"Working..."));
    EXPECT_FALSE(tools.CancelWaitMessages());
}

TEST(LoadProgress, IsThrottledAndNamesWhatIsKnown) {
    NQProgressThrottle throttle;
    for (const auto& [fraction, nowMs, sent] : {std::tuple{0.1f, 0, true},
                                                {0.5f, 500, false},
                                                {0.104f, 501, false},
                                                {0.5f, 501, true},
                                                {1.0f, 502, true},
                                                {1.0f, 9000, false}})
        EXPECT_EQ(throttle.ShouldSend(fraction, nowMs), sent) << fraction << " at " << nowMs;

    NQLoadOptions options;
    options.title = L"Package";
    EXPECT_EQ(FormatLoadProgress(options, true, 512, kEndlessLoad), L"Downloading 'Package'  (512 bytes)");
    options.titleReplacesVerb = true;
    EXPECT_EQ(FormatLoadProgress(options, true, 512, 1024), L"Package  (512 bytes of 1 KB)");
}

}  // namespace
