// Operating-system stand-ins: waiting for a real process and for this one's other threads, INI integers,
// folders and text conversion.
#include "platform/os.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The clock is read before the child starts, so the measured span covers its whole life. The child
// sleeps 1000 ms; the bound of 990 ms leaves a little slack, while a wait that returned at once
// would measure far less.
TEST(ProcessWait, ReturnsNoEarlierThanTheChildEnds) {
    const auto start = std::chrono::steady_clock::now();
    const uint32_t child = os::StartProcess("/bin/sleep", {"1"});
    ASSERT_NE(child, 0u);
    EXPECT_TRUE(os::WaitForProcessExit(child));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(990));
}

TEST(ProcessWait, IdsThatCannotBeOpenedMeanNoWait) {
    EXPECT_FALSE(os::WaitForProcessExit(0));
    EXPECT_FALSE(os::WaitForProcessExit(0xFFFFFFFFu));         // beyond any process id
    EXPECT_FALSE(os::WaitForProcessExit(os::GetProcessId()));  // never wait for ourselves
}

// Threads of this process now, as the kernel lists them (the entries of /proc/self/task).
int ProcessThreads() {
    // The iterator skips "." and "..", so each entry is one thread, the calling one included: 1
    // means that no other thread is left.
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Bound of a wait for a thread that ends within a tenth of a second.
constexpr int kThreadGoneMs = 60000;

TEST(OnlyThread, AThreadThatEndsIsWaitedForUntilTheKernelHasLetItGo) {
    // No thread may be left over from earlier tests, or the exact counts of 2 and 1 below would
    // not hold.
    ASSERT_TRUE(os::WaitUntilOnlyThread(kThreadGoneMs).empty());
    // Detached, so no join can tell when it has ended. Its sleep keeps it listed while the next
    // line counts.
    std::thread([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }).detach();
    EXPECT_EQ(ProcessThreads(), 2);
    EXPECT_TRUE(os::WaitUntilOnlyThread(kThreadGoneMs).empty());
    EXPECT_EQ(ProcessThreads(), 1);
}

TEST(OnlyThread, AThreadThatStaysIsNamedOnceTheTimeIsUp) {
    std::mutex mutex;
    std::condition_variable wake;
    bool release = false;
    // Set after the thread has named itself, so a value other than 0 tells the test that the name
    // is in place too.
    std::atomic<long> id{0};
    std::thread stays([&] {
        pthread_setname_np(pthread_self(), "stays-on");
        id = static_cast<long>(syscall(SYS_gettid));
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return release; });
    });
    while (id == 0) std::this_thread::yield();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> left = os::WaitUntilOnlyThread(200);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    // Checks from here to the join must not be fatal ones: an ASSERT would return with the thread
    // still joinable, and destroying it then ends the process.
    EXPECT_EQ(left, std::vector<std::string>{"stays-on (" + std::to_string(id) + ")"});
    {
        const std::lock_guard lock(mutex);
        release = true;
    }
    wake.notify_one();
    stays.join();
}

TEST(ProcessStart, FailsForAMissingProgram) {
    EXPECT_EQ(os::StartProcess("/nonexistent/program", {}), 0u);
    EXPECT_EQ(os::StartProcess("", {}), 0u);
}

TEST(SharedLibrary, LoadsOnlyByAbsolutePath) {
    EXPECT_EQ(os::LoadSharedLibrary("TwitterPost.so"), nullptr);
    EXPECT_EQ(os::LoadSharedLibrary("./TwitterPost.so"), nullptr);
    EXPECT_EQ(os::LoadSharedLibrary("/nonexistent/TwitterPost.so"), nullptr);
    EXPECT_EQ(os::GetSharedLibrarySymbol(nullptr, "Initialize"), nullptr);
}

class IniFile : public ::testing::Test {
protected:
    void SetUp() override {
        path = (fs::temp_directory_path() / ("nuku_ini_" + std::to_string(os::GetProcessId()) + ".ini"))
                   .string();
        // The temporary stream closes at the end of the statement, so the whole file is written
        // before a test reads it. PADNO=9 under [OTHER] would show up if a lookup ignored
        // sections.
        std::ofstream(path) << "\xEF\xBB\xBF; key bindings\n[OTHER]\nPADNO=9\n[player1]\n  PadNo = 3 \n"
                               "KEY_UP=200junk\nKEY_DOWN=-5\nEMPTY=\nHUGE=99999999999\nNAME = some text \n";
    }
    void TearDown() override { std::remove(path.c_str()); }
    std::string path;
};

