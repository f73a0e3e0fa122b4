// Benchmark (not a test): the worst frame a stage the reader accepts can cost. For every type id 1-299 that
// makes a stage object, a stage file is packed with as many records of that type as a map may hold, all on
// one cell beside the heroine and active from the start, read back through the stage reader and built by the
// stage loader; then whole play frames (activation, every Act, the collision passes, the status step and the
// draw pass into the recording kit) run on it. The ids from 300 up, which only a spawner or a talk script
// makes, are made through the factory on the same cell up to the live-object limit. Every pair of such a
// crowd touches, so the object passes do their most work. Each type runs in a child process of its own, so
// no type sees what another left. Prints the thread's CPU time of the worst frame and of the median frame of
// the slowest types (goal: the worst frame of every type under 1 s).
// usage: bench_crowded_stage [frames, default 30] [objects, default the reader's bound] [type ...]
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <msgpack.hpp>
#include <string>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/stage_info.h"
#include "game/stage/stage_loader.h"
#include "platform/kit.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"

namespace {

// The map: 64 x 18 cells of 40 px, a floor two cells deep along its bottom; the heroine stands at cell
// (4, 15), the crowd on cell (24, 15), both in the first screen.
constexpr int kColumns = 64;
constexpr int kRows = 18;
constexpr int kStartColumn = 4;
constexpr int kCrowdColumn = 24;
constexpr int kStandRow = 15;

using Packer = msgpack::packer<msgpack::sbuffer>;

// CPU time of the calling thread in seconds.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Str(Packer& p, const char* s) {
    const auto n = static_cast<uint32_t>(std::strlen(s));
    p.pack_str(n);
    p.pack_str_body(s, n);
}

// An 18-element object record: the type at (column, row), every spawn value 0 but StartActive 1.
void PackObject(Packer& p, int type, int column, int row) {
    p.pack_array(18);
    for (int k = 0; k < 18; ++k) {
        if (k == 3) {
            p.pack_int(type);
        } else if (k == 8) {
            p.pack_int(1);  // active from the start
        } else if (k >= 9 && k <= 12) {
            p.pack_float(0.0f);
        } else if (k == 16) {
            p.pack_int(column);
        } else if (k == 17) {
            p.pack_int(row);
        } else {
            p.pack_int(0);
        }
    }
}

// The stage file: one map of area 0 with the floor and `count` records of `type` (none for an id the file
// cannot build) on the crowd's cell.
msgpack::sbuffer PackStage(int type, int count) {
    msgpack::sbuffer buffer;
    Packer p(buffer);
    p.pack_array(5);
    p.pack_array(1);
    p.pack_array(13);
    Str(p, "crowd");
    p.pack_int(0);   // bgm
    p.pack_int(20);  // background
    p.pack_int(kRows);
    p.pack_int(0);  // area
    p.pack_array(kColumns * kRows);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (row >= kRows - 2) {
                p.pack_array(1);
                p.pack_int(1);
            } else {
                p.pack_array(0);
            }
        }
    }
    p.pack_int(0);
    Str(p, "");
    const bool inFile = type >= 1 && type <= 299;
    p.pack_array(inFile ? static_cast<uint32_t>(count) : 0u);
    for (int i = 0; inFile && i < count; ++i) PackObject(p, type, kCrowdColumn, kStandRow);
    p.pack_int(0);
    p.pack_int(1);  // chip set
    p.pack_int(0);
    p.pack_int(kColumns);
    p.pack_int(0), Str(p, ""), Str(p, ""), p.pack_int(0);
    return buffer;
}

// 1000 atlas entries of 40 x 40 on one page, for every image set: the draws reach the queue and the kit.
const stAtlasTable& GridAtlas() {
    static const stAtlasTable table = [] {
        stAtlasTable t;
        for (int i = 0; i < 1000; ++i)
            t.rects.push_back({static_cast<uint16_t>(40 * (i % 100)), static_cast<uint16_t>(40 * (i / 100)),
                               40, 40, 0, 0, 40, 40, 0});
        t.pages = {"img/bench-0.png"};
        return t;
    }();
    return table;
}

struct stResult {
    int type = 0;
    bool built = false;            // the reader accepted the file and the loader built it
    double worst = 0, median = 0;  // seconds of CPU
    int worstFrame = 0;
    int made = 0;     // live objects before the first frame
    int objects = 0;  // live objects after the last frame
};

