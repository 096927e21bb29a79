#pragma once

#include <vector>

class INQDeleteProbe {
public:
    virtual void OnHostDeleted() = 0;

protected:
    ~INQDeleteProbe() = default;
};

// The base of an object that a handler may delete while one of the object's own calls is still on the stack.
class NQDeleteProbeHost {
public:
    NQDeleteProbeHost() = default;
    NQDeleteProbeHost(const NQDeleteProbeHost&) = delete;
    NQDeleteProbeHost& operator=(const NQDeleteProbeHost&) = delete;

    void Register(INQDeleteProbe& probe);
    void Unregister(INQDeleteProbe& probe);

protected:
    ~NQDeleteProbeHost();

private:
    std::vector<INQDeleteProbe*> m_probes;
};

// Stands on the stack around a call that may delete the host.
class NQDeleteProbe final : public INQDeleteProbe {
public:
    explicit NQDeleteProbe(NQDeleteProbeHost* host);
    NQDeleteProbe(const NQDeleteProbe&) = delete;
    NQDeleteProbe& operator=(const NQDeleteProbe&) = delete;
    ~NQDeleteProbe();

    [[nodiscard]] bool IsDeleted() const { return m_host == nullptr; }

private:
    void OnHostDeleted() override { m_host = nullptr; }

    NQDeleteProbeHost* m_host;
};
