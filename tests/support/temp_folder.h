// A fresh folder for one test, removed again when it goes out of scope. Its name carries the process id
// and the running test's name, so concurrent runs (ctest -j, two builds at once) never share a folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace testsupport {

class TempFolder {
public:
    // "nuku_<tag>_<pid>_<suite>.<test>_<n>" in the system's temp folder (or under `parent` when given),
    // created empty.
    explicit TempFolder(const std::string& tag = "test", const std::filesystem::path& parent = {}) {
        static std::atomic<int> counter{0};
        std::string test = "none";
        if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
            test = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : test)
            if (c == '/') c = '_';  // parameterised names
        const std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path() : parent;
        m_Path = base / ("nuku_" + tag + "_" + std::to_string(::getpid()) + "_" + test + "_" +
                         std::to_string(counter++));
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }
    // The path with a trailing "/", the form the game's folder settings take.
    std::string WithSlash() const { return m_Path.string() + "/"; }

private:
    std::filesystem::path m_Path;
};

}  // namespace testsupport
