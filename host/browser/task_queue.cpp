#include "browser/task_queue.h"

void TaskQueue::Post(Task task) {
    const std::lock_guard lock(m_lock);
    m_tasks.push_back(std::move(task));
    ::SetEvent(m_hasTasks.Get());
}

void TaskQueue::RunNext() {
    std::unique_lock lock(m_lock);
    if (m_tasks.empty())
        return;
    const Task task = std::move(m_tasks.front());
    m_tasks.pop_front();
    if (m_tasks.empty())
        ::ResetEvent(m_hasTasks.Get());
    lock.unlock();
    task();
}
