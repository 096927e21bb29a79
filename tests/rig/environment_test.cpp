/*
 * Checks that the test machine can do what the other tests need: load a freshly built library,
 * show Direct3D output on the screen, and receive real keyboard and mouse input. Results are read
 * back from the windows or from captured pixels, with waiting where drawing takes time.
 */
#include <d3d9.h>
#include <gmock/gmock.h>

#include "base/com_ptr.h"
#include "base/unique_handle.h"
#include "support/capture.h"
#include "support/input.h"
#include "support/installation.h"
#include "support/pump.h"

namespace {

UniqueWindow ShowPopup(const wchar_t* className) {
    return UniqueWindow{
        ::CreateWindowW(className, L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr, nullptr, nullptr)};
}

TEST(Environment, LoadsADllBuiltHere) {
    // Declared before the module so that it is destroyed after it: the library is unloaded before
    // its folder goes away.
    const TemporaryInstallation installation;
    ASSERT_TRUE(std::filesystem::exists(installation / L"Portable.dat"));
    const UniqueModule module{::LoadLibraryW((installation / L"sample_dll.dll").c_str())};
    ASSERT_TRUE(module);
    EXPECT_EQ(FindExport<int(int)>(module.Get(), "CountDigits")(12345), 5);
}

TEST(Environment, ShowsDirect3DOutputInAChildWindow) {
    constexpr uint32_t kOrange = 0xFF8000;
    constexpr int kChildOffset = 20;
    constexpr int kChildWidth = 100;
    constexpr int kChildHeight = 80;
    const UniqueWindow frame = ShowPopup(L"STATIC");
    const HWND child = ::CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, kChildOffset, kChildOffset, kChildWidth,
                                       kChildHeight, frame.Get(), nullptr, nullptr, nullptr);

    // Comes before the Direct3D pointers because locals are destroyed in reverse order; their
    // release still runs code from this library.
    const UniqueModule library{::LoadLibraryW(L"d3d9.dll")};
    const auto create = FindExport<decltype(::Direct3DCreate9)>(library.Get(), "Direct3DCreate9");
    const auto direct3D = ComPtr<IDirect3D9>::Adopt(create(D3D_SDK_VERSION));
    ASSERT_TRUE(direct3D);
    // The back buffer size stays zero, which in windowed mode means the size of the child's client
    // area.
    D3DPRESENT_PARAMETERS parameters{};
    parameters.Windowed = TRUE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    ComPtr<IDirect3DDevice9> device;
    ASSERT_HRESULT_SUCCEEDED(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, child,
                                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, device.Put()));

    // Draws again on each attempt, as the first frames may not be on the screen yet. Success needs
    // exactly 100 * 80 = 8000 orange pixels, so a clipped or stretched picture fails.
    EXPECT_TRUE(PumpUntil([&] {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, kOrange, 1, 0);
        device->Present(nullptr, nullptr, nullptr, nullptr);
        return Capture::OfWindow(frame.Get()).Count(kOrange) == kChildWidth * kChildHeight;
    }));
}

TEST(Environment, DeliversRealInputAndCapturesItsResult) {
    const UniqueWindow edit = ShowPopup(L"EDIT");
    const POINT firstWord = ClientToScreenPoint(edit.Get(), {8, 8});
    const auto text = [&] {
        wchar_t buffer[32] = L"";
        ::GetWindowTextW(edit.Get(), buffer, std::size(buffer));
        return std::wstring(buffer);
    };

    ClickAt(firstWord);
    TypeText(L"One tw\u0151!");
    // Selects the exclamation mark, which the next key deletes; this also proves that a held
    // modifier works.
    TapKeys({VK_SHIFT, VK_LEFT});
    TapKey(VK_DELETE);
    EXPECT_EQ(text(), L"One tw\u0151");

    ClickAt(firstWord);
    ClickAt(firstWord);
    const LRESULT selection = ::SendMessageW(edit.Get(), EM_GETSEL, 0, 0);
    // Two single clicks at one spot must not merge into a double click, which would select the
    // word. Equal start and end mean that nothing is selected.
    EXPECT_EQ(LOWORD(selection), HIWORD(selection));
    DoubleClickAt(firstWord);
    TypeText(L"x");
    // The double click selects the first word, with or without the space behind it, so both
    // results are accepted.
    EXPECT_THAT(text(), testing::AnyOf(L"x tw\u0151", L"xtw\u0151"));

    Capture capture;
    // The assignment keeps the last picture for the steps below. More than one colour means that
    // the text has been painted.
    EXPECT_TRUE(PumpUntil([&] { return (capture = Capture::OfClientArea(edit.Get())).CountColors() > 1; }));
    capture.Save(L"rig_input");
    // Saving and loading must give back identical pixels.
    EXPECT_TRUE(Capture::OfFile(CaptureFolder() / L"rig_input.png") == capture);
}

}  // namespace
