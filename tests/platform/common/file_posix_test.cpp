// The kit's raw files: why an open gave no handle, in the three kinds the file system acts on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kit_file.h"
#include "platform/os_file.h"
#include "tests/support/opens_fail.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Missing is nothing there, also when no descriptor is left (the name is looked up without one); unusable is
// what no retry makes a file (a folder, a pipe, a link loop, a file past the limit), with its reason and no
// error number; failed is a file that stands there but would not open this time, with the system's error
// number and text.
TEST(RawFile, AnOpenThatGaveNoHandleSaysWhichKindAndWhy) {
    testsupport::TempFolder folder("rawfile");
    std::ofstream(folder / "file") << "bytes";
    std::ofstream(folder / "locked") << "bytes";
    fs::permissions(folder / "locked", fs::perms::none);
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder / "loop", folder / "loop");
    {
        std::ofstream(folder / "huge").put('x');
        fs::resize_file(folder / "huge", kMaxRawFileBytes + 1);  // sparse: no disk used
    }
    using eCause = testsupport::eOpenFailureCause;
    const struct {
        const char* name;
        eCause cause;
        eRawFileFailure kind;
        int number;
        std::string reason;
    } cases[] = {
        {"missing", eCause::None, eRawFileFailure::Missing, ENOENT, ""},
        {"file/below", eCause::None, eRawFileFailure::Missing, ENOENT, ""},
        {"missing", eCause::NoDescriptor, eRawFileFailure::Missing, ENOENT, ""},
        {"folder", eCause::None, eRawFileFailure::Unusable, 0, os::kNotAPlainFile},
        {"pipe", eCause::None, eRawFileFailure::Unusable, 0, os::kNotAPlainFile},
        {"pipe", eCause::NoDescriptor, eRawFileFailure::Unusable, 0, os::kNotAPlainFile},
        {"loop", eCause::None, eRawFileFailure::Unusable, 0, std::strerror(ELOOP)},
        {"huge", eCause::None, eRawFileFailure::Unusable, 0,
         "larger than " + std::to_string(kMaxRawFileBytes) + " bytes"},
        {"file", eCause::NoDescriptor, eRawFileFailure::Failed, EMFILE, std::strerror(EMFILE)},
        {"locked", eCause::NoPermission, eRawFileFailure::Failed, EACCES, std::strerror(EACCES)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.cause)));
        const std::string path = (folder / c.name).string();
        stRawFileFailure failure{eRawFileFailure::Failed, -1, "untouched"};
        RawFileHandle handle = nullptr;
        if (!testsupport::WhileOpensFail(c.cause, [&] { handle = OpenRawFile(path, 0, 1, 0, &failure); })) {
            testsupport::NoteCauseSkipped("no read permission");
            continue;
        }
        CloseRawFile(handle);
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(failure.Kind, c.kind);
        EXPECT_EQ(failure.ErrorNumber, c.number);
        EXPECT_EQ(failure.Reason, c.reason);
    }
    // A handle leaves the failure alone.
    stRawFileFailure failure{eRawFileFailure::Failed, EIO, "earlier"};
    RawFileHandle handle = OpenRawFile((folder / "file").string(), 0, 1, 0, &failure);
    EXPECT_NE(handle, nullptr);
    CloseRawFile(handle);
    EXPECT_EQ(failure.ErrorNumber, EIO);
}

}  // namespace
