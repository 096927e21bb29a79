#include "runtime/ipc/pipe_security.h"

#include "base/unique_handle.h"

NQUserOnlySecurity::NQUserOnlySecurity() {
    struct {
        TOKEN_USER user;
        BYTE sidStorage[SECURITY_MAX_SID_SIZE];
    } owner;
    DWORD size = 0;
    UniqueHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Put()) ||
        !::GetTokenInformation(token.Get(), TokenUser, &owner, sizeof(owner), &size))
        return;

    auto* acl = reinterpret_cast<ACL*>(m_acl);
    if (::InitializeAcl(acl, sizeof(m_acl), ACL_REVISION) &&
        ::AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, owner.user.User.Sid) &&
        ::InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) &&
        ::SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl, FALSE))
        m_attributes.lpSecurityDescriptor = &m_descriptor;
}
