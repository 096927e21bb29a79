#pragma once

// Where a paint's time goes, for a benchmark that asks. Without a watcher a step costs one read of a pointer.

// Told of each step of a paint as it begins and ends, on the painting thread. Steps nest: an equation that a component
// evaluates is a step within the component's.
class IPaintStepWatcher {
public:
    // The name lives as long as the step.
    virtual void OnStepBegin(const wchar_t* name) = 0;
    virtual void OnStepEnd() = 0;

protected:
    ~IPaintStepWatcher() = default;
};

inline constexpr wchar_t kEquationsStep[] = L"Equations";
inline constexpr wchar_t kCompositingStep[] = L"Compositing";
inline constexpr wchar_t kPresentingStep[] = L"Presenting";

// Null stops watching. Only while no paint runs.
void WatchPaintSteps(IPaintStepWatcher* watcher);

[[nodiscard]] IPaintStepWatcher* GetPaintStepWatcher();

// One step, from here to the end of the scope. A component's step is named as the component table names it.
class PaintStep {
public:
    explicit PaintStep(const wchar_t* name) : m_watcher(GetPaintStepWatcher()) {
        if (m_watcher) [[unlikely]]
            m_watcher->OnStepBegin(name);
    }
    PaintStep(const PaintStep&) = delete;
    PaintStep& operator=(const PaintStep&) = delete;
    ~PaintStep() {
        if (m_watcher) [[unlikely]]
            m_watcher->OnStepEnd();
    }

private:
    IPaintStepWatcher* m_watcher;
};