TEST_F(IniFile, ReadsIntegersLikeTheProfileReader) {
    EXPECT_EQ(os::ReadIniInt(path, "PLAYER1", "PADNO", -1), 3);     // names ignore case, blanks trimmed
    EXPECT_EQ(os::ReadIniInt(path, "PLAYER1", "KEY_UP", -1), 200);  // trailing characters ignored
    EXPECT_EQ(os::ReadIniInt(path, "PLAYER1", "KEY_DOWN", -1), -5);
    // A key that is there without a value gives 0, not the default; only a missing key, section or
    // file, or a number that does not fit, gives the default here.
    EXPECT_EQ(os::ReadIniInt(path, "PLAYER1", "EMPTY", -1), 0);  // no digits reads 0
    EXPECT_EQ(os::ReadIniInt(path, "PLAYER1", "HUGE", -1), -1);  // does not fit: the default
    EXPECT_EQ(os::ReadIniInt(path, "PLAYER1", "MISSING", 44), 44);
    EXPECT_EQ(os::ReadIniInt(path, "PLAYER2", "PADNO", 7), 7);
    EXPECT_EQ(os::ReadIniInt(path + ".none", "PLAYER1", "PADNO", 8), 8);
    EXPECT_EQ(os::ReadIniString(path, "PLAYER1", "NAME", ""), "some text");
}

TEST(Folders, MakeDirectoriesCreatesEveryMissingParent) {
    const fs::path root = fs::temp_directory_path() / ("nuku_dirs_" + std::to_string(os::GetProcessId()));
    const std::string deep = (root / "a" / "b" / "save").string() + "/";
    EXPECT_TRUE(os::MakeDirectories(deep));
    EXPECT_TRUE(os::IsDirectory(deep));
    EXPECT_TRUE(os::MakeDirectories(deep));  // already there
    fs::remove_all(root);
}

TEST(Folders, ReplacementByRenameNeedsBothFilesAndLeavesThemAloneOnFailure) {
    const fs::path root = fs::temp_directory_path() / ("nuku_replace_" + std::to_string(os::GetProcessId()));
    fs::create_directories(root);
    // Both names lie in one folder, as a rename cannot cross file systems.
    const std::string target = (root / "updater").string(), waiting = target + ".new";
    // A file that cannot be opened reads as an empty string, so the comparisons below fail instead
    // of throwing.
    auto read = [](const std::string& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::ofstream(waiting) << "new";
    EXPECT_FALSE(os::ReplaceFileByRename(target, waiting));  // no file to replace
    EXPECT_EQ(read(waiting), "new");
    EXPECT_FALSE(fs::exists(target));
    std::ofstream(target) << "old";
    EXPECT_TRUE(os::ReplaceFileByRename(target, waiting));
    EXPECT_EQ(read(target), "new");
    EXPECT_FALSE(fs::exists(waiting));
    EXPECT_FALSE(os::ReplaceFileByRename(target, waiting));  // nothing waits any more
    EXPECT_EQ(read(target), "new");
    fs::remove_all(root);
}

TEST(Folders, ExecutableFolderHoldsTheExecutable) {
    const std::string exe = os::GetExePath();
    const std::string folder = os::GetExeFolder();
    ASSERT_FALSE(folder.empty());
    // The folder comes without a final slash: for "/opt/game", 9 characters, the first 10 of the
    // executable's path must be "/opt/game/".
    EXPECT_EQ(exe.substr(0, folder.size() + 1), folder + "/");
}

TEST(Text, Utf8BecomesWideCharactersAndBadBytesAReplaced) {
    // E3 81 AC carries the bits 3, 01 and 2C: 0x3000 + 0x40 + 0x2C = 0x306C.
    EXPECT_EQ(os::Utf8ToWide("a\xE3\x81\xAC"), std::wstring(L"a\u306C"));
    // One element, not a surrogate pair, which needs the 32-bit wchar_t of Linux.
    EXPECT_EQ(os::Utf8ToWide("\xF0\x9F\x98\x80"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(os::Utf8ToWide("\xFF"
                             "b"),
              std::wstring(L"\uFFFDb"));
    // A sequence cut short after two of its three bytes gives one replacement character, not one
    // for each byte.
    EXPECT_EQ(os::Utf8ToWide("\xE3\x81"), std::wstring(L"\uFFFD"));
}

}  // namespace
