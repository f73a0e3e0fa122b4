// Benchmark (not a test): start-up in a real window. Starts the game again and again (frame tracing on, a
// fresh save folder each time) and takes the time from just before the process starts to the moment its
// first main-loop frame has been presented, with the CPU time the process and its main thread had spent by
// then (a busy machine stretches wall time, much less CPU time), and the same for the first frame of the
// title with its pictures loaded; then lets it run to the title and reads its resident memory there. Without
// DISPLAY it starts an Xvfb of its own. Software OpenGL on two rasteriser threads (LP_NUM_THREADS=2) unless
// the environment says otherwise. usage: bench_startup [runs, default 7] [title seconds, default 5]   (run
// from the build folder)
#include "bench/game_runs.h"

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int titleSeconds = argc > 2 ? std::max(2, std::atoi(argv[2])) : 5;
    gameruns::XServer x;
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> startSeconds, startCpu, startMainCpu, titleSeconds2, titleCpu, titleMainCpu;
    for (int i = 0; i < runs; ++i) {
        // Until the title has shown its loaded pictures (at most ten seconds of frames).
        const gameruns::GameRun run = gameruns::RunGame({"--frames", "600", "--seed", "1"}, {}, "title");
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
        std::printf("\n");
    }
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
    std::printf("resident memory at the title after %d s: %.0f / %.0f / %.0f MB (of %zu runs; goal 200 MB)\n",
                titleSeconds, memory.min, memory.median, memory.max, titleMb.size());
    return startSeconds.empty() ? 1 : 0;
}
