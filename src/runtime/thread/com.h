#pragma once

#include <cstdint>

// Undoes the calling thread's initialisation of COM, if that succeeded.
class NQComInitScope {
public:
    enum class Mode : uint32_t { None = 0, Com = 1, Ole = 2 };

    explicit NQComInitScope(Mode mode);
    NQComInitScope(const NQComInitScope&) = delete;
    NQComInitScope& operator=(const NQComInitScope&) = delete;
    ~NQComInitScope();

private:
    Mode m_mode = Mode::None;
};

// Delivers the calls that wait at COM's hidden windows, and no other window's messages.
void DrainOleMainThreadMessages();
