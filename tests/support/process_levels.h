#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

// What this process holds and must give back, measured before and after a piece of work to show that it leaks
// nothing. Everything is counted for this process alone. It holds nothing on the heap, so that keeping one does not
// change the next.
struct ProcessLevels {
    static constexpr size_t kMostHeaps = 16;
    static constexpr size_t kModuleNameLength = 32;

    // The live `new` blocks of a loaded binary of the checked build.
    struct Heap {
        std::array<wchar_t, kModuleNameLength> module{};
        size_t blocks = 0;

        [[nodiscard]] std::wstring_view Module() const { return module.data(); }
        bool operator==(const Heap&) const = default;
    };

    std::array<Heap, kMostHeaps> heaps{};  // This program's first, then in the order in which the modules loaded.
    // What the modules unloaded since the program started left undeleted, each in all its loads.
    std::array<Heap, kMostHeaps> leftBehind{};
    size_t handles = 0;
    // All but regions. Wine's cache of device contexts keeps regions with the contexts that it holds, empty ones and
    // ones of the size of windows long gone, and how many depends on which windows painted last. The module makes
    // regions only for windows' shapes, and the window that takes one deletes it, which the count of windows covers.
    size_t gdiObjects = 0;
    size_t threads = 0;
    // Top-level, child and message-only.
    size_t windows = 0;
    // Those whose names begin with the product's, registered by this program or any module.
    size_t windowClasses = 0;
    // Started by this process and still running.
    size_t childProcesses = 0;
    // Open in the engines of the browser processes, which are no children of this one, so the engines are asked. Blank
    // pages and the engine's own are not counted: an engine opens its own at its start, and a browser ends a while
    // after its last page, so they come and go with the browser rather than with the module's windows.
    size_t browserPages = 0;

    // Zero when no such module is loaded.
    [[nodiscard]] size_t HeapBlocks(std::wstring_view module) const;
    // Zero when no such module was unloaded.
    [[nodiscard]] size_t BlocksLeftBehind(std::wstring_view module) const;

    bool operator==(const ProcessLevels&) const = default;
};

[[nodiscard]] ProcessLevels MeasureProcessLevels();

// Whether `now` is back at `before`. What unloaded modules left behind is not compared, and fewer child processes
// than before count as back.
[[nodiscard]] bool IsAtLevel(const ProcessLevels& now, const ProcessLevels& before);

std::ostream& operator<<(std::ostream& stream, const ProcessLevels& levels);
