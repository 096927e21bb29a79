#include "runtime/thread/delete_probe.h"

#include "runtime/app/statics.h"

NQDeleteProbeHost::~NQDeleteProbeHost() {
    NQCriticalSectionLock lock(NQDeleteProbeRegistryLock);
    for (INQDeleteProbe* probe : m_probes)
        probe->OnHostDeleted();
}

void NQDeleteProbeHost::Register(INQDeleteProbe& probe) {
    NQCriticalSectionLock lock(NQDeleteProbeRegistryLock);
    m_probes.push_back(&probe);
}

void NQDeleteProbeHost::Unregister(INQDeleteProbe& probe) {
    NQCriticalSectionLock lock(NQDeleteProbeRegistryLock);
    std::erase(m_probes, &probe);
}

NQDeleteProbe::NQDeleteProbe(NQDeleteProbeHost* host) : m_host(host) {
    m_host->Register(*this);
}

NQDeleteProbe::~NQDeleteProbe() {
    if (m_host)
        m_host->Unregister(*this);
}
