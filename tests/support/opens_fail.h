// Opens that fail this time for a file that stands there: every descriptor taken, or the permission bits in
// force (DescriptorsUsedUp, PermissionBitsHold).
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "tests/support/descriptors_used_up.h"
#include "tests/support/permission_bits_hold.h"

namespace testsupport {

// What makes a file that stands there fail to open this time.
enum class eOpenFailureCause {
    None,          // nothing: the open as it is
    NoDescriptor,  // every descriptor of the process taken (EMFILE)
    NoPermission,  // the permission bits in force on this thread (EACCES where they are cleared)
};

// Runs `body` while opens fail for `cause`. False, with nothing run, where the cause cannot be brought about
// (a superuser without the right to change its file system user): the caller skips the case with
// NoteCauseSkipped.
template <typename Body>
bool WhileOpensFail(eOpenFailureCause cause, Body&& body) {
    switch (cause) {
        case eOpenFailureCause::None:
            break;
        case eOpenFailureCause::NoDescriptor: {
            DescriptorsUsedUp used;
            EXPECT_EQ(used.Errno(), EMFILE);
            body();
            return true;
        }
        case eOpenFailureCause::NoPermission: {
            PermissionBitsHold hold;
            if (!hold.Active()) return false;
            body();
            return true;
        }
    }
    body();
    return true;
}

// The note of a case WhileOpensFail could not run.
inline void NoteCauseSkipped(const char* what) {
    std::printf("note: %s skipped: this superuser cannot take on another file system user\n", what);
}

}  // namespace testsupport
