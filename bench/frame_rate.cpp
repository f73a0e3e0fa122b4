// Benchmark (not a test): the frame rate in a real window with the paced loop, stage by stage. For each
// sample stage the game starts it (--stage, fixed seed), plays it for a while with nobody at the keys and
// reports, over the in-game seconds that begin after the stage first drew its pictures (its `stage_ready`
// line: the stage's loading, and the frame that first draws what it loaded, lie before it; on a busy
// machine the loading can take longer than two seconds, so counting from a fixed second would measure it
// now and then), the frames per second
// the frame pump measured and the frames that overran their 1/60 s budget, with the longest overrun and
// the resident memory, and what made those frames overrun: for each, the largest of the parts its `slow`
// line gives (the frame's own work up to its picture, the picture's way to the window, the housekeeping
// before the next wait), counted as game / present / work. Without DISPLAY it starts an Xvfb of its own.
// Software OpenGL on two rasteriser threads (LP_NUM_THREADS=2) unless the environment says otherwise.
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
    std::printf("%-6s %-22s %-8s %-10s %-12s %s\n", "stage", "fps min/median/max", "missed", "worst ms",
                "resident MB", "game/present/work");
    int held = 0, measured = 0;
    for (const std::string& stage : stages) {
        // The title needs about two seconds for its pictures before --stage enters the stage.
        const gameruns::GameRun run = gameruns::RunGame(
            {"--stage", stage, "--seed", "1", "--frames", std::to_string((seconds + 6) * 60)});
        std::vector<double> fps;
        long long missed = 0, worst = 0, resident = 0;
        // The frames the measured seconds cover, from the first one after the stage drew its pictures to
        // the end of the last one measured. Each measured second covers the frames since the one before.
        const long long ready = run.ready.empty() ? -1 : gameruns::Number(run.ready.front(), "frame");
        long long firstFrame = -1, lastFrame = -1, previous = -1;
        for (const gameruns::Fields& f : run.frames) {
            const long long frame = gameruns::Number(f, "frame");
            const bool counted = ready >= 0 && gameruns::Number(f, "scene") == 5 && previous >= ready;
            if (counted) {
                if (firstFrame < 0) firstFrame = previous + 1;
                lastFrame = frame;
                fps.push_back(static_cast<double>(gameruns::Number(f, "fps")));
                missed += gameruns::Number(f, "missed");
                worst = std::max(worst, gameruns::Number(f, "worst_us"));
                resident = std::max(resident, gameruns::Number(f, "resident_kb"));
            }
            previous = frame;
        }
        int cause[3] = {0, 0, 0};  // game, present, work
        for (const gameruns::Fields& f : run.slow) {
            const long long frame = gameruns::Number(f, "frame");
            if (firstFrame < 0 || frame < firstFrame || frame > lastFrame) continue;
            const long long parts[3] = {gameruns::Number(f, "game_us"), gameruns::Number(f, "present_us"),
                                        gameruns::Number(f, "work_us")};
            ++cause[std::max_element(parts, parts + 3) - parts];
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
        char causes[64];
        std::snprintf(causes, sizeof causes, "%d/%d/%d", cause[0], cause[1], cause[2]);
        std::printf("%-6s %-22s %-8lld %-10.1f %-12.0f %s\n", stage.c_str(), spread, missed, worst / 1000.0,
                    resident / 1024.0, causes);
        std::fflush(stdout);
    }
    std::printf("60 frames/s held with no frame missed on %d of %d stages\n", held, measured);
    return 0;
}