// Runs in the child: builds the crowd of `type` and plays `frames` frames.
stResult RunCrowd(int type, int count, int frames) {
    stResult r;
    r.type = type;
    InitKit();
    SeedRandom(1);
    g_ImageSetCount = 280;
    g_ImageSets.assign(280, stImageSet{});
    const int page = reckit::CreateImage(4096, 4096);
    for (stImageSet& set : g_ImageSets) {
        set.atlas = &GridAtlas();
        set.pageHandles = {page};
        set.handles.assign(GridAtlas().rects.size(), page);
    }
    InitFontSlots();
    reckit::Draw().recording = false;
    cCharacterManagerObj.FillPools();
    g_Scene = eScene::InGame;
    g_GameState.HazardLevel = 1;

    const msgpack::sbuffer file = PackStage(type, count);
    CStageInfo info;
    std::string reason;
    if (!info.Parse(reinterpret_cast<const uint8_t*>(file.data()), file.size(), &reason) ||
        info.FindMainMap() == nullptr) {
        std::fprintf(stderr, "type %d: the reader refused the stage: %s\n", type, reason.c_str());
        return r;
    }
    BuildStageMap(*info.FindMainMap());
    g_Player.PlaceAt(kStartColumn * 40 + 20, kStandRow * 40 + 20);
    // What only a spawner makes, made as a spawn zone makes it (the factory refuses what passes the limit).
    if (!(type >= 1 && type <= 299)) {
        for (int i = 0; i < count; ++i)
            cCharacterManagerObj.SpawnObject(
                {.x = kCrowdColumn * 40 + 20, .y = kStandRow * 40 + 20, .type = type, .startActive = 1.0f});
    }
    r.built = true;
    r.made = static_cast<int>(cCharacterManagerObj.Objects.size());

    // In play from the first frame, the heroine still and beyond harm (so the frames stay play frames).
    g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::Play;
    g_GameState.StateFrames = 5;
    g_GameState.StageImagesReady = 1;
    g_SaveData.Lives[g_SaveData.CurrentSlot()] = 99;
    g_Player.ControlFrozen = 1;
    g_Player.SetDamageInvincibility(1 << 30);

    std::vector<double> times;
    for (int f = 0; f < frames; ++f) {
        const double start = CpuSeconds();
        g_GameState.Update();
        const double t = CpuSeconds() - start;
        reckit::Draw().calls.clear();
        if (t > r.worst) {
            r.worst = t;
            r.worstFrame = f + 1;
        }
        times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    r.median = times.empty() ? 0 : times[times.size() / 2];
    r.objects = static_cast<int>(cCharacterManagerObj.Objects.size());
    return r;
}

// Forks a child that runs the crowd and reads its result back.
bool RunInChild(int type, int count, int frames, stResult& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        // The talk layer's complaints about the missing game folder go to the void; the result goes up the
        // pipe.
        if (std::FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
        const stResult r = RunCrowd(type, count, frames);
        const ssize_t written = write(fds[1], &r, sizeof r);
        _exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(fds[1]);
    const ssize_t got = read(fds[0], &out, sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof out) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "type %d: the child ended without a result (status %d)\n", type, status);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int count = argc > 2 ? std::max(2, std::atoi(argv[2])) : static_cast<int>(kMaxMapObjects);
    std::vector<int> types;
    for (int i = 3; i < argc; ++i) types.push_back(std::atoi(argv[i]));
    if (types.empty()) {
        // Every type that makes an object of the list (the boss slot holds one, a coin is pooled).
        for (const stObjectTypeRow& row : kObjectTypeRows) {
            if (row.Makes == eObjectMakes::Object) types.push_back(row.Type);
        }
    }
    std::printf("crowded stage: %d objects of one type on one cell, %d frames a type\n", count, frames);
    std::fflush(stdout);
    std::vector<stResult> results;
    for (int type : types) {
        stResult r;
        if (RunInChild(type, count, frames, r) && r.built) results.push_back(r);
    }
    std::sort(results.begin(), results.end(),
              [](const stResult& a, const stResult& b) { return a.worst > b.worst; });
    const size_t shown = std::min<size_t>(results.size(), 10);
    for (size_t i = 0; i < shown; ++i) {
        const stResult& r = results[i];
        std::printf("  type %3d %-24s worst %6.1f ms (frame %2d), median %6.1f ms, objects %d -> %d\n",
                    r.type, ObjectClassName(FindObjectType(r.type).Class), r.worst * 1000, r.worstFrame,
                    r.median * 1000, r.made, r.objects);
    }
    if (!results.empty()) {
        std::printf("worst frame of %zu types: %.1f ms (type %d; goal under 1000 ms)\n", results.size(),
                    results[0].worst * 1000, results[0].type);
    }
    return results.empty() ? 1 : 0;
}
