#pragma once

#include "nq/win32.h"

// Security attributes that give the user of this process full access, and nobody else any.
class NQUserOnlySecurity {
public:
    NQUserOnlySecurity();
    NQUserOnlySecurity(const NQUserOnlySecurity&) = delete;
    NQUserOnlySecurity& operator=(const NQUserOnlySecurity&) = delete;

    // Null when they could not be made. Windows would take that for its default, which lets everyone read.
    [[nodiscard]] SECURITY_ATTRIBUTES* Get() { return m_attributes.lpSecurityDescriptor ? &m_attributes : nullptr; }

private:
    alignas(DWORD) BYTE m_acl[sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE] = {};
    SECURITY_DESCRIPTOR m_descriptor{};
    SECURITY_ATTRIBUTES m_attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
};
