/*
 * Runs the dependency installer against packages from a local server and checks what it returns,
 * leaves on disk, records in the settings and shows to the user. The download cases share a
 * fixture that starts with empty settings and removes the plugins folder afterwards. A case offers
 * a package, puts older files in the target folder where they matter, and then asks for the
 * installed filename, which is the call that sets off the download. An empty filename means
 * failure.
 */
#include <future>

#include "runtime/app/folders.h"
#include "runtime/app/settings.h"
#include "runtime/app/tools.h"
#include "runtime/thread/timer.h"
#include "support/application.h"
#include "support/installation.h"
#include "support/pump.h"
#include "support/scripted_tools.h"
#include "support/served_package.h"
#include "web/installer/dependency_installer.h"
#include "web/installer/download_thread.h"
#include "web/installer/named_lock_holder.h"
#include "web/installer/sha256.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Installer : public testing::Test {
protected:
    Installer() { m_tools.ClearSettings(); }
    // The body runs before the members are destroyed, so m_plugins can still be used here.
    ~Installer() override { std::filesystem::remove_all(m_plugins); }

    static std::wstring Install(int32_t number = DependencyInstaller::kChromium) {
        return DependencyInstaller::GetInstalledFilename(number).GetString();
    }
    // The value name joins the package name and its required version, so it has to change when the
    // catalogue asks for a version other than 20. Without a record the result is empty.
    static std::wstring ReadRecord() {
        return OpenSettingsKey(L"Dependencies\\chromium64").GetString(L"chromium64_v20").GetString();
    }

    // Must stay the first member: the paths below are worked out while the scripted tools are
    // already in place.
    ScriptedTools m_tools;
    const std::wstring m_plugins = (GetAppDataFolder() + L"Plugins\\").GetString();
    const std::wstring m_folder = m_plugins + L"chromium64\\";
};

}  // namespace

