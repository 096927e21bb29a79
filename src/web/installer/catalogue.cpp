#include <algorithm>

#include "runtime/app/tools.h"
#include "web/installer/dependency_installer.h"

namespace {

constexpr wchar_t kTarXz[] = L".tar.xz";
constexpr wchar_t kZip[] = L".zip";

struct Twin {
    int32_t number;
    int32_t number64;
};

constexpr Twin kTwins[] = {{5, 6}, {7, 10}, {8, 11}, {9, 12}, {15, 16}, {19, 20}, {21, 22}, {24, 25}, {26, 27}};

struct Package {
    int32_t number;
    const wchar_t* name;  // Empty for a tool of the system's.
    const wchar_t* displayName;
    const wchar_t* version;
    const wchar_t* proofFile;
    const wchar_t* extension;
};

constexpr Package kUnknownPackage{-1, L"", L"", L"", L"", kZip};

constexpr Package kPackages[] = {
    {0, L"nf-cadmium", L"Netflix Cadmium Player", L"9", L"cadmium-playercore.js", kTarXz},
    {1, L"mp3_encoder", L"MP3 Encoder", L"2", L"lame.exe", kZip},
    {2, L"mp3_encoder", L"MP3 Encoder", L"2", L"gogo.exe", kZip},
    {3, L"mpc_encoder", L"MPC Encoder", L"1", L"mpcenc.exe", kZip},
    {4, L"ogg_encoder", L"OGG Encoder", L"2", L"oggenc2.exe", kZip},
    {6, L"chromium64", L"Chromium", L"20", L"libcef.dll", kTarXz},
    {10, L"lav64", L"LAV Splitter", L"75", L"LAVSplitter.ax", kTarXz},
    {11, L"lav64", L"LAV Audio Decoder", L"75", L"LAVAudio.ax", kTarXz},
    {12, L"lav64", L"LAV Video Decoder", L"75", L"LAVVideo.ax", kTarXz},
    {13, L"madvr", L"madVR Video Renderer", L"40", L"madVR64.ax", kTarXz},
    {14, L"madvr_profiles", L"madVR Profiles", L"2", L"medium.bin", kZip},
    {16, L"avcodec64", L"AVCodec", L"26", L"avcodec-nq-62.dll", kTarXz},
    {17, L"hb2xml", L"hb2xml", L"3", L"hb2xml.dat", kZip},
    {18, L"aac_encoder", L"AAC External Encoder", L"3", L"qaac.exe", kZip},
    {20, L"libbluray64", L"libbluray", L"11", L"libbluray-2.dll", kTarXz},
    {22, L"java64", L"Java", L"2", L"bin\\server\\jvm.dll", kTarXz},
    {23, L"youtube-dl", L"YouTube Downloader", L"12", L"yt-dlp.exe", kTarXz},
    {25, L"libass64", L"LibASS", L"4", L"libass-9.dll", kTarXz},
    {27, L"libplacebo64", L"libplacebo renderer", L"21", L"libplacebo-358.dll", kTarXz},
    {28, L"mac_mp3_encoder", L"MP3 Encoder", L"3", L"lame", kZip},
    {29, L"mac_avcodec", L"AVCodec", L"23", L"libavcodec-nq.62.dylib", kTarXz},
    {30, L"mac_youtube-dl", L"YouTube Downloader", L"10", L"yt-dlp", kTarXz},
    {31, L"mac_libass", L"LibASS", L"4", L"libass.9.dylib", kTarXz},
    {32, L"mac_libplacebo", L"libplacebo renderer", L"19", L"libplacebo.358.dylib", kTarXz},
    {33, L"linux_mp3_encoder", L"MP3 Encoder", L"1", L"lame", kZip},
    {34, L"", L"", L"", L"oggenc", kZip},
    {35, L"", L"", L"", L"mpcenc", kZip},
    {36, L"linux_avcodec", L"AVCodec", L"18", L"libavcodec-nq.so.62", kTarXz},
    {37, L"linux_avcodec64", L"AVCodec", L"18", L"libavcodec-nq.so.62", kTarXz},
    {38, L"linux_mp3_encoder64", L"MP3 Encoder", L"1", L"lame", kZip},
    {39, L"linux_mp3_encoder_arm", L"MP3 Encoder", L"1", L"lame", kZip},
    {40, L"linux_avcodec_arm", L"AVCodec", L"18", L"libavcodec-nq.so.62", kTarXz},
    {41, L"linux_chromium", L"Chromium", L"11", L"libcef.so", kTarXz},
    {42, L"linux_chromium64", L"Chromium", L"11", L"libcef.so", kTarXz},
    {43, L"linux_chromium_arm", L"Chromium", L"11", L"libcef.so", kTarXz},
    {44, L"linux_chromium_arm64", L"Chromium", L"11", L"libcef.so", kTarXz},
    {45, L"linux_mp3_encoder_arm64", L"MP3 Encoder", L"1", L"lame", kZip},
    {46, L"linux_avcodec_arm64", L"AVCodec", L"18", L"libavcodec-nq.so.62", kTarXz},
    {47, L"linux_youtube-dl", L"YouTube Downloader", L"10", L"yt-dlp", kTarXz},
    {48, L"linux_libass", L"LibASS", L"3", L"libass.so.9", kTarXz},
    {49, L"linux_libass64", L"LibASS", L"3", L"libass.so.9", kTarXz},
    {50, L"linux_libass_arm", L"LibASS", L"3", L"libass.so.9", kTarXz},
    {51, L"linux_libass_arm64", L"LibASS", L"3", L"libass.so.9", kTarXz},
    {52, L"linux_libplacebo", L"libplacebo renderer", L"18", L"libplacebo.so.358", kTarXz},
    {53, L"linux_libplacebo64", L"libplacebo renderer", L"18", L"libplacebo.so.358", kTarXz},
    {54, L"linux_libplacebo_arm", L"libplacebo renderer", L"18", L"libplacebo.so.358", kTarXz},
    {55, L"linux_libplacebo_arm64", L"libplacebo renderer", L"18", L"libplacebo.so.358", kTarXz},
    {56, L"mac_ogg_encoder", L"OGG Encoder", L"1", L"oggenc", kZip},
    {57, L"mac_aac_encoder", L"", L"1", L"", kZip},
    {58, L"", L"", L"", L"fdkaac", kZip},
};

const Package& FindPackage(int32_t number) {
    const auto* package = std::ranges::find(kPackages, DependencyInstaller::GetPlatformId(number), &Package::number);
    return package != std::end(kPackages) ? *package : kUnknownPackage;
}

}  // namespace

int32_t DependencyInstaller::GetPlatformId(int32_t number) {
    const auto* twin = std::ranges::find(kTwins, number, &Twin::number);
    return twin != std::end(kTwins) ? twin->number64 : number;
}

NQString DependencyInstaller::GetPackageName(int32_t number) {
    return FindPackage(number).name;
}

NQString DependencyInstaller::GetDisplayName(int32_t number, Naming naming) {
    return naming == Naming::Translated ? TranslateText(FindPackage(number).displayName) : GetPackageName(number);
}

NQString DependencyInstaller::GetRequiredVersion(int32_t number) {
    return FindPackage(number).version;
}

NQString DependencyInstaller::GetCheckFilename(int32_t number) {
    return FindPackage(number).proofFile;
}

NQString DependencyInstaller::GetArchiveExtension(int32_t number) {
    return FindPackage(number).extension;
}

bool DependencyInstaller::IsSystemTool(int32_t number) {
    return GetPackageName(number).IsEmpty() && !GetCheckFilename(number).IsEmpty();
}
