#pragma once

class CDXCore;

// White fog that thickens linearly with depth, from the eye to its end.
class CDXFog {
public:
    explicit CDXFog(CDXCore& core) : m_core(core) {}

    [[nodiscard]] bool IsEnabled() const { return m_enabled; }
    // Both reach the device at once, when they change anything.
    void Enable(bool enabled) { Set(enabled, m_end); }
    void Set(bool enabled, float end);

    void Apply() const;

private:
    CDXCore& m_core;
    bool m_enabled = false;
    float m_end = 1;
};
