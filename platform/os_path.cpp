// Executable path, folders and file replacement.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/os.h"
#include "platform/utf8.h"

namespace os {

// Wraps the system's path and folder calls so that failure comes back as an empty string or false,
// without a reason. The look-ups use stat, so they follow symbolic links and a dangling link
// counts as missing. MakeDirectories builds on MakeDirectory and IsDirectory, one level at a time.
std::string GetExePath() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return std::string(buffer, static_cast<size_t>(n));
}

std::string GetExeFolder() {
    const std::string path = GetExePath();
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    // "/run" has its only slash at 0, where the substr below would give an empty string instead of
    // the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string GetCurrentFolder() {
    std::vector<char> buffer(4096);
    for (int attempt = 0; attempt < 8; ++attempt) {  // a deeper folder than PATH_MAX still reads
        if (getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
        // ERANGE alone means the buffer was too small. It doubles from 4096 bytes, so the eighth
        // and last try has 524288.
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

bool ChangeCurrentFolder(const std::string& path) { return !path.empty() && chdir(path.c_str()) == 0; }

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

bool MakeDirectory(const std::string& path) {
    if (path.empty()) return false;
    if (mkdir(path.c_str(), 0755) == 0) return true;
    // EEXIST is also reported for a plain file of that name, which must not count as success.
    return errno == EEXIST && IsDirectory(path);
}

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    // Starting at 1 skips a leading slash: "/a/b/c/" makes "/a", then "/a/b", and the last call
    // makes "/a/b/c".
    for (size_t pos = 1; pos < trimmed.size(); ++pos) {
        if (trimmed[pos] == '/') {
            const std::string part = trimmed.substr(0, pos);
            if (!IsDirectory(part) && !MakeDirectory(part)) return false;
        }
    }
    return MakeDirectory(trimmed);
}

bool ReplaceFileByRename(const std::string& target, const std::string& replacement) {
    // rename would also succeed without a target, so its presence is required first.
    if (target.empty() || replacement.empty() || !PathExists(target) || !PathExists(replacement))
        return false;
    return std::rename(replacement.c_str(), target.c_str()) == 0;
}

std::string GetEnvironment(const char* name) {
    const char* value = getenv(name);
    // A std::string cannot be built from null; an unset variable therefore reads the same as an
    // empty one.
    return value ? value : "";
}

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const utf8::stDecoded decoded = utf8::Decode(text.data() + i, text.size() - i);
        out.push_back(static_cast<wchar_t>(decoded.CodePoint));  // U+FFFD for a bad stretch
        // The loop ends only if each decoded length is at least 1.
        i += static_cast<size_t>(decoded.Length);
    }
    return out;
}

}  // namespace os