// The comparison is case-sensitive, so upper-case digits without separators are part of what is
// checked.
TEST(Sha256, MatchesThePublishedExample) {
    const std::vector<uint8_t> abc{'a', 'b', 'c'};
    EXPECT_STREQ(ComputeSha256(abc), L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
}

TEST(Catalogue, AnswersForTheTwinAndKnowsTheSystemsTools) {
    using enum DependencyInstaller::Naming;
    // Each row joins five answers with bars: package name, translated name, required version,
    // proof file and archive extension. Number 59 has nothing but the extension, which shows that
    // unknown parts come back empty.
    const std::pair<int32_t, const wchar_t*> cases[] = {
        {5, L"chromium64|Chromium|20|libcef.dll|.tar.xz"},
        {8, L"lav64|LAV Audio Decoder|75|LAVAudio.ax|.tar.xz"},
        {21, L"java64|Java|2|bin\\server\\jvm.dll|.tar.xz"},
        {57, L"mac_aac_encoder||1||.zip"},
        {59, L"||||.zip"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_STREQ(DependencyInstaller::GetDisplayName(number, Package) + L"|" +
                         DependencyInstaller::GetDisplayName(number, Translated) + L"|" +
                         DependencyInstaller::GetRequiredVersion(number) + L"|" +
                         DependencyInstaller::GetCheckFilename(number) + L"|" +
                         DependencyInstaller::GetArchiveExtension(number),
                     expected);
    }
    // These come back as bare tool names without a folder, and no package is served for them.
    for (const auto& [number, tool] : {std::pair{34, L"oggenc"}, {35, L"mpcenc"}, {58, L"fdkaac"}})
        EXPECT_STREQ(DependencyInstaller::GetInstalledFilename(number), tool);
}

TEST_F(Installer, DownloadsAPackageOnceAndAgainWhenItsProofFileIsGone) {
    const ServedPackage package(*GetToolsInterface(), ServedPackage::kChromium, {{"libcef.dll", "engine"}});
    // A leftover from an earlier version, which must be gone after the installation because the
    // folder is replaced as a whole.
    WriteWholeFile(m_folder + L"old\\file", "stale");

    EXPECT_EQ(Install(), m_folder + L"libcef.dll");
    EXPECT_EQ(ReadWholeFile(m_folder + L"libcef.dll"), "engine");
    EXPECT_FALSE(std::filesystem::exists(m_folder + L"old"));
    EXPECT_EQ(ReadRecord(), m_folder);
    EXPECT_THAT(m_tools.WaitMessages(), ElementsAre(L"Adding required components... Chromium"));

    // The record and the proof file are both there now, so the count of downloads stays at 1.
    EXPECT_EQ(Install(), m_folder + L"libcef.dll");
    EXPECT_EQ(package.CountDownloads(), 1u);
    // The record still names the folder, but it does not count without the proof file, and the
    // count rises to 2.
    std::filesystem::remove(m_folder + L"libcef.dll");
    EXPECT_EQ(Install(), m_folder + L"libcef.dll");
    EXPECT_EQ(package.CountDownloads(), 2u);
}

TEST_F(Installer, TouchesNothingWhenTheDigestIsWrongOrUnknown) {
    const ServedPackage package(*GetToolsInterface(), ServedPackage::kChromium, {{"libcef.dll", "engine"}});
    // This file has to survive both rounds, so the old folder may be cleared only after the digest
    // has been accepted.
    WriteWholeFile(m_folder + L"old", "kept");
    for (const std::wstring& digest : {std::wstring(64, L'0'), std::wstring()}) {
        package.SetDigest(digest.c_str());
        EXPECT_EQ(Install(), L"");
        EXPECT_EQ(ReadWholeFile(m_folder + L"old"), "kept");
        EXPECT_FALSE(std::filesystem::exists(m_folder + L"libcef.dll"));
    }
    EXPECT_TRUE(m_tools.HasLogged(L"Downloading package failed"));
}

TEST_F(Installer, APackageWithoutItsProofFileIsNotRecorded) {
    // The archive itself is in order and only libcef.dll is missing from it, so the failure comes
    // after the download, at the unpacking step.
    const ServedPackage package(*GetToolsInterface(), ServedPackage::kChromium, {{"readme", "no engine"}});
    EXPECT_EQ(Install(), L"");
    EXPECT_EQ(ReadRecord(), L"");
    EXPECT_TRUE(m_tools.HasLogged(L"Unpacking files failed"));
}

TEST_F(Installer, TheUserCanCancelAStalledDownloadDuringWhichTheLockIsHeld) {
    ServedPackage package(*GetToolsInterface(), ServedPackage::kChromium, {});
    package.Stall();
    // Tries once without waiting, and the temporary holder gives the lock back at the end of the
    // expression. It is run on another thread because the calling thread is the one inside the
    // installer.
    const auto canTakeLock = [] { return NQNamedLockHolder(L"Talvex DS Filter Downloading Lock", 0).IsHeld(); };
    const WhileDownloading cancel(package, [&] {
        // The lock has to be tried before the cancelling, which ends the download and with it the
        // time during which the lock is held.
        EXPECT_FALSE(std::async(std::launch::async, canTakeLock).get());
        EXPECT_TRUE(m_tools.CancelWaitMessages());
    });

    NQTimer timer;
    EXPECT_EQ(Install(), L"");
    EXPECT_LT(timer.ElapsedMilliseconds(), 15000) << "the read must not run into its time-out";
    EXPECT_TRUE(std::async(std::launch::async, canTakeLock).get());
}

TEST_F(Installer, AnUpdateFromAWorkerThreadShowsNothingAndKeepsTheUsersFiles) {
    const ServedPackage package(*GetToolsInterface(), L"madvr_v40.tar.xz",
                                {{"madVR64.ax", "new"}, {"settings.bin", "shipped"}});
    const std::wstring folder = m_plugins + L"madvr\\";
    // One file that the package also ships, one that it does not ship but that belongs to the
    // user, and one that is merely outdated.
    for (const wchar_t* name : {L"settings.bin", L"screen.3dlut", L"old.dll"})
        WriteWholeFile(folder + name, "mine");

    EXPECT_EQ(std::async(std::launch::async, Install, DependencyInstaller::kMadVr).get(), folder + L"madVR64.ax");
    EXPECT_THAT(m_tools.WaitMessages(), IsEmpty());
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadWholeFile(entry);
    // The shipped settings.bin does not replace the user's, screen.3dlut stays, and old.dll is
    // gone. The map sorts the names, so the order of the directory listing does not matter.
    EXPECT_EQ(files, (ServedPackage::Files{{"madVR64.ax", "new"}, {"screen.3dlut", "mine"}, {"settings.bin", "mine"}}));
}

TEST_F(Installer, ADownloadWithoutABufferGoesToTheTargetFile) {
    HttpServer server;
    const TemporaryFolder folder;
    const std::wstring address = server.Serve("/a", HttpServer::Reply("bytes"));
    EXPECT_TRUE(DependencyDownloadThread().Download(address.c_str(), (folder / L"a").c_str(), nullptr, L"Wait"));
    EXPECT_EQ(ReadWholeFile(folder / L"a"), "bytes");
}
