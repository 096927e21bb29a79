// player.exe: plays music and hosts one of the module's visualizations.

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/unique_handle.h"
#include "common/this_module.h"
#include "nq/ui_manager.h"
#include "player/app/options.h"
#include "player/app/player_window.h"
#include "player/app/screenshot.h"
#include "player/audio/wav_file.h"
#include "player/music/demo_tracks.h"
#include "player/plugin/host_factory.h"

namespace {

constexpr int kBadOptionStatus = 2;

// The text is an argument and not the format, so percent signs in a file name print as they are.
// The flush sends the line out at once even when the stream is a pipe, which would otherwise be
// buffered.
void PrintLine(std::FILE* stream, std::wstring_view text) {
    std::fprintf(stream, "%s\n", ToUtf8(text).c_str());
    std::fflush(stream);
}

int Fail(const std::wstring& reason, int status = EXIT_FAILURE) {
    PrintLine(stderr, L"player: " + reason);
    return status;
}

// UTF-8 with plain line feeds, which suits both a console and a pipe into Linux tools.
void PrepareOutput() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
}

// A file that cannot be played is passed over, with a line that says why. Empty when no file can be played.
std::vector<Track> LoadTracks(const std::vector<std::wstring>& files) {
    if (files.empty())
        return MakeDemoTracks(ThisModuleFolder());
    LoadedTracks loaded = LoadWavTracks(files);
    for (const std::wstring& error : loaded.errors)
        PrintLine(stderr, L"player: " + error);
    // A member of a local is not moved by a plain return, so without the move the tracks would be
    // copied.
    return std::move(loaded.tracks);
}

// A name given as an option is returned unchecked; PrintModes and Play report it if it cannot be
// created. The remembered name is checked here, because its visualization may no longer be
// registered, and then the default takes its place.
std::wstring ChooseVisualization(const Options& options, const InstalledModules& modules) {
    if (options.visualization)
        return *options.visualization;
    const std::wstring last = GetLastVisualization(modules.Tools());
    const auto registered = modules.ListVisualizations();
    const bool isRegistered = std::ranges::count(registered, last, &InstalledModules::Visualization::name) > 0;
    return isRegistered ? last : kDefaultVisualization;
}

int FailAsUnregistered(const std::wstring& name) {
    return Fail(L"The visualization \"" + name + L"\" is not registered.");
}

int PrintModes(const InstalledModules& modules, const std::wstring& name) {
    const NQOwned<INQVisualization> visualization = modules.CreateVisualization(name, nullptr);
    if (!visualization)
        return FailAsUnregistered(name);
    for (const std::wstring& mode : ListModes(*visualization))
        PrintLine(stdout, mode);
    return EXIT_SUCCESS;
}

// Until the window is closed, by the user or after that many seconds, or no track can be played any more.
void RunMessageLoop(INQTools& tools, HWND window, std::optional<double> seconds, const Playback& playback) {
    // Not a window timer, which a visualization that is always waiting to paint would keep from firing.
    const WAITORTIMERCALLBACK close = [](void* target, BOOLEAN) {
        ::PostMessageW(static_cast<HWND>(target), WM_CLOSE, 0, 0);
    };
    UniqueQueueTimer timer;
    // 2.5 seconds become 2500 ms, and the period of 0 makes the timer fire once. Its callback runs
    // on a thread of the timer queue, so it posts the message and leaves the closing to the
    // window's own thread.
    if (seconds)
        ::CreateTimerQueueTimer(timer.Put(), nullptr, close, window, static_cast<DWORD>(*seconds * 1000), 0, 0);

    INQMessagePump* pump = tools.GetUIManager(NQCreate::IfMissing)->GetMessagePump();
    MSG message;
    // CanPlay is asked again before each message, so when the last playable track fails while a
    // message is handled, the loop ends without waiting for another.
    while (playback.CanPlay() && pump->PumpOne(&message)) {
    }
}

int Play(const Options& options, const InstalledModules& modules, const std::wstring& name, std::vector<Track> tracks) {
    // A track that cannot be played at its turn is passed over as at the start.
    Playback playback(std::move(tracks), [](const std::wstring& error) { PrintLine(stderr, L"player: " + error); });
    // The factory and the window refer to the playback, and the window to the factory. Declared in
    // this order, they are destroyed in reverse, each before what it uses.
    HostFactory hostFactory(playback, modules.ImagesIfAny());
    PlayerWindow window(modules, playback, hostFactory, options.size);
    if (!window.Show(name))
        return FailAsUnregistered(name);
    // The mode and the commands act on the visualization that Show has put up, so they come after
    // it. Commands go out in the order given, and the first that is refused ends the run.
    if (options.mode && !window.SetMode(*options.mode))
        return Fail(L"\"" + name + L"\" has no mode \"" + *options.mode + L"\"; --list-modes lists them.");
    for (const uint32_t id : options.commands) {
        if (!window.SendCommand(id))
            return Fail(L"\"" + name + L"\" has no menu command " + std::to_wstring(id) + L".");
    }

    RunMessageLoop(modules.Tools(), window.Handle(), options.seconds, playback);
    if (!playback.CanPlay())
        return EXIT_FAILURE;

    // Images() is reached only when HasImages() holds; without images the request fails with the
    // same message as a failed write.
    if (options.screenshotFile &&
        !(modules.HasImages() && SaveScreenshot(window.Handle(), modules.Images(), *options.screenshotFile)))
        return Fail(L"\"" + *options.screenshotFile + L"\" cannot be written.");
    if (options.seconds) {
        const FrameCounter& frames = hostFactory.Frames();
        std::printf("longest time between frames: %.0f ms, after the first second %.0f ms\n",
                    frames.LongestInterval() * 1000, frames.LongestSettledInterval() * 1000);
        std::printf("from the first frame: %.1f frames per second\n", frames.AverageRate());
        // A rate of zero means there is nothing to report after the first second, so the line is
        // left out.
        if (frames.SettledRate() > 0)
            std::printf("after its first second: %.1f frames per second\n", frames.SettledRate());
    }
    return EXIT_SUCCESS;
}

int Run(const Options& options) {
    std::wstring error;
    InstalledModules modules;
    if (!modules.Load(error))
        return Fail(error);
    const std::wstring name = ChooseVisualization(options, modules);
    if (options.listModes)
        return PrintModes(modules, name);

    // Comes after the listing of modes, which needs no tracks and so neither opens files nor
    // renders the demo songs.
    std::vector<Track> tracks = LoadTracks(options.files);
    // No message is needed for an empty list, since LoadTracks has already printed a line for each
    // file it passed over.
    return tracks.empty() ? EXIT_FAILURE : Play(options, modules, name, std::move(tracks));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    PrepareOutput();
    std::wstring error;
    const std::optional<Options> options = ParseOptions(std::span<const wchar_t* const>(argv, argc).subspan(1), error);
    if (!options)
        return Fail(error, kBadOptionStatus);
    if (options->help) {
        PrintLine(stdout, DescribeOptions());
        return EXIT_SUCCESS;
    }

    ::SetProcessDPIAware();
    // S_FALSE, for a thread that was already initialized, counts as success too and also needs its
    // matching OleUninitialize.
    const bool hasCom = SUCCEEDED(::OleInitialize(nullptr));
    // The modules, the window and the playback are locals below Run, so they are gone before OLE
    // is shut down.
    const int status = Run(*options);
    if (hasCom)
        ::OleUninitialize();
    return status;
}
