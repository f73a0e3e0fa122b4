// Benchmark (not a test): start-up in a real window. Starts the game again and again (frame tracing on, a
// fresh save folder each time) and takes the time from just before the process starts to the moment its
// first main-loop frame has been presented, with the CPU time the process and its main thread had spent by
// then (a busy machine stretches wall time, much less CPU time), and the same for the first frame of the
// title with its pictures loaded. Each run then goes on as a player would (replayed keys: the key notice,
// Cancel out of the key configuration, Start, Decide on the first save slot) and takes the time and the
// main thread's CPU from the frame that showed Decide on the slot to the first frame of world 1 stage 0
// with its pictures (the title's own 60 frames of wipe included). Then it lets the game run to the title
// and reads its resident memory there. Without DISPLAY it starts an Xvfb of its own. Software OpenGL on two
// rasteriser threads (LP_NUM_THREADS=2) unless the environment says otherwise.
// usage: bench_startup [runs, default 7] [title seconds, default 5]   (run from the build folder)
#include <cstring>

#include "bench/game_runs.h"

namespace {

// The keys replayed, one line a frame from the first (F12 is bound to nothing; with the default keys Z is
// Decide and X Cancel, and a press acts on its second frame). The title must have its pictures before the
// first press: a run whose title came later is not counted for the entry.
constexpr int kFirstPressFrame = 240;
const char* const kEntryKeys =
    "F12 *239\n"
    "Z *2\nF12 *18\n"  // the key notice opens the key configuration
    "X *2\nF12 *58\n"  // Cancel leaves it for the title menu, whose input waits 40 drawn frames
    "Z *2\nF12 *18\n"  // Start opens the save-slot panel, its cursor on the first slot
    "Z *2\n";          // Decide on that slot starts the run

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int titleSeconds = argc > 2 ? std::max(2, std::atoi(argv[2])) : 5;
    gameruns::XServer x;
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char keys[] = "/tmp/nuku_bench_keys_XXXXXX";
    const int keysFd = mkstemp(keys);
    if (keysFd < 0 || write(keysFd, kEntryKeys, std::strlen(kEntryKeys)) < 0) return 1;
    close(keysFd);
    std::vector<double> startSeconds, startCpu, startMainCpu, titleSeconds2, titleCpu, titleMainCpu;
    std::vector<double> entrySeconds, entryCpu, entryMainCpu;
    for (int i = 0; i < runs; ++i) {
        // Until the first stage has shown its loaded pictures (at most 40 seconds of frames).
        const gameruns::GameRun run =
            gameruns::RunGame({"--frames", "2400", "--seed", "1", "--input", keys}, {}, "stage_ready");
        if (run.startup.empty()) {
            std::fprintf(stderr, "run %d: no startup line (exit code %d)\n", i + 1, run.exitCode);
            continue;
        }
        const gameruns::Fields& first = run.startup.front();
        const double s = (gameruns::Number(first, "shown_us") - run.startedUs) / 1e6;
        startSeconds.push_back(s);
        startCpu.push_back(gameruns::Number(first, "cpu_us") / 1e6);
        startMainCpu.push_back(gameruns::Number(first, "main_cpu_us") / 1e6);
        std::printf("run %d: first frame shown after %.3f s (CPU %.3f s, main thread %.3f s)", i + 1, s,
                    startCpu.back(), startMainCpu.back());
        if (!run.title.empty()) {
            const gameruns::Fields& title = run.title.front();
            titleSeconds2.push_back((gameruns::Number(title, "shown_us") - run.startedUs) / 1e6);
            titleCpu.push_back(gameruns::Number(title, "cpu_us") / 1e6);
            titleMainCpu.push_back(gameruns::Number(title, "main_cpu_us") / 1e6);
            std::printf("; title after %.3f s (CPU %.3f s, main thread %.3f s)", titleSeconds2.back(),
                        titleCpu.back(), titleMainCpu.back());
        }
        if (!run.runStart.empty() && !run.ready.empty() && !run.title.empty() &&
            gameruns::Number(run.title.front(), "frame") < kFirstPressFrame) {
            const gameruns::Fields &decide = run.runStart.front(), &ready = run.ready.front();
            entrySeconds.push_back(
                (gameruns::Number(ready, "shown_us") - gameruns::Number(decide, "shown_us")) / 1e6);
            entryCpu.push_back((gameruns::Number(ready, "cpu_us") - gameruns::Number(decide, "cpu_us")) /
                               1e6);
            entryMainCpu.push_back(
                (gameruns::Number(ready, "main_cpu_us") - gameruns::Number(decide, "main_cpu_us")) / 1e6);
            std::printf("; play %.3f s after Decide on the slot (CPU %.3f s, main thread %.3f s)",
                        entrySeconds.back(), entryCpu.back(), entryMainCpu.back());
        } else {
            std::printf("; no entry into play measured");
        }
        std::printf("\n");
    }
    unlink(keys);
    std::vector<double> titleMb;
    for (int i = 0; i < 3; ++i) {
        const gameruns::GameRun run =
            gameruns::RunGame({"--frames", std::to_string(titleSeconds * 60), "--seed", "1"});
        double last = -1;
        for (const gameruns::Fields& f : run.frames)
            if (gameruns::Number(f, "scene") == 0) last = gameruns::Number(f, "resident_kb") / 1024.0;
        if (last >= 0) titleMb.push_back(last);
    }
    const gameruns::Spread start = gameruns::SpreadOf(startSeconds), memory = gameruns::SpreadOf(titleMb);
    std::printf(
        "start-up to the first presented frame: %.3f / %.3f / %.3f s (min / median / max of %zu; goal "
        "0.4 s)\n",
        start.min, start.median, start.max, startSeconds.size());
    auto line = [](const char* what, const std::vector<double>& v) {
        const gameruns::Spread s = gameruns::SpreadOf(v);
        std::printf("%-38s %.3f / %.3f / %.3f s\n", what, s.min, s.median, s.max);
    };
    line("  CPU by then, whole process:", startCpu);
    line("  CPU by then, main thread:", startMainCpu);
    line("to the title with its pictures:", titleSeconds2);
    line("  CPU by then, whole process:", titleCpu);
    line("  CPU by then, main thread:", titleMainCpu);
    std::printf("from Decide on a slot to play (%zu runs; goal 1.5 s idle, 1.0 s of it the title's wipe):\n",
                entrySeconds.size());
    line("  to world 1 stage 0 with its pictures:", entrySeconds);
    line("  CPU in that time, whole process:", entryCpu);
    line("  CPU in that time, main thread:", entryMainCpu);
    std::printf("resident memory at the title after %d s: %.0f / %.0f / %.0f MB (of %zu runs; goal 200 MB)\n",
                titleSeconds, memory.min, memory.median, memory.max, titleMb.size());
    return startSeconds.empty() ? 1 : 0;
}
