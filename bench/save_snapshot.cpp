// Benchmark (not a test): the save snapshot that the main loop keeps for the quit signals' grace
// (game/save/save_snapshot.h), against packing the three files whole as a save does. Prints the thread's
// processor time of one snapshot, median over the rounds: the first (every element packed), the usual one
// (a second of play: both play-time clocks moved), and the most one repacks (a value of every element
// changed); then the usual one's share of the 16.67 ms frame when taken every 60 frames, the loop's pace.
// (Its goal, at most 0.5 % of a frame's instructions, is measured under callgrind: bench/RESULTS.md.) The
// records hold a played run's values.
// usage: bench_save_snapshot [rounds, default 2000]
#include "game/save/save_snapshot.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "game/save/save_data.h"

namespace {

// Processor time of the calling thread in nanoseconds.
int64_t CpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The median processor time of `rounds` calls of `step`, each after `change`, in nanoseconds.
int64_t Median(int rounds, const std::function<void()>& change, const std::function<void()>& step) {
    std::vector<int64_t> times;
    times.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        change();
        const int64_t start = CpuNs();
        step();
        times.push_back(CpuNs() - start);
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[static_cast<size_t>(rounds / 2)];
}

// A run some way in: slot 0 played through two worlds, the others touched.
void FillPlayedRun() {
    g_SaveData.Slot = 0;
    g_SaveData.Money = 1234;
    for (int s = 0; s < kSaveSlotCount; ++s) {
        g_SaveData.World[s] = 2;
        g_SaveData.PlaySeconds[s] = 3600 + s;
        for (int w = 0; w < 3; ++w) {
            for (int st = 0; st < kSaveStageCount; ++st) {
                g_SaveData.RoadOpened[s][w][st] = 1;
                g_SaveData.StageStarts[s][w][st] = 3 + st;
                g_SaveData.StageCleared[s][w][st] = st % 2;
            }
        }
        for (int i = 0; i < 40; ++i) g_SaveData.OwnedItems[s][i] = i % 3;
    }
    g_GlobalSave.PlaySeconds = 12000;
    g_ResultSaveData.StageStarts[1][0] = 4;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    FillPlayedRun();
    long frame = 0;

    int64_t start = CpuNs();
    TakeSaveSnapshot(++frame);
    const int64_t first = CpuNs() - start;

    const int64_t usual = Median(
        rounds,
        [] {
            ++g_GlobalSave.PlaySeconds;
            ++g_SaveData.PlaySeconds[0];
        },
        [&frame] { TakeSaveSnapshot(++frame); });

    int value = 0;
    const int64_t most = Median(
        std::max(1, rounds / 10),
        [&value] {
            // One value of each element of the three records.
            ++value;
            CSaveData& d = g_SaveData;
            for (int s = 0; s < kSaveSlotCount; ++s) {
                d.World[s] = value % 10, d.Stage[s] = value % 10, d.PlaySeconds[s] = value;
                d.RoadOpened[s][1][1] = d.StageStarts[s][1][1] = d.StageRecords[s][1][1] = value;
                d.StageCleared[s][1][1] = d.StageCleared2[s][1][1] = d.MapCells[s][9][29][99] = value;
                d.SlotValues[s][50] = d.WorldProgress[s] = d.SlotMoney[s] = d.MoneyEarned[s] = value;
                d.MoonFlags[s][1][1][1] = d.OwnedItems[s][99] = d.Lives[s] = d.MaxHp[s] = value;
                d.StartMaxMp[s] = d.MapCellX[s] = d.MapCellY[s] = d.MapArea[s] = value % 10;
                d.PlayerX[s] = d.PlayerY[s] = static_cast<float>(value);
                for (auto& rate : d.MagicRates) rate[s] = static_cast<float>(value);
                d.MissCount[s] = d.MoneySpent[s] = d.Level[s] = d.BestStage[s] = value;
                d.Exp[s] = d.NextLevelExp[s] = static_cast<uint32_t>(value);
                d.AttackPower[s] = static_cast<float>(value);
            }
            d.ReservedValue = value;
            CGlobalSaveData& g = g_GlobalSave;
            g.SeVolume = g.BgmVolume = g.VoiceVolume = value % 100;
            g.StageStartCount = g.PlaySeconds = g.DisplayMode = g.WalkButtonMode = value;
            g.SlotTable[9][99] = g.ReservedValueA = g.ReservedValueB = g.ReservedTableA[29] = value;
            g.ReservedTableB[29] = g.ProgressFlags[49] = g.EnjoyMode = value;
            g_ResultSaveData.StageStarts[19][9] = g_ResultSaveData.ReservedTable[19][9] = value;
        },
        [&frame] { TakeSaveSnapshot(++frame); });

    std::vector<uint8_t> sink;
    const int64_t whole = Median(
        std::max(1, rounds / 10), [] { ++g_GlobalSave.PlaySeconds; },
        [&sink] {
            const auto stamped = std::make_unique<CSaveData>(g_SaveData);
            stamped->StampCurrentSlot();
            CGlobalSaveData settings = g_GlobalSave;
            settings.StampCurrentSlot();
            sink = settings.Pack();
            sink = stamped->Pack();
            sink = g_ResultSaveData.Pack();
        });

    constexpr double kFrameNs = 1e9 / 60;
    std::printf("save snapshot, %d rounds: first %.1f us, usual %.1f us, most %.1f us; whole packs %.1f us\n",
                rounds, first / 1e3, usual / 1e3, most / 1e3, whole / 1e3);
    std::printf("every 60 frames at 60 fps: usual %.3f %% of the frame's 16.67 ms, whole packs %.3f %%\n",
                100.0 * usual / 60 / kFrameNs, 100.0 * whole / 60 / kFrameNs);
    return 0;
}
