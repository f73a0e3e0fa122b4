// Opens that the permission bits refuse, also where the tests run as the superuser, who reads any file.
#pragma once

#include <sys/fsuid.h>
#include <sys/types.h>
#include <unistd.h>

namespace testsupport {

// While one lives, the opens of this thread are checked against the permission bits as an ordinary user's
// are: for the superuser, the thread's file-system user becomes "nobody" (65534), which takes away its
// power to read and search whatever it likes (on this thread only: setfsuid is per thread). Other users
// need nothing. Active() is false when the file-system user could not be changed (no right to); a test
// then skips its permission cases and says so. Make the files first: nobody may write nowhere.
class PermissionBitsHold {
public:
    PermissionBitsHold() {
        if (::geteuid() != 0) {
            m_Active = true;
            return;
        }
        m_Previous = static_cast<uid_t>(::setfsuid(kNobody));
        // setfsuid answers with the user it replaced: asked again, the new one, if it took.
        m_Changed = static_cast<uid_t>(::setfsuid(kNobody)) == kNobody;
        m_Active = m_Changed;
        if (!m_Changed) ::setfsuid(m_Previous);
    }
    ~PermissionBitsHold() {
        if (m_Changed) ::setfsuid(m_Previous);
    }
    PermissionBitsHold(const PermissionBitsHold&) = delete;
    PermissionBitsHold& operator=(const PermissionBitsHold&) = delete;

    bool Active() const { return m_Active; }

private:
    static constexpr uid_t kNobody = 65534;
    uid_t m_Previous = 0;
    bool m_Changed = false;
    bool m_Active = false;
};

}  // namespace testsupport
