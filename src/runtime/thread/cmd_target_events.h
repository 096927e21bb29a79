#pragma once

#include <cstdint>

class INQCmdTargetEvents {
public:
    // Has a command target run its queue. Any other event is a timer's id.
    static constexpr uint32_t kPumpCommandsEvent = 23000;

    virtual void OnEvent(uint32_t id) = 0;

protected:
    ~INQCmdTargetEvents() = default;
};
