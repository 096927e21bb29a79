#include "nq/reader.h"

#include <gmock/gmock.h>

#include <future>

#include "base/bstr.h"
#include "reader/resource_name.h"
#include "support/http_server.h"
#include "support/installation.h"
#include "support/pump.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Reader : public testing::Test {
protected:
    [[nodiscard]] NQOwned<INQGenericReader> Create(const std::wstring& name) const {
        const auto create = FindExport<std::remove_pointer_t<NQReaderEntry>>(m_module.Get(), "CreateGenericReaderDLL");
        return NQOwned<INQGenericReader>(create(name.c_str()));
    }

    static std::string Read(INQGenericReader& reader, int32_t count) {
        std::string bytes(count, '\0');
        bytes.resize(reader.Read(bytes.data(), count));
        return bytes;
    }

    static std::wstring Info(INQGenericReader& reader, const wchar_t* name) {
        return std::wstring(UniqueBstr(reader.GetInfo(name)).View());
    }

    UniqueModule m_module{::LoadLibraryW(kReaderModuleName)};
    HttpServer m_server;
};

TEST(ResourceName, EveryFormLeadsToItsFile) {
    const std::wstring longName(300, L'x');
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:/Music/100%20.wav", L"C:\\Music\\100%20.wav"},
        {L"file:///C:/My%20Music/%C3%A9%2", L"C:\\My Music\\\u00E9%2"},
        {L"FILE://localhost/C:/a", L"C:\\a"},
        {L"file://C:\\a", L"C:\\a"},
        {L"(install drive):\\a", L"E:\\a"},
        {L"<XMLFN version=\"1.0\"><Item Name=\"Filename\">C:\\A&amp;B&#33;</Item><Item Name=\"X\">2</Item></XMLFN>",
         L"C:\\A&B!"},
        {L"<XMLFN version=\"1.0\"></XMLFN>", L""},
        {L"C:\\" + longName, L"\\\\?\\C:\\" + longName},
        {L"\\\\server\\" + longName, L"\\\\?\\UNC\\server\\" + longName},
    };
    for (const auto& [text, path] : cases) {
        const ResourceName name = ParseResourceName(text, L"E:");
        EXPECT_EQ(name.kind, ResourceName::Kind::LocalFile) << text;
        EXPECT_EQ(name.location, path);
    }
}

TEST_F(Reader, WritesAndReadsALocalFile) {
    const TemporaryFolder folder;
    const auto file = Create(folder / L"file.txt");
    EXPECT_FALSE(file->Open());
    ASSERT_TRUE(file->OpenTarget());
    EXPECT_EQ(file->Write("0123456789", 10), 10);
    file->Close();

    ASSERT_TRUE(file->Open());
    EXPECT_EQ(file->GetSize(), 10);
    EXPECT_TRUE(file->Seek(2));
    EXPECT_EQ(Read(*file, 3), "234");
    EXPECT_FALSE(file->IsComplete());
    EXPECT_EQ(Read(*file, 100), "56789");
    EXPECT_TRUE(file->IsComplete());
    EXPECT_FALSE(Create(folder.Path())->Open());
}

TEST_F(Reader, FollowsARedirectionAndFillsEveryRead) {
    const std::string body = std::string(200'000, 'a') + "the end";
    const std::wstring target = m_server.Serve("/file?x=1", HttpServer::Reply(body, "Content-Encoding: gzip\r\n"));
    const auto reader = Create(m_server.Serve("/moved", HttpServer::Reply("", "Location: /file?x=1\r\n", 302)));
    ASSERT_TRUE(reader->Open());
    EXPECT_EQ(reader->GetSize(), std::ssize(body));
    EXPECT_EQ(Info(*reader, kReaderInfoLocation), target);
    EXPECT_EQ(Info(*reader, kReaderInfoContentEncoding), L"gzip");
    EXPECT_NE(Info(*reader, kReaderInfoAllHeaders).find(L"Content-Length: 200007\r\n"), std::wstring::npos);

    EXPECT_TRUE(reader->Seek(50'000));
    EXPECT_EQ(Read(*reader, 150'000).size(), 150'000);
    EXPECT_FALSE(reader->IsComplete());
    EXPECT_EQ(Read(*reader, 100), "the end");
    EXPECT_TRUE(reader->IsComplete());
}

TEST_F(Reader, SendsVerbHeadersAndBody) {
    const std::wstring address = m_server.Serve("/", HttpServer::Reply(""));
    const auto post = Create(address);
    post->SetRequestInfo(L"OTHER|x|INFO_HEADERS|Accept-Encoding: gzip\nX-Two: 2");
    post->SetRequestBody("a=1", 3);
    ASSERT_TRUE(post->Open());
    const auto head = Create(address);
    head->SetOption(kReaderOptionVerb, L"HEAD");
    ASSERT_TRUE(head->Open());

    EXPECT_THAT(m_server.Requests(),
                ElementsAre(AllOf(StartsWith("POST / "), HasSubstr("\r\nAccept-Encoding: gzip\r\n"),
                                  HasSubstr("\r\nX-Two: 2\r\n"), testing::EndsWith("\r\n\r\na=1")),
                            StartsWith("HEAD / ")));
}

TEST_F(Reader, FailsToOpenButStillGivesTheStatus) {
    const auto missing = Create(m_server.AddressOf("/missing"));
    EXPECT_FALSE(missing->Open());
    EXPECT_EQ(Info(*missing, kReaderInfoStatusCode), L"404");

    const auto silent = Create(m_server.Serve("/silent", "", HttpServer::Then::Stall));
    silent->SetTimeout(100);
    EXPECT_FALSE(silent->Open());
    EXPECT_FALSE(Create(L"ftp://127.0.0.1/")->Open());
}

TEST_F(Reader, IsCompleteOnlyWhenTheWholeBodyCame) {
    const auto unsized = Create(m_server.Serve("/unsized", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nall"));
    ASSERT_TRUE(unsized->Open());
    EXPECT_EQ(unsized->GetSize(), INQGenericReader::kUnknownSize);
    EXPECT_EQ(Read(*unsized, 100), "all");
    EXPECT_TRUE(unsized->IsComplete());

    const auto cut = Create(m_server.Serve("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf"));
    ASSERT_TRUE(cut->Open());
    EXPECT_LT(Read(*cut, 100).size(), 10);
    EXPECT_FALSE(cut->IsComplete());
}

TEST_F(Reader, CloseFromAnotherThreadWakesABlockedRead) {
    const auto reader =
        Create(m_server.Serve("/slow", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf", HttpServer::Then::Stall));
    reader->SetTimeout(60'000);
    ASSERT_TRUE(reader->Open());
    auto read = std::async(std::launch::async, [&] { return Read(*reader, 10); });
    ASSERT_EQ(read.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    reader->Close();
    EXPECT_EQ(read.wait_for(kPatience), std::future_status::ready);
    EXPECT_FALSE(reader->IsComplete());
}

}  // namespace
