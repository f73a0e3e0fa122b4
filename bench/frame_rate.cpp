// Benchmark (not a test): the frame rate in a real window with the paced loop, stage by stage. For each
// sample stage the game starts it (--stage, fixed seed), plays it for a while with nobody at the keys and
// reports, over the in-game seconds after the first two (the stage loads in those), the frames per second
// the frame pump measured and the frames that overran their 1/60 s budget, with the longest overrun and
// the resident memory. Without DISPLAY it starts an Xvfb of its own. Software OpenGL on two rasteriser
// threads (LP_NUM_THREADS=2) unless the environment says otherwise.
// usage: bench_frame_rate [seconds per stage, default 8] [W:S ...: the stages, default every sample stage]
//        (run from the build folder)
#include "bench/game_runs.h"

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 8;
    std::vector<std::string> stages;
    for (int i = 2; i < argc; ++i) stages.emplace_back(argv[i]);
    if (stages.empty())
        stages = {"1:0", "1:1", "1:2", "1:3", "1:4", "1:5", "1:6", "1:7", "1:8", "1:9", "2:5",
                  "3:5", "4:0", "4:1", "5:5", "6:8", "7:1", "7:2", "7:3", "7:4", "8:0", "8:1",
                  "8:2", "8:3", "8:4", "8:5", "8:6", "8:7", "8:8", "9:0", "9:1"};
    gameruns::XServer x;
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::printf("%-6s %-22s %-8s %-10s %s\n", "stage", "fps min/median/max", "missed", "worst ms",
                "resident MB");
    int held = 0, measured = 0;
    for (const std::string& stage : stages) {
        // The title needs about two seconds for its pictures before --stage enters the stage.
        const gameruns::GameRun run = gameruns::RunGame(
            {"--stage", stage, "--seed", "1", "--frames", std::to_string((seconds + 6) * 60)});
        std::vector<double> fps;
        long long missed = 0, worst = 0, resident = 0;
        int inGame = 0;
        for (const gameruns::Fields& f : run.frames) {
            if (gameruns::Number(f, "scene") != 5 || ++inGame <= 2) continue;
            fps.push_back(static_cast<double>(gameruns::Number(f, "fps")));
            missed += gameruns::Number(f, "missed");
            worst = std::max(worst, gameruns::Number(f, "worst_us"));
            resident = std::max(resident, gameruns::Number(f, "resident_kb"));
        }
        if (fps.empty()) {
            std::printf("%-6s no in-game seconds measured (exit code %d)\n", stage.c_str(), run.exitCode);
            continue;
        }
        const gameruns::Spread s = gameruns::SpreadOf(fps);
        ++measured;
        if (s.min >= 60 && missed == 0) ++held;
        char spread[64];
        std::snprintf(spread, sizeof spread, "%.0f / %.0f / %.0f", s.min, s.median, s.max);
        std::printf("%-6s %-22s %-8lld %-10.1f %.0f\n", stage.c_str(), spread, missed, worst / 1000.0,
                    resident / 1024.0);
        std::fflush(stdout);
    }
    std::printf("60 frames/s held with no frame missed on %d of %d stages\n", held, measured);
    return 0;
}
