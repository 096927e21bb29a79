#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "base/unique_handle.h"

// Work that any thread posts and one thread runs, in order.
class TaskQueue {
public:
    using Task = std::function<void()>;

    void Post(Task task);

    // Signalled while tasks are waiting.
    [[nodiscard]] HANDLE GetEvent() const { return m_hasTasks.Get(); }
    // Runs the first waiting task, if there is one.
    void RunNext();

private:
    std::mutex m_lock;
    std::deque<Task> m_tasks;
    UniqueHandle m_hasTasks{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};
