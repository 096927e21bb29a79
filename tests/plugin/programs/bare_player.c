/* A player written in C. It knows none of the project's headers, only tables of functions and offsets into records,
   as any player that hosts the module must. It prints what is not as it should be. */

#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

/* The condition is evaluated exactly once and the run goes on after a failure, so calls with side
   effects may stand inside it. Its source text becomes the message. */
#define CHECK(condition) Check(condition, #condition)

enum { kFreeObject = 1, kMenuChecked = 8, kLowQualityCommand = 1012 };
/* The record is treated as plain bytes: only its total size and the place of the command id within
   it matter here. */
enum { kMenuRecordSize = 2072, kMenuRecordIdOffset = 8, kVisDataSize = 3076, kTrackInfoSize = 552 };

typedef struct Visualization Visualization;

/* The module's functions are found by their position in this table, so neither the order nor the
   number of slots before an entry may change. The object itself is passed as the explicit first
   argument. */
struct VisualizationTable {
    void (*destroy)(Visualization*, uint32_t flags);
    HWND (*create)(Visualization*, HWND parent, uint32_t flags);
    bool (*queryFlag)(Visualization*);
    bool (*addMenuItems)(Visualization*, void* menu, uint32_t flags);
    bool (*onMenuCommand)(Visualization*, const void* record);
    BSTR (*getProperty)(Visualization*, const wchar_t* name);
    bool (*setProperty)(Visualization*, const wchar_t* name, const wchar_t* value);
};

struct Visualization {
    const struct VisualizationTable* table;
};

/* Each object that the module calls is a pointer to its table. */
typedef struct Object {
    const void* table;
} Object;

struct DataObjectTable {
    void (*destroy)(Object*, uint32_t flags);
    int32_t (*update)(Object*);
    /* Holds the third position so that getVisData stays in the fourth. The table below leaves it
       null. */
    void* unused;
    const uint8_t* (*getVisData)(Object*);
    int32_t (*getValue)(Object*, int32_t which);
    const uint8_t* (*getTrackInfo)(Object*);
    BSTR (*getString)(Object*, int32_t which);
    BSTR (*expandText)(Object*, const wchar_t* text);
};

struct HostTable {
    void (*destroy)(Object*, uint32_t flags);
    void (*update)(Object*);
    const uint8_t* (*getWaveform)(Object*);
    const uint8_t* (*getSpectrum)(Object*);
    BSTR (*getValue)(Object*, const wchar_t* name);
    void* (*getImage)(Object*);
};

struct FactoryTable {
    Object* (*createHost)(Object*, Visualization* asking);
};

/* Only the two operations that a visualization uses to add its entries; a call of any other slot would crash. */
struct MenuTable {
    int32_t (*addItem)(Object*, uint32_t id, const wchar_t* text, uint32_t flags, int64_t userValue,
                       const wchar_t* secondText);
    /* The untyped entries only keep addSubMenu in the fifth slot; with the seven at the end the
       table has twelve. */
    void* addItemByPath;
    void* addSeparator;
    void* addLabel;
    Object* (*addSubMenu)(Object*, const wchar_t* text, uint32_t id, bool choosable, int64_t userValue,
                          const wchar_t* secondText);
    void* rest[7];
};

/* Shared by all the callbacks and never reset, so the counts run on from one visualization to the
   next. The checks in the drive functions rely on that. */
static struct {
    int failures;
    int hostsMade, hostsFreed, waveforms, spectra;
    int dataObjectsMade, dataObjectsFreed, dataUpdates;
    uint32_t checkedId;
} g_seen;

/* One block of silence serves as waveform, spectrum, display data and track information, so it
   takes the larger of the two record sizes: 3076 rather than 552 bytes. */
static const uint8_t g_zeros[kVisDataSize > kTrackInfoSize ? kVisDataSize : kTrackInfoSize];

static void Check(bool holds, const char* condition) {
    if (!holds)
        printf("Failed: %s\n", condition);
    g_seen.failures += !holds;
}

/* The object is static, so there is nothing to release. Only a call with exactly the freeing flag
   is counted, which lets a wrong flag show up as a missing release. */
