// Operating-system stand-ins: executable path, folders, processes, the standard output and error, the
// optional share library and INI integers. Paths are UTF-8 with "/" separators. Nothing here touches the
// window or the kit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os_file.h"

namespace os {

// Full path of the running executable; "" when it cannot be read.
std::string GetExePath();
// The executable's folder without a trailing "/"; "" when the path cannot be read.
std::string GetExeFolder();
// The process's current folder (no trailing "/" except for "/" itself), "" on failure. The one
// current-folder pair of the game: the kit and the file layer use it too.
std::string GetCurrentFolder();
// Makes path the current folder; false on failure (and for "").
bool ChangeCurrentFolder(const std::string& path);
// Creates one folder (its parent must exist); true when it exists afterwards.
bool MakeDirectory(const std::string& path);
// Creates a folder and every missing parent; true when it exists afterwards.
bool MakeDirectories(const std::string& path);
bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
// Replaces `target` by `replacement` with one rename (both must be in the same folder); false on failure,
// and then both files stay as they were.
bool ReplaceFileByRename(const std::string& target, const std::string& replacement);

uint32_t GetProcessId();
// The memory of this process resident in RAM now, in bytes; 0 when it cannot be read.
uint64_t GetResidentMemoryBytes();
// The processor time the calling thread has used, in nanoseconds; 0 when it cannot be read. A system call,
// some hundred times dearer than a read of the monotonic clock.
int64_t GetThreadCpuNanoseconds();
// Blocks until the process `pid` has ended. A process that cannot be opened (gone, never existed, not
// ours to see, out of range, or this process itself) means no wait. True when it waited.
bool WaitForProcessExit(uint32_t pid);
// Starts `path` with `args` (argv[1] on; no shell is involved) and does not wait for it. Each name in
// `markEnv` is set to "1" in the new process's environment. The new process's id, or 0 on failure.
uint32_t StartProcess(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& markEnv = {});
// Ends the process at once with `code`, without running static destructors twice.
[[noreturn]] void ExitProcess(int code);
// An environment variable's value, "" when unset.
std::string GetEnvironment(const char* name);

// Once at the start of the process, before anything is written: a write to a pipe or a socket whose reader
// has gone then fails (EPIPE), as any failed write does, instead of ending the process with SIGPIPE; and a
// standard stream (input, output or error) that the process was started without is opened on /dev/null, so
// that no file the game opens later takes its number and receives what the game writes there. The
// processes the game starts get SIGPIPE's default action back (StartProcess).
void FailWritesToClosedOutputs();

// Every line of the game's own for its standard output or error goes through these two: `text` whole (a line
// with its line end), written in pieces of at most PIPE_BUF bytes, each once the stream has room for it, and
// again after a signal or a short write. A stream that is full (its reader behind) is waited for, a bounded
// time: at most kStandardStreamWriteWaitNs in one call, and kStandardStreamFrameWaitNs in one frame
// (StartStandardStreamFrame) for every call of every thread together; what it has not taken by then is
// dropped. A stream whose wait ran out with nothing taken is not waited for again until it takes text again:
// a reader that keeps up gets every byte, one that has stopped costs the game one such wait. The descriptors
// are used as inherited, never made non-blocking (the shell that started the game shares them): a pipe, a
// socket, a file or a device is written as it is (a pipe with room for a piece takes it whole at once), a
// terminal through a non-blocking descriptor of the writer's own on the same terminal (a terminal with some
// room would hold a write until it had room for all of it). How each stream is written is decided at its
// first write; the game never puts another file in their place (a test that does calls
// ForgetStandardStreams). True when all of it was written. A write that fails (a pipe whose reader has gone,
// a terminal hung up) returns false, and so does one cut short (a reader that does not read): either is said
// once a stream through the note below, and the game goes on. Any thread.
bool WriteStandardOutput(std::string_view text);
bool WriteStandardError(std::string_view text);
// Where the notes of the two calls go (the kit sets its log): one line a stream the first time a write fails,
// "standard output: a write failed (REASON); the game goes on without it", and one the first time a text is
// cut short, "standard output: not taking text; N bytes dropped (...)". Setting it starts the notes afresh,
// each said once again. With none set (null) nothing is said, and a note is said at the next failure once one
// is set. Called on the thread whose write it tells of.
using StandardStreamNote = void (*)(const char* line);
void SetStandardStreamNote(StandardStreamNote note);

// The writer's bounds on its waits for a full stream, in nanoseconds: the waits of one call together, and
// those of one frame, every thread's together. A frame's bound lets a terminal that reads 4 KiB every few
// milliseconds take 64 KiB (what a scene may print) in one frame; a reader that has stopped costs one call's.
constexpr int64_t kStandardStreamWriteWaitNs = 40'000'000;
constexpr int64_t kStandardStreamFrameWaitNs = 250'000'000;
// A frame begins: the writer's waits have a frame's bound again. app/ calls it at the top of every main-loop
// frame; what comes before the first call (the start) has one frame's bound, what comes after the last (the
// shutdown) what that frame left. Any thread.
void StartStandardStreamFrame();
// How the writer waits for a full stream `fd` to have room: at most `limitNs`; true once it has room (or an
// error, which the write then tells), with the time it waited in *waitedNs. The game's own (null) polls the
// stream on the monotonic clock; a test puts its own in place to count the waits or to stand in for the time.
using StandardStreamWait = bool (*)(int fd, int64_t limitNs, int64_t* waitedNs);
struct stStandardStreamWaits {
    int64_t WriteNs = kStandardStreamWriteWaitNs;
    int64_t FrameNs = kStandardStreamFrameWaitNs;
    StandardStreamWait Wait = nullptr;
};
// Sets the bounds and the wait (the game keeps the defaults; tests change them), starts a frame and forgets
// which streams' waits ran out. While no other thread writes.
void SetStandardStreamWaits(const stStandardStreamWaits& waits);
// The writer looks at both streams afresh at their next write: how each is written, and whether a wait of it
// ran out. For a program that has put another file in a standard stream's place; while no other thread
// writes.
void ForgetStandardStreams();

// The largest shared library loaded.
constexpr uint64_t kMaxSharedLibraryBytes = uint64_t{1} << 30;
// A shared library loaded by absolute path only (never searched for); null on failure. Only a regular file
// of at most kMaxSharedLibraryBytes is loaded: for anything else standing under the name (a named pipe,
// which would block the loader, a device, a folder) the reason goes to *refusal (emptied otherwise).
void* LoadSharedLibrary(const std::string& absolutePath, std::string* refusal = nullptr);
void* GetSharedLibrarySymbol(void* library, const char* name);
void FreeSharedLibrary(void* library);

// The largest INI file read (the key map is some 500 bytes); a larger one is not read at all.
constexpr size_t kMaxIniBytes = size_t{1} << 20;
// Reads an INI file whole into text (os::ReadWholeFile with kMaxIniBytes: a named pipe, a device, a folder or
// a larger file is refused at once, with the reason in *error when given). text is empty unless Ok.
eReadFileResult ReadIniFile(const std::string& path, std::string& text, std::string* error = nullptr);
// Integer `key` of `section` of an INI text: names compare without case, the value is read like a decimal
// integer (leading blanks and a sign allowed, trailing characters ignored); a value without digits reads 0.
// `fallback` when the section or the key is missing, or the value does not fit an int.
int ReadIniTextInt(const std::string& text, const std::string& section, const std::string& key, int fallback);
// String `key` of `section` of an INI text, trimmed; `fallback` when missing.
std::string ReadIniTextString(const std::string& text, const std::string& section, const std::string& key,
                              const std::string& fallback);
// The same from the file at path, read by ReadIniFile; a file it refuses reads as missing (`fallback`).
int ReadIniInt(const std::string& path, const std::string& section, const std::string& key, int fallback);
std::string ReadIniString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& fallback);

// UTF-8 to wide characters (UTF-32 on Linux); each bad stretch becomes one U+FFFD (platform/utf8.h).
std::wstring Utf8ToWide(const std::string& text);

}  // namespace os
