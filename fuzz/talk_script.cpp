// Fuzz target: any bytes as a talk scene script, played by the game's talk player (the scenario layer with
// the game's script names) on the recording kit: started as a scene file, then up to kFrames frames, each
// updated and drawn, with Decide pushed every other frame and Down now and then (messages advance, choices
// are taken), and stopped. Each input gets a talk player of its own (a fresh Lua state), so no input sees
// the globals another left. The game folder is a temporary folder whose mounted data holds the sample's
// lib.lua, regData.lua and characters. A script that never yields (also in a loop of long library calls or
// of long single instructions), recurses without end or fills the memory meets the talk player's own limits
// (the instruction budget and the step's time cut to a tenth, below), else the fuzzer's time-out and memory
// limit.
// Precompiled chunks are trusted game data (Lua does not verify them): an input that starts like one is
// not played. With TALK_FUZZ_SEEDS=DIR set, the sample's scene scripts are written into DIR first.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "engine/file/vfs.h"
#include "engine/input.h"
#include "engine/scene_frame.h"
#include "platform/os.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_kit.h"
#include "scenario/adv_manager.h"
#include "scenario/kivkiv_adv.h"
#include "scenario/lua/script_limits.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 120;
// Lua instructions a resume may run before it waits, a tenth of the game's: under the fuzzer's coverage
// and sanitizers the game's 100 million take 3-4 s on a loaded machine, a third of the time limit of an
// input, and a tenth still ends a script that never waits with the game's report.
constexpr int64_t kFuzzInstructionBudget = kScriptInstructionBudget / 10;
// The time a step may take, a tenth of the game's as well: half a second of the thread's processor time, so
// that a script that never waits ends within a second or two whatever its instructions do; with it the
// scene's running time is half a second too, growing back by the game's share a frame.
constexpr int64_t kFuzzStepTimeLimitMs = kScriptStepTimeLimitMs / 10;
const char kScene[] = "talk/script/scenario/fuzz.lua";
const std::string kBom = "\xEF\xBB\xBF";
// Player 1's keys as the key configuration's defaults give them (Down, Decide and so on).
constexpr int kKeyMap[kKeySlotCount] = {200, 208, 203, 205, 44, 45, 44, 45, 46, 31, 32, 1};
constexpr int kKeyDown = 208, kKeyDecide = 44;

fs::path g_Game;  // the temporary game folder (the current folder)

void RemoveGameFolder() {
    std::error_code ec;
    if (!g_Game.empty()) fs::remove_all(g_Game, ec);
}

// The sample's talk folder copied below data/talk, scripts with the byte order mark the game requires.
void CopySampleTalk(const fs::path& to) {
    const fs::path from = fs::path(NUKU_SOURCE_DIR) / "sample" / "talk";
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = to / fs::relative(entry.path(), from);
        fs::create_directories(target.parent_path());
        std::ifstream in(entry.path(), std::ios::binary);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (entry.path().extension() == ".lua" && in.peek() != 0xEF) out << kBom;
        out << in.rdbuf();
    }
}

void WriteSeeds(const char* dir) {
    const fs::path from = fs::path(NUKU_SOURCE_DIR) / "sample" / "talk" / "script" / "scenario";
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().extension() != ".lua") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ofstream(fs::path(dir) / ("seed_" + entry.path().stem().string()), std::ios::binary)
            << in.rdbuf();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("TALK_FUZZ_SEEDS")) WriteSeeds(dir);
    std::string folder = (fs::temp_directory_path() / "talk_fuzz.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    g_Game = folder;
    std::atexit(RemoveGameFolder);
    CopySampleTalk(g_Game / "data" / "talk");
    if (!os::ChangeCurrentFolder(g_Game.string())) std::abort();
    // The data folder mounted as the game mounts it.
    ResetFileSystemForTests();
    g_BasePath = os::GetCurrentFolder();
    RegisterMountSlot(15, "data", "data.bin");
    for (int slot = 0; slot < 16; ++slot) MountSlot(slot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0 && data[0] == 0x1B) return 0;  // the first byte of a precompiled chunk
    {
        std::ofstream out(g_Game / "data" / kScene, std::ios::binary | std::ios::trunc);
        out << kBom;
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    testsupport::ResetGameGlobals();
    for (int slot = 0; slot < kKeySlotCount; ++slot) g_Input.keyMap[0][slot] = kKeyMap[slot];
    {
        ADVManager player;
        if (!player.Initialize()) std::abort();  // the sample's lib.lua and regData.lua must start
        player.Layer->ScriptLimits.InstructionBudget = kFuzzInstructionBudget;
        player.Layer->ScriptLimits.StepTimeLimitMs = kFuzzStepTimeLimitMs;
        player.StartScenarioFile(kScene);
        for (int frame = 0; frame < kFrames; ++frame) {
            for (uint8_t& key : g_Input.keys) key = 0;
            g_Input.keys[kKeyDecide] = frame % 2;
            g_Input.keys[kKeyDown] = frame % 8 == 3;
            player.Update();
            if (player.IsFinished()) break;
            DrawSceneFrame(0xFF000000u, [&player] { player.Draw(); });
            reckit::Draw().calls.clear();
        }
        player.Stop();
        player.Release();
    }
    testsupport::ResetGameGlobals();
    return 0;
}