static void FreeDataObject(Object* object, uint32_t flags) {
    (void)object;
    g_seen.dataObjectsFreed += flags == kFreeObject;
}
static int32_t UpdateDataObject(Object* object) {
    (void)object;
    ++g_seen.dataUpdates;
    return 0;
}
static const uint8_t* GetZeros(Object* object) {
    (void)object;
    return g_zeros;
}
static int32_t GetNoValue(Object* object, int32_t which) {
    (void)object, (void)which;
    return 0;
}
/* Allocates a new string for each call, so that no two receivers ever hold the same one. */
static BSTR GetNoString(Object* object, int32_t which) {
    (void)object, (void)which;
    return SysAllocString(L"");
}
static BSTR ExpandNothing(Object* object, const wchar_t* text) {
    (void)object;
    return SysAllocString(text);
}

static const struct DataObjectTable kDataObjectTable = {
    FreeDataObject, UpdateDataObject, NULL, GetZeros, GetNoValue, GetZeros, GetNoString, ExpandNothing,
};
static Object g_dataObject = {&kDataObjectTable};

static void FreeHost(Object* host, uint32_t flags) {
    (void)host;
    g_seen.hostsFreed += flags == kFreeObject;
}
static void UpdateHost(Object* host) {
    (void)host;
}
static const uint8_t* GetWaveform(Object* host) {
    (void)host;
    ++g_seen.waveforms;
    return g_zeros;
}
static const uint8_t* GetSpectrum(Object* host) {
    (void)host;
    ++g_seen.spectra;
    return g_zeros;
}
/* Hands over the data object as text: its address in hexadecimal without a prefix, so an object at
   0x1400A0 would be answered as "1400A0". Any other name gets an empty string. Each such answer
   counts as one object made, although it is the same static one, and must be matched by one
   release. */
static BSTR GetHostValue(Object* host, const wchar_t* name) {
    wchar_t value[32] = L"";
    (void)host;
    if (wcscmp(name, L"Legacy Data Object") == 0) {
        ++g_seen.dataObjectsMade;
        swprintf(value, 32, L"%llX", (unsigned long long)(uintptr_t)&g_dataObject);
    }
    return SysAllocString(value);
}
static void* GetNoImage(Object* host) {
    (void)host;
    return NULL;
}

static const struct HostTable kHostTable = {FreeHost, UpdateHost, GetWaveform, GetSpectrum, GetHostValue, GetNoImage};
static Object g_host = {&kHostTable};

/* Gives out the same static host each time; the counter is what reveals a second request. */
static Object* CreateHost(Object* factory, Visualization* asking) {
    (void)factory, (void)asking;
    ++g_seen.hostsMade;
    return &g_host;
}

static const struct FactoryTable kFactoryTable = {CreateHost};
static Object g_factory = {&kFactoryTable};

/* Remembers the id of the last entry that was added with a check mark. Entries without one leave
   it untouched. */
static int32_t AddMenuItem(Object* menu, uint32_t id, const wchar_t* text, uint32_t flags, int64_t userValue,
                           const wchar_t* secondText) {
    (void)menu, (void)text, (void)userValue, (void)secondText;
    if (flags & kMenuChecked)
        g_seen.checkedId = id;
    return 0;
}
/* Returns the same menu, so entries of a submenu reach AddMenuItem as well and a check mark is
   noticed at any depth. */
static Object* AddSubMenu(Object* menu, const wchar_t* text, uint32_t id, bool choosable, int64_t userValue,
                          const wchar_t* secondText) {
    (void)text, (void)id, (void)choosable, (void)userValue, (void)secondText;
    return menu;
}

static const struct MenuTable kMenuTable = {.addItem = AddMenuItem, .addSubMenu = AddSubMenu};
static Object g_menu = {&kMenuTable};

/* The returned string belongs to the caller and is freed here after the comparison. A null answer
   counts as unequal, and SysFreeString accepts null. */
static bool HasProperty(Visualization* visualization, const wchar_t* name, const wchar_t* expected) {
    const BSTR value = visualization->table->getProperty(visualization, name);
    const bool equal = value && wcscmp(value, expected) == 0;
    SysFreeString(value);
    return equal;
}

/* Creates the visualization's window inside the parent, gives it a size and dispatches messages
   until the module has called back three times. The counter is raised by the callbacks in g_seen
   while this loop runs. */
