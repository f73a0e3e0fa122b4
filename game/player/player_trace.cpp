// The heroine's trace line (NUKU_TRACE_PLAYER): her record, the live shots of the pool and the slot's
// counters, one line a play frame.
#include <map>
#include <string>

#include "engine/trace.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/save/save_data.h"
#include "game/state/game_state.h"

namespace {

bool g_TracePlayer = false;

}  // namespace

void ReadPlayerTraceSwitch() { g_TracePlayer = TraceEnabled("NUKU_TRACE_PLAYER"); }

void TracePlayerFrame() {
    if (!g_TracePlayer) return;
    const cPlayer& p = g_Player;
    int shots = 0;
    std::map<int, int> byWeapon;
    for (const cPlayerBullet* shot : cCharacterManagerObj.PlayerShots) {
        if (!shot->Active) continue;
        ++shots;
        ++byWeapon[shot->Kind];
    }
    // The live shots by weapon, "1x2,40x1" in weapon order; "-" for none.
    std::string weapons;
    for (const auto& [weapon, count] : byWeapon) {
        if (!weapons.empty()) weapons += ',';
        weapons += std::to_string(weapon) + "x" + std::to_string(count);
    }
    // Appended, not assigned: GCC 12 at -O3 takes the assignment of a literal for an oversized copy.
    if (weapons.empty()) weapons += '-';
    // Positions in hundredths of a pixel: whole numbers keep the line exact and easy to compare.
    const auto hundredths = [](float v) { return TraceHundredths(v); };
    const int slot = g_SaveData.CurrentSlot();
    cTraceLine("player")
        .Add("frame", p.FrameCounter)
        .Add("x", hundredths(p.X))
        .Add("y", hundredths(p.Y))
        .Add("vx", hundredths(p.Vx))
        .Add("vy", hundredths(p.Vy))
        .Add("pose", p.ActionState)
        .Add("ground", p.OnGround)
        .Add("ladder", p.OnLadder)
        .Add("cast", p.CastState)
        .Add("shots", shots)
        .Add("weapons", weapons)
        .Add("lives", g_SaveData.Lives[slot])
        .Add("misses", g_SaveData.MissCount[slot])
        .Add("returning", p.Returning)
        .Add("cooldown", p.MagicCooldown[0])
        .Add("stop", g_GameState.TimeStopFrames)
        .Add("slow", g_GameState.SlowFrames)
        .Add("speedup", p.SpeedUpTime)
        .Add("star", p.StarInvincibleTime)
        .Add("hp", p.Hp)
        .Add("wet", p.WaterFrames)
        .Add("gauge", hundredths(p.WaterGauge))
        .Add("magic", std::to_string(p.EquippedMagic[0]) + "," + std::to_string(p.EquippedMagic[1]))
        .Write();
}
