#pragma once

#include <cstdint>

#include "nq/geometry.h"
#include "nq/ui_manager.h"

// The words in which windows are spoken to.

class CGDIBuffer;
class CLayoutHelper;
class INQWndDeleteProbe;
class NQCompositeWnd;
class NQWndPtr;

enum class NQWndState : uint32_t {
    New = 0,
    Initializing = 1,
    Running = 2,
    Terminating = 3,
    Terminated = 4,
    Wrapper = 5,   // Stands in for a handle that is not the toolkit's.
    Attached = 6,  // Subclasses a handle that it did not create.
};

enum class NQScope : bool { Self, WithAncestors };
enum class NQExtent : bool { Any, NonEmpty };
enum class NQWhen : bool { Later, Now };
enum class NQChildren : bool { Without, With };

enum class NQMouseButton : uint32_t { None = 0, Left = 1, Middle = 2, Right = 3 };

// Why a window is hit-tested. For any purpose but Geometry it must be enabled and visible.
enum class NQHitPurpose : uint32_t { Geometry = 0, Lookup = 1, Move = 2, Press = 3 };

// In a size or a size request: no opinion.
constexpr int32_t kNoSize = -1;

// Stands for "wherever the cursor is", and is the point of a context menu that the keyboard asked for.
constexpr NQPoint kNoPoint{-1, -1};

struct NQSizeRequest {
    enum Wanted : uint32_t { kHeight = 2, kWidth = 4, kBoth = kHeight | kWidth };

    int32_t widthHint = kNoSize;
    int32_t heightHint = kNoSize;
    uint32_t wanted = kBoth;
};

// Flags of NQWnd::MoveWindow beside the SWP_ ones.
enum NQMoveFlags : uint32_t {
    kMoveToTop = 0x01000000,
    kMoveTopmost = 0x02000000,
    kMoveNotTopmost = 0x04000000,
    kMoveToBottom = 0x08000000,
    kMoveReserved = 0x40000000,
};

// The toolkit's own timers. Concrete windows use small numbers.
enum NQTimerId : uint32_t {
    kTimerMouseLeave = 5000,
    kTimerFade = 5001,
    kTimerReleaseBuffers = 5002,
    kTimerHoverDelay = 5003,
    kTimerHoverCheck = 5004,
    kTimerUpdate = 5007,
    kTimerFirstControl = 6000,  // A host runs the timers of its controls under these.
    kTimerLastControl = 6999,
};

enum NQPrivateMessage : uint32_t {
    kMessageFramework = 0x83E8,
    kMessagePrint = 0x8835,            // wParam points at an NQPaintRequest.
    kMessageIdentify = 0x8898,         // Answered with the address of the window object.
    kMessagePaintBackground = 0x8899,  // As kMessagePrint; a child asks for what lies beneath it.
};

constexpr wchar_t kControlWindowClass[] = L"Talvex Control Class";
constexpr wchar_t kMenuWindowClass[] = L"Talvex Menu Class";
constexpr wchar_t kPopupWindowClass[] = L"Talvex Popup Class";

// Kinds of window that the core treats specially without knowing their classes.
constexpr char kMenuWndKind[] = "NQMenuWnd";
constexpr char kTooltipWndKind[] = "NQTooltipWnd";

// A wheel handler receives the delta as the unsigned word that the message holds.
[[nodiscard]] constexpr int32_t NQSignedWheelDelta(int32_t delta) {
    return static_cast<int16_t>(delta);
}

[[nodiscard]] inline bool NQIsKeyDown(int32_t virtualKey) {
    return ::GetKeyState(virtualKey) < 0;
}
