// Benchmark: the game's writer of its standard output (os::WriteStandardOutput) into streams that take
// everything, /dev/null and a regular file, and into a pipe that a reader thread drains as the text comes
// (the writing loop outruns it, so the pipe is full at times). Prints the nanoseconds of the writing thread's
// processor time (so that a busy machine moves the figures less) a line of 64 bytes and a text of 64 KiB,
// min / median / max of the rounds, and the bytes the pipe's reader got of those written (a writer that
// drops text would look fast). The writer decides how to write a stream at its first write, which comes after
// the stream is in place: all three are written as they are.
// usage: bench_standard_streams [rounds, default 15] [lines a round, default 20000]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/os.h"

namespace {

// Where standard output goes while a round writes: a descriptor, and for a pipe the reader thread that
// drains it and counts the bytes.
class Sink {
public:
    enum class eKind { DevNull, File, Pipe };

    explicit Sink(eKind kind) {
        switch (kind) {
            case eKind::DevNull:
                m_Fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
                break;
            case eKind::File: {
                char path[] = "/tmp/nuku_bench_streams_XXXXXX";
                m_Fd = ::mkstemp(path);
                if (m_Fd >= 0) ::unlink(path);
                break;
            }
            case eKind::Pipe: {
                int ends[2];
                if (::pipe2(ends, O_CLOEXEC) != 0) break;
                m_Fd = ends[1];
                m_Reader = std::thread([this, read = ends[0]] {
                    std::vector<char> buffer(1 << 16);
                    for (ssize_t n; (n = ::read(read, buffer.data(), buffer.size())) != 0;)
                        if (n > 0) m_Received += static_cast<size_t>(n);
                    ::close(read);
                });
                break;
            }
        }
        if (m_Fd < 0) {
            std::fprintf(stderr, "standard streams: no stream to write into\n");
            std::exit(1);
        }
        std::fflush(stdout);
        m_Saved = ::dup(STDOUT_FILENO);
        ::dup2(m_Fd, STDOUT_FILENO);
    }
    // Puts standard output back and, for a pipe, waits for its reader: the bytes it got.
    size_t Finish() {
        ::dup2(m_Saved, STDOUT_FILENO);
        ::close(m_Saved);
        ::close(m_Fd);
        if (m_Reader.joinable()) m_Reader.join();
        return m_Received;
    }

private:
    int m_Fd = -1;
    int m_Saved = -1;
    std::thread m_Reader;
    size_t m_Received = 0;  // the reader's, read after the join
};

// One round: `count` writes of `text`; nanoseconds of processor time a write.
double Round(const std::string& text, int count) {
    const int64_t start = os::GetThreadCpuNanoseconds();
    for (int i = 0; i < count; ++i) os::WriteStandardOutput(text);
    return static_cast<double>(os::GetThreadCpuNanoseconds() - start) / count;
}

void Report(const char* sink, const char* what, std::vector<double> ns, size_t offered, size_t received) {
    std::sort(ns.begin(), ns.end());
    std::printf("%-9s %-13s %9.0f / %9.0f / %9.0f ns a write", sink, what, ns.front(), ns[ns.size() / 2],
                ns.back());
    if (received != static_cast<size_t>(-1)) std::printf("  (%zu of %zu bytes arrived)", received, offered);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int lines = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20000;
    const std::string line = std::string(63, 'x') + "\n";
    const std::string large = std::string(65535, 'y') + "\n";
    const struct {
        const char* name;
        Sink::eKind kind;
    } sinks[] = {
        {"/dev/null", Sink::eKind::DevNull}, {"file", Sink::eKind::File}, {"pipe", Sink::eKind::Pipe}};
    for (const auto& sink : sinks) {
        for (const auto& [what, text, count] :
             {std::tuple{"64-byte line", &line, lines}, std::tuple{"64 KiB text", &large, lines / 64 + 1}}) {
            std::vector<double> ns;
            Sink in(sink.kind);
            for (int round = 0; round < rounds; ++round) ns.push_back(Round(*text, count));
            const size_t received = in.Finish();
            Report(sink.name, what, ns,
                   text->size() * static_cast<size_t>(count) * static_cast<size_t>(rounds),
                   sink.kind == Sink::eKind::Pipe ? received : static_cast<size_t>(-1));
        }
    }
    return 0;
}
