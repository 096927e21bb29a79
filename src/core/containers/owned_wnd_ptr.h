#pragma once

#include <memory>

struct NQWndDeleter {
    template <class Window>
    void operator()(Window* window) const {
        window->Destroy();  // First, while the whole object is still there to handle its termination.
        delete window;
    }
};

// Owns a window that its holder created and must tear down.
template <class Window>
using NQOwnedWndPtr = std::unique_ptr<Window, NQWndDeleter>;
