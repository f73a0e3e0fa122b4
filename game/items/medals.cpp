// The magic medal: lying, drifting apart, the pick-up into her magic slot; the medal maker's stand.
#include "game/items/medals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "frontend/achievements.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Handles spell medals from lying in the stage to ending above the heroine, and the stand that
// makes them. A lying medal falls, is pushed off overlapping medals and waits for her touch;
// PickUp then hands over its spell, starts the hit stop and sets State to kTaken, and a later
// collision pass ends the medal. The stand searches the shared object list before making another,
// and its timing rests on Frame, which its Draw also changes.
constexpr int kMedalKind = 13;
constexpr int kPickUpPose = 106;
constexpr int kSmallPickUpPose = 107;
constexpr int kMedalHitStop = 50;
constexpr int kFirstMedalFlag = 0;
constexpr int kMedalSoundSlot = 10;

constexpr int kMedalType = 13;

}  // namespace

// --- MagicMedal -----------------------------------------------------------------------------------

MagicMedal::MagicMedal() {
    ApplyMagicMedalRow(*this);
    MaxHp = 15.0f;
    HurtsPlayer = 0;
    Damageable = 0;
    Dir = 0;
}

void MagicMedal::Act() {
    // Taken and fixed medals skip all of this, so a fixed one neither falls nor runs out its
    // Lifetime.
    if (State != kLying || FixedMedal() != 0) return;
    // Only a medal thrown sideways gets the starting hop. Vx is tested before SlowDown changes it.
    if (Frame <= 1 && Vx != 0) Vy = -8.0f * static_cast<float>(Sign());
    SlowDown(Vx, 0.2f);
    // With a Lifetime of 300 the medal blinks from Frame 211 and dies at 301; a Lifetime of 0 or
    // less never runs out.
    if (Lifetime() > 0) {
        if (static_cast<float>(Frame) > Lifetime()) IsDead = 1;
        if (static_cast<float>(Frame) + 90 > Lifetime()) Color[0] = Frame % 3 == 0 ? 0 : 255;
    }
    MoveWithGravity();
}

void MagicMedal::CheckCollision() {
    cPlayer& p = g_Player;
    // Read before PickUp can change State, so a medal taken in this pass survives it and can be
    // drawn above her.
    const bool taken = State == kTaken;
    // During a time stop this moves Frame on as far as 41, just past the longest pick-up delay, so
    // a medal can still be taken.
    if (g_GameState.TimeStopFrames > 0 && Frame <= 40) Frame += 1;
    if (State == kLying && FixedMedal() != 1) {
        // Overlapping medals drift apart.
        auto& objects = cCharacterManagerObj.Objects;
        for (size_t i = 0; i < objects.size(); ++i) {
            cEnemyObjectBase& o = *objects[i];
            if (o.Id == Id || o.Kind != kMedalKind || !o.IsActive || o.IsDead) continue;
            const bool overlap = Left < o.Right && o.Left < Right &&
                                 std::min(Top, Bottom) < std::max(o.Top, o.Bottom) &&
                                 std::min(o.Top, o.Bottom) < std::max(Top, Bottom);
            if (!overlap) continue;
            // Two medals at the same X have no left or right, so they are first split by a pixel
            // each. Both at 100 become 99 and 101, and with equal DrawX this one then moves on to
            // 95.
            if (o.X == X) {
                o.X += 1;
                X -= 1;
            }
            if (DrawX < o.DrawX || (DrawX == o.DrawX && X < o.X)) {
                X -= 4;
            } else {
                X += 4;
            }
        }
    }
    if (State == kLying) {
        const int spell = p.SelectedSpell();
        // While either of these spells is in the selected slot, a medal cannot replace it.
        const bool refused = spell == MagicKind::Invincible || spell == MagicKind::TeaTime || p.Returning;
        // A spell id the spell tables lack is never picked up.
        const bool known = Spell() >= 0 && Spell() <= kMagicKindMax;
        // The comparison is strict: a medal with a Lifetime of exactly 300 can be taken from Frame
        // 41, the others from Frame 11.
        const int delay = Lifetime() == 300.0f ? 40 : 10;
        if (!refused && known && Frame > delay &&
            GetDistanceToPlayer(true) <= static_cast<float>(p.HitRadius) + Radius) {
            PickUp();
        }
    }
    CollideWithObjects();
    if (taken) {
        if (g_GlobalSave.ProgressFlags[kFirstMedalFlag] == 0) SetProgressFlag(kFirstMedalFlag);
        IsDead = 1;
    }
}

