#pragma once

#include "base/unique_handle.h"

// An unnamed event that starts clear and stays set until it is reset.
[[nodiscard]] inline UniqueHandle CreateManualResetEvent() {
    return UniqueHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

[[nodiscard]] inline bool IsSignalled(HANDLE object) {
    return ::WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
}