static bool DrawsUntilCounted(Visualization* visualization, HWND parent, const int* counter) {
    const DWORD patienceMs = 25000;
    const HWND child = visualization->table->create(visualization, parent, 0);
    CHECK(GetParent(child) == parent);
    MoveWindow(child, 0, 0, 160, 120, TRUE);
    /* Subtracting unsigned tick counts gives the right elapsed time even when the counter wraps
       around. After 25 seconds the loop gives up instead of hanging. */
    for (const DWORD start = GetTickCount(); *counter < 3 && GetTickCount() - start < patienceMs;) {
        MSG message;
        if (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        else
            Sleep(1);
    }
    return *counter >= 3;
}

static void Drive2D(Visualization* visualization, HWND parent) {
    _Alignas(8) uint8_t record[kMenuRecordSize] = {0};
    const uint32_t lowQuality = kLowQualityCommand;

    CHECK(HasProperty(visualization, L"Display Name", L"Visualizations"));
    CHECK(!visualization->table->queryFlag(visualization));
    /* Has to come before the window is created: asking for a name or a flag must not yet make a
       host. */
    CHECK(g_seen.hostsMade == 0);
    CHECK(DrawsUntilCounted(visualization, parent, &g_seen.dataUpdates));

    /* Writes 1012 at byte 8, where the module looks for the chosen command. memcpy avoids reading
       the byte array through a pointer of another type. */
    memcpy(record + kMenuRecordIdOffset, &lowQuality, sizeof(lowQuality));
    CHECK(visualization->table->onMenuCommand(visualization, record));
    CHECK(visualization->table->addMenuItems(visualization, &g_menu, 0));
    /* The command was carried out first, so the menu built afterwards must show its entry as the
       checked one. */
    CHECK(g_seen.checkedId == lowQuality);

    visualization->table->destroy(visualization, kFreeObject);
    /* Destroying the visualization must release its host exactly once, and each data object that
       was handed out as well. */
    CHECK(g_seen.hostsMade == 1 && g_seen.hostsFreed == 1);
    CHECK(g_seen.dataObjectsFreed == g_seen.dataObjectsMade);
}

static void Drive3D(Visualization* visualization, HWND parent) {
    /* The mode is set before any window exists and must still be reported back. */
    CHECK(visualization->table->setProperty(visualization, L"Current Mode", L"Oscilloscope"));
    CHECK(HasProperty(visualization, L"Current Mode", L"Oscilloscope"));
    CHECK(DrawsUntilCounted(visualization, parent, &g_seen.spectra));
    /* Each drawn frame is expected to fetch both kinds of data, so the two counts stay equal. */
    CHECK(g_seen.waveforms == g_seen.spectra);
    visualization->table->destroy(visualization, kFreeObject);
}

int wmain(void) {
    typedef Visualization* (*CreateVisualization)(int32_t index, Object * factory);
    typedef HRESULT (*Register)(void);
    const HMODULE module = LoadLibraryW(L"NQVis.dll");
    const CreateVisualization create = (CreateVisualization)(void*)GetProcAddress(module, "CreateVisualization");
    const Register registerServer = (Register)(void*)GetProcAddress(module, "DllRegisterServer");
    HWND parent;

    CHECK(registerServer() == 0);
    /* Valid indexes are 0 to 2; the values just outside on either side must give null. */
    CHECK(!create(-1, &g_factory) && !create(3, &g_factory));

    parent =
        CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 160, 120, NULL, NULL, NULL, NULL);
    /* This one must run first, because it expects no host before its own window and exactly one
       after it, while the counters are never reset. */
    Drive2D(create(2, &g_factory), parent);
    Drive3D(create(1, &g_factory), parent);
    /* Checked before the parent is destroyed, since that would take any leftover child window with
       it and hide the leak. */
    CHECK(!GetWindow(parent, GW_CHILD));
    DestroyWindow(parent);

    FreeLibrary(module);
    /* The module is gone only if nothing still holds a reference to it after the single
       FreeLibrary. */
    CHECK(!GetModuleHandleW(L"NQVis.dll"));
    /* The number of failures is the exit code, so zero means that every check held. */
    return g_seen.failures;
}
