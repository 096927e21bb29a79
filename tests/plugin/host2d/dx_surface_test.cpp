/*
 * Shows a picture of two pixels in a real window through CDXSurface and reads the screen to see
 * whether it arrived. To count DirectDraw calls and make some fail, the tests replace entries in
 * the function tables of the COM classes, reached through objects of their own. Present makes one
 * attempt, while Shows repeats it until the screen is right. An Intercept puts the original
 * function back when it ends, so its scope limits its effect.
 */
#include "plugin/host2d/dx_surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "support/application.h"
#include "support/capture.h"
#include "support/pump.h"

namespace {

// Counts the calls of one operation of a COM class, and lets some of them fail, for as long as it exists.
template <int Slot, typename... Arguments>
class Intercept {
public:
    // A COM object begins with a pointer to its function table, and Slot is the index of the
    // operation in it. The change reaches every object that uses the same table.
    explicit Intercept(void* object) : m_entry(*static_cast<Function**>(object) + Slot) {
        // Call is a plain function without an object, so it finds its Intercept through this
        // static. Each set of template arguments has its own, which allows several operations to
        // be watched at once, but one Intercept for each.
        s_active = this;
        m_original = Exchange(Call);
    }
    ~Intercept() { Exchange(m_original); }

    int calls = 0;
    int callsToLose = 0;

private:
    using Function = HRESULT (*)(void*, Arguments...);

    static HRESULT Call(void* object, Arguments... arguments) {
        ++s_active->calls;
        // A lost call is counted too but does not reach the original function. With callsToLose at
        // 1, the first call fails and the second goes through.
        if (s_active->callsToLose == 0)
            return s_active->m_original(object, arguments...);
        --s_active->callsToLose;
        return DDERR_SURFACELOST;
    }

    Function Exchange(Function function) {
        // The table may lie in read-only memory, so it is made writable for the exchange and then
        // given back the protection it had.
        DWORD protection = 0;
        ::VirtualProtect(m_entry, sizeof(Function), PAGE_READWRITE, &protection);
        const Function previous = std::exchange(*m_entry, function);
        ::VirtualProtect(m_entry, sizeof(Function), protection, &protection);
        return previous;
    }

    static inline Intercept* s_active = nullptr;
    Function* m_entry;
    Function m_original;
};

using InterceptCreateSurface = Intercept<6, void*, void*, void*>;
using InterceptBlt = Intercept<5, void*, void*, void*, DWORD, void*>;
using InterceptGetDC = Intercept<17, void*>;
using InterceptLock = Intercept<25, void*, void*, DWORD, void*>;
using InterceptRestore = Intercept<27>;

class DXSurface : public testing::Test {
protected:
    // The test's own objects share their function tables with those of CDXSurface.
    void SetUp() override {
        ASSERT_TRUE(NQLoadLibrary(m_library, L"ddraw.dll"));
        NQGetProcAddress<decltype(&DirectDrawCreate)>(m_library, L"DirectDrawCreate")(nullptr, m_directDraw.Put(),
                                                                                      nullptr);
        ASSERT_TRUE(m_directDraw);
        // Normal mode needs no window and leaves the display as it is.
        m_directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        DDSURFACEDESC description{};
        description.dwSize = sizeof(description);
        description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        description.dwWidth = description.dwHeight = 8;
        description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        ASSERT_EQ(m_directDraw->CreateSurface(&description, m_sample.Put(), nullptr), DD_OK);
        PumpMessages();
    }

    // Two pixels, the lower one first.
    static bool Present(CDXSurface& surface, uint32_t top = 0xFF0000) {
        const uint32_t pixels[] = {0x0000FF, top};
        BITMAPINFO description{};
        // One pixel wide, two high, 32 bits each. A positive height means that the rows run from
        // the bottom up.
        description.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        return surface.Present(pixels, description);
    }

    bool Shows(CDXSurface& surface, uint32_t top) {
        return PumpUntil([&] {
            // Presented anew on each try, so a single failed attempt does not decide the result.
            Present(surface, top);
            const Capture screen = Capture::OfWindow(m_window.Get());
            // The window is 200 by 100, so these points lie near opposite corners: the upper pixel
            // must reach the top left and the lower one the bottom right.
            return screen.At(2, 2) == top && screen.At(197, 97) == 0x0000FF;
        });
    }

    UniqueWindow m_window{
        ::CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE, 50, 60, 200, 100, nullptr, nullptr, nullptr, nullptr)};
    NQModuleHandle m_library;
    ComPtr<IDirectDraw> m_directDraw;
    ComPtr<IDirectDrawSurface> m_sample;
};

TEST_F(DXSurface, ReusesItsOffscreenSurfaceUntilTheWindowMoves) {
    CDXSurface surface(m_window.Get());
    // Counting starts after the constructor, so a surface made there is not included.
    InterceptCreateSurface created(m_directDraw.Get());
    EXPECT_TRUE(Shows(surface, 0xFF0000));
    EXPECT_TRUE(Shows(surface, 0x00FF00));
    EXPECT_EQ(created.calls, 1);

    ::MoveWindow(m_window.Get(), 300, 200, 200, 100, TRUE);
    EXPECT_TRUE(Shows(surface, 0xFFFF00));
    // The window kept its size and only moved, yet one more surface is expected.
    EXPECT_EQ(created.calls, 2);
}

TEST_F(DXSurface, RecoversFromLostSurfaces) {
    CDXSurface surface(m_window.Get());
    InterceptCreateSurface created(m_directDraw.Get());
    InterceptLock lock(m_sample.Get());
    InterceptBlt blt(m_sample.Get());
    InterceptRestore restored(m_sample.Get());

    // A lost lock is made good within the same call: Present still succeeds, after two calls of
    // Restore.
    lock.callsToLose = 1;
    EXPECT_TRUE(Present(surface));
    EXPECT_EQ(restored.calls, 2);

    // A lost Blt costs this frame. Present reports failure but has restored again, 2 + 2 = 4, and
    // the next frames show.
    blt.callsToLose = 1;
    EXPECT_FALSE(Present(surface));
    EXPECT_EQ(restored.calls, 4);
    EXPECT_TRUE(Shows(surface, 0x00FF00));
    EXPECT_EQ(created.calls, 2);
}

// A surface that cannot be locked is drawn on through its device context, with the same picture.
TEST_F(DXSurface, DrawsThroughTheDeviceContextWhenTheSurfaceCannotBeLocked) {
    CDXSurface surface(m_window.Get());
    InterceptLock lock(m_sample.Get());
    InterceptGetDC getDC(m_sample.Get());
    // More than the test can use up, so each Lock fails and the picture has to come by way of
    // GetDC.
    lock.callsToLose = INT_MAX;
    EXPECT_TRUE(Shows(surface, 0x00FF00));
    EXPECT_GT(getDC.calls, 0);
}

TEST_F(DXSurface, FailsWhenDirectDrawCannotBeSetUp) {
    // Set up before the surface object, so the first surface it asks for is refused, even if that
    // happens in its constructor.
    InterceptCreateSurface created(m_directDraw.Get());
    created.callsToLose = 1;
    CDXSurface surface(m_window.Get());
    EXPECT_FALSE(Present(surface));
}

}  // namespace
