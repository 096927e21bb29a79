#pragma once

#include <string>

#include "support/loopback_listener.h"

// A server on this machine that takes every connection and never answers.
class SilentServer {
public:
    [[nodiscard]] std::wstring AddressOf(const wchar_t* path) const { return m_listener.AddressOf(path); }

private:
    LoopbackListener m_listener;
};
