// A player as one would write it in C: no classes and none of the project's interfaces, only tables of functions and
// offsets into records. It prints what is not as it should be.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "nq/win32.h"

// Passes the value together with its source text. A failed check is printed and counted but does
// not stop the run.
#define CHECK(condition) Check(condition, #condition)

namespace {

struct Visualization {
    // Stands for the module's table of virtual functions. Calls go by position, so the entries
    // must keep this order.
    const struct Table {
        void (*destroy)(Visualization*, uint32_t flags);
        HWND (*create)(Visualization*, HWND parent, uint32_t flags);
        bool (*queryFlag)(Visualization*);
        bool (*addMenuItems)(Visualization*, void* menu, uint32_t flags);
        bool (*onMenuCommand)(Visualization*, const void* record);
        BSTR (*getProperty)(Visualization*, const wchar_t* name);
        bool (*setProperty)(Visualization*, const wchar_t* name, const wchar_t* value);
    } * table;
};

// An object that the module calls. The slots that it must not use are null.
struct Object {
    void* const* table;
};

// The callbacks below write here and the drive functions read it. Nothing is reset between the two
// visualizations.
struct {
    int failures;
    int hostsMade, hostsFreed, waveforms, spectra;
    int dataObjectsMade, dataObjectsFreed, dataUpdates;
    uint32_t checkedId;
} g_seen;

// Large enough for the biggest record that the callbacks return, and left at zero. The unary plus
// in the lambdas turns the array into a pointer for the return type.
uint8_t g_zeros[3076];

void Check(bool holds, const char* condition) {
    if (!holds)
        std::printf("Failed: %s\n", condition);
    g_seen.failures += !holds;
}

// The unary plus converts a lambda to a plain function pointer, which is then stored untyped. This
// works only for lambdas without captures, so the callbacks keep their state in globals.
template <typename Function>
void* Slot(Function function) {
    return reinterpret_cast<void*>(+function);
}

// The place in the array decides which operation an entry answers. The comma expressions count the
// call and then yield the value to return, as in the second entry, which counts an update and
// returns 0.
void* const kDataObjectTable[8] = {
    Slot([](Object*, uint32_t flags) { g_seen.dataObjectsFreed += flags == 1; }),
    Slot([](Object*) { return ++g_seen.dataUpdates, 0; }),
    nullptr,
    Slot([](Object*) { return +g_zeros; }),
    Slot([](Object*, int) { return 0; }),
    Slot([](Object*) { return +g_zeros; }),
    Slot([](Object*, int) { return ::SysAllocString(L""); }),
    Slot([](Object*, const wchar_t* text) { return ::SysAllocString(text); }),
};
Object g_dataObject{kDataObjectTable};

BSTR GetHostValue(Object*, const wchar_t* name) {
    wchar_t value[32] = L"";
    if (std::wcscmp(name, L"Legacy Data Object") == 0) {
        ++g_seen.dataObjectsMade;
        // The object travels as the hexadecimal text of its address. Sixteen digits are enough for
        // 64 bits, so 32 characters leave ample room.
        std::swprintf(value, 32, L"%llX", reinterpret_cast<unsigned long long>(&g_dataObject));
    }
    return ::SysAllocString(value);
}

void* const kHostTable[6] = {
    Slot([](Object*, uint32_t flags) { g_seen.hostsFreed += flags == 1; }),
    Slot([](Object*) {}),
    Slot([](Object*) { return ++g_seen.waveforms, +g_zeros; }),
    Slot([](Object*) { return ++g_seen.spectra, +g_zeros; }),
    Slot(GetHostValue),
    Slot([](Object*) -> void* { return nullptr; }),
};
Object g_host{kHostTable};

// Counts the request and returns the one static host, so a repeated request shows in hostsMade and
// not in a different pointer.
void* const kFactoryTable[1] = {Slot([](Object*, Visualization*) { return ++g_seen.hostsMade, &g_host; })};
Object g_factory{kFactoryTable};

// Declares only the leading parameters that it reads; any further arguments from the caller are
// ignored, which works where the caller cleans up the arguments. Only a checked entry changes
// checkedId.
int AddMenuItem(Object*, uint32_t id, const wchar_t*, uint32_t flags) {
    if (flags & 8)
        g_seen.checkedId = id;
    return 0;
}

// The fifth entry answers a request for a submenu with the menu itself, so nested items are seen
// too. The entries not listed are null.
void* const kMenuTable[12] = {Slot(AddMenuItem), nullptr, nullptr, nullptr, Slot([](Object* menu) { return menu; })};
Object g_menu{kMenuTable};

bool HasProperty(Visualization* visualization, const wchar_t* name, const wchar_t* expected) {
    const BSTR value = visualization->table->getProperty(visualization, name);
    const bool equal = value && std::wcscmp(value, expected) == 0;
    ::SysFreeString(value);
    return equal;
}

// Keeps the message queue moving until the given counter reaches three or 25 seconds have passed.
// The final comparison decides, so a third call that arrives just at the deadline still counts.
bool DrawsUntilCounted(Visualization* visualization, HWND parent, const int* counter) {
    constexpr DWORD kPatienceMs = 25'000;
    const HWND child = visualization->table->create(visualization, parent, 0);
    CHECK(::GetParent(child) == parent);
    ::MoveWindow(child, 0, 0, 160, 120, TRUE);
    for (const DWORD start = ::GetTickCount(); *counter < 3 && ::GetTickCount() - start < kPatienceMs;) {
        MSG message;
        if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        else
            ::Sleep(1);
    }
    return *counter >= 3;
}

void Drive2D(Visualization* visualization, HWND parent) {
    CHECK(HasProperty(visualization, L"Display Name", L"Visualizations"));
    CHECK(!visualization->table->queryFlag(visualization));
    // No host may exist until the window is created, so this check cannot move below the next
    // line.
    CHECK(g_seen.hostsMade == 0);
    CHECK(DrawsUntilCounted(visualization, parent, &g_seen.dataUpdates));

    const uint32_t lowQuality = 1012;
    alignas(8) uint8_t record[2072] = {};
    // Puts the command id at byte 8 of an otherwise zero record; the buffer is aligned to 8 as a
    // real record with pointers would be.
    std::memcpy(record + 8, &lowQuality, sizeof(lowQuality));
    CHECK(visualization->table->onMenuCommand(visualization, record));
    CHECK(visualization->table->addMenuItems(visualization, &g_menu, 0));
    CHECK(g_seen.checkedId == lowQuality);

    // The flag 1 asks the object to free itself as well, so the pointer is dead from here on.
    visualization->table->destroy(visualization, 1);
    CHECK(g_seen.hostsMade == 1 && g_seen.hostsFreed == 1);
    CHECK(g_seen.dataObjectsFreed == g_seen.dataObjectsMade);
}

void Drive3D(Visualization* visualization, HWND parent) {
    CHECK(visualization->table->setProperty(visualization, L"Current Mode", L"Oscilloscope"));
    CHECK(HasProperty(visualization, L"Current Mode", L"Oscilloscope"));
    CHECK(DrawsUntilCounted(visualization, parent, &g_seen.spectra));
    // Holds over the whole run, as both counters start at zero and each frame should fetch the two
    // together.
    CHECK(g_seen.waveforms == g_seen.spectra);
    visualization->table->destroy(visualization, 1);
}

}  // namespace

int wmain() {
    const HMODULE module = ::LoadLibraryW(L"NQVis.dll");
    const auto find = [&](const char* name) { return reinterpret_cast<void*>(::GetProcAddress(module, name)); };
    const auto create = reinterpret_cast<Visualization* (*)(int32_t, Object*)>(find("CreateVisualization"));
    CHECK(reinterpret_cast<HRESULT (*)()>(find("DllRegisterServer"))() == 0);
    CHECK(!create(-1, &g_factory) && !create(3, &g_factory));

    const HWND parent = ::CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 160, 120,
                                        nullptr, nullptr, nullptr, nullptr);
    // The order matters: the checks on hostsMade hold only while no other visualization has asked
    // for a host.
    Drive2D(create(2, &g_factory), parent);
    Drive3D(create(1, &g_factory), parent);
    // Asks while the parent still lives, because destroying it would also remove a child window
    // that was left behind.
    CHECK(!::GetWindow(parent, GW_CHILD));
    ::DestroyWindow(parent);

    ::FreeLibrary(module);
    CHECK(!::GetModuleHandleW(L"NQVis.dll"));
    return g_seen.failures;
}