void MagicMedal::PickUp() {
    cPlayer& p = g_Player;
    PlaySoundCooled(g_SeMagicget, kMedalSoundSlot, 3);
    State = kTaken;
    Frame = 0;
    g_GameState.HitStopFrames = kMedalHitStop;
    p.TakeSpellIntoSelectedSlot(Spell(), Trunc(CooldownLeft()));
    p.ResetMagicAction();
    p.SetMagicAction(Spell());
    // The pose is saved before the pick-up pose replaces it; the other way round, the old one
    // would be lost.
    p.SavePose();
    p.SetPose(kPickUpPose);
    if (Spell() == MagicKind::Minimum) {
        p.SetPose(kSmallPickUpPose);
        p.MoveByY(15);
        // Comes after the pose change and the move, so that the box matches both.
        p.RefreshHitBox();
    }
    X = p.PrevX;
    Y = p.PrevY - 70;
    for (int k = 0; k < 16; ++k) {
        SpawnEffect({.x = p.PrevX,
                     .y = p.PrevY,
                     .kind = EffectKind::Twinkle,
                     .angle = RandomAngle(),
                     .alpha = 30,
                     .scale = 0.9f});
        const float rx = static_cast<float>(RandomBelow(41) - 20),
                    ry = static_cast<float>(RandomBelow(41) - 20);
        const int angle = RandomAngle();  // angle, then speed: the order this has always drawn in
        SpawnEffect({.x = p.PrevX + rx,
                     .y = p.PrevY + ry,
                     .kind = EffectKind::Spark,
                     .speed = static_cast<float>(6 + RandomBelow(7)),
                     .angle = angle,
                     .sprite = 1});
    }
    SpawnEffect({.x = p.PrevX, .y = p.PrevY, .kind = EffectKind::PulseGlow});
}

void MagicMedal::Draw() {
    if (State == kTaken) {
        // Repeated on each draw so that the medal stays 70 pixels above her if she moves.
        X = DrawX = g_Player.PrevX;
        Y = DrawY = g_Player.PrevY - 70;
    }
    // The sheet is cut as ten 86-pixel cells a row, five rows: spell 23 is column 3, row 2, at
    // 258, 172.
    if (Spell() < 0 || Spell() >= 50) return;
    const float sx = DrawX - 43 - g_Camera.X, sy = DrawY - HalfHeight - g_Camera.Y;
    if (!OnScreenish(sx, sy)) return;
    const stRect src{static_cast<float>(86 * (Spell() % 10)), static_cast<float>(86 * (Spell() / 10)), 86,
                     86};
    const stRect dst{sx, sy, 86, 86};
    ::DrawImageRect(45, &src, &dst, 40267, Tint(*this));
}

// --- MedalMaker -----------------------------------------------------------------------------------

MedalMaker::MedalMaker() {
    ApplyMedalMakerRow(*this);
    IsSolid = 0;
    Damageable = 0;
    HurtsPlayer = 0;
    AlwaysActive = 0;
    Vx = 0;
}

void MedalMaker::Act() {
    // Checks fall on Frame 60, 120 and so on; the -120 set after making a medal puts the next one
    // 180 frames away.
    if (Frame < 60 || Frame % 60 != 0) return;
    int n = 0;
    const float medalY = DrawY - 65;
    for (const auto& o : cCharacterManagerObj.Objects) {
        if (o->Id == Id || o->Kind != kMedalKind || o->Param != Spell()) continue;
        n += 1;
        // A medal in the stand's own spot counts 11 and blocks a new one alone; elsewhere it takes
        // six of the same spell.
        if (o->DrawX == DrawX && o->DrawY == medalY) n += 10;
    }
    if (n > 5) return;
    // The factory makes medals past the stage's bound, in a small room kept for what a boss, a block or a
    // defeat hands out, which makers of distinct spells would fill. A maker waits for room as a spawn zone
    // does, and looks again at its next check.
    if (cCharacterManagerObj.Objects.size() >= CharacterManager::ObjectLimit) return;
    cCharacterManagerObj.SpawnObject(
        {.x = DrawX, .y = medalY, .type = kMedalType, .param = Spell(), .paramD = 1, .startActive = 1.0f});
    SpawnEffect({.x = DrawX, .y = Top, .kind = EffectKind::SmokeRing, .alpha = 0});
    Frame = -120;
}

void MedalMaker::Draw() {
    // Holds the count at -90 while she shows the pick-up pose, so the next check comes 150 frames
    // after it ends.
    if (g_Player.ActionState == kPickUpPose) Frame = -90;
    const float sx = static_cast<float>(Trunc(DrawX - 31)) - g_Camera.X;
    const float sy = static_cast<float>(Trunc(DrawY - 14)) - g_Camera.Y;
    if (OnScreenish(sx, sy)) {
        const stRect src{881, 1, 62, 29};
        const stRect dst{sx, sy, 62, 29};
        ::DrawImageRect(39, &src, &dst, 40269, stColor(0xFFFFFFFFu));
    }
    if (AnimCounter % 20 == 0) {
        // The swirls start up to 30 pixels to either side, and 49152 sends them toward smaller y.
        SpawnEffect({.x = DrawX - 30 + static_cast<float>(RandomBelow(61)),
                     .y = Top + 15,
                     .kind = EffectKind::PaleSwirl,
                     .speed = 2,
                     .angle = 49152,
                     .alpha = 0});
    }
}
