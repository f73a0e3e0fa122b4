// The last stage's lock (heart, chains, walls of a group) and the last boss's crystal and growing chain:
// their timers, shots, sparks and sprites.
#include "game/gimmicks/last_stage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_recipes.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kChainKind = 219;
constexpr int kBreakCooldown = 57;
constexpr int kSwitchGroups = 20;
constexpr uint16_t kLockPriority = 39762;

void SetLockGroupSwitch(int group, int value) {
    // A group outside 0 to 19 is ignored here and read back as 0 by LockGroupSwitch, so a wall
    // with such a number stays solid.
    if (group < 0 || group >= kSwitchGroups) return;
    g_GameState.SwitchStates[group] = value;
}

// Sparks of a breaking lock piece at (x, y): speeds 7 to fastest, i6 1 to 3.
void LockSparks(float x, float y, int count, int fastest) {
    for (int i = 0; i < count; ++i) {
        // Sprite, angle, then speed: the order these sparks have always drawn in.
        const int sprite = GetRandomInt(1, 3);
        const int angle = RandomBelow(0x10000);
        const float speed = RandomWhole(7, fastest);
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::Spark,
                     .speed = speed,
                     .angle = angle,
                     .sprite = sprite,
                     .alpha = 150,
                     .alphaStep = -2});
    }
}

// The gap of 6 is shorter than the 10 frames between two breaks of a heart, so a run of breaks
// stays audible while sounds closer together are held back.
void BreakSound() { PlaySoundCooled(g_SeCrystalbreak, kBreakCooldown, 6); }

// On the first frames after a sub-state change or a restart.
bool JustStarted() { return g_GameState.StateFrames <= 1; }

// The body of a lock piece (set 176) and, while it is locked, its pulsing glow (set 177) at the top-left
// corner (x, y) of the view.
void DrawLockPiece(cLockPiece& o, int64_t entry, float x, float y, bool glow) {
    const stPoint pos{x - g_Camera.X, y - g_Camera.Y};
    const stColor colour(o.Color[0], o.Color[1], o.Color[2], o.Color[3]);
    // Must come before the cast to unsigned, which would turn a negative entry into a huge index.
    if (entry < 0) return;
    DrawAtlasSpriteEx(176, static_cast<uint32_t>(entry), &pos, kLockPriority, 0, 0, 0.5f, 0.5f, 1.0f, 1.0f,
                      colour, 0, false, 0, 0, 1, 1);
    if (!glow) return;
    // DrawAngle holds the glow's alpha here, not a rotation. It moves by 1 per draw and turns
    // round at 100 and at 5, so one full pulse takes 190 draws.
    o.DrawAngle += o.GlowFading() == 0 ? 1 : -1;
    if (o.DrawAngle >= 100) o.GlowFading() = 1;
    if (o.DrawAngle <= 5) o.GlowFading() = 0;
    const stColor pulse(std::clamp(o.DrawAngle, 0, 255), o.Color[1], o.Color[2], o.Color[3]);
    DrawAtlasSpriteEx(177, static_cast<uint32_t>(entry), &pos, kLockPriority, 0, 0, 0.5f, 0.5f, 1.0f, 1.0f,
                      pulse, 0, false, 0, 0, 1, 1);
}

}  // namespace

int LockGroupSwitch(int group) {
    if (group < 0 || group >= kSwitchGroups) return 0;
    return g_GameState.SwitchStates[group];
}

// --- LastStage_Wall ---------------------------------------------------------------------------------

LastStage_Wall::LastStage_Wall() { ApplyLastStage_WallRow(*this); }

void LastStage_Wall::Act() {
    // The switch is read on each call, so the wall opens both when its heart is touched in play
    // and when the stage restarts with the switch already on.
    if (LockGroupSwitch(Group()) > 0) SetState(kUnlocked);
    if (State == kUnlocked) {
        // From 255 the fade takes 26 calls. IsSolid is cleared on the first of them, so she can
        // pass while the wall is still visible.
        Color[0] = std::max(Color[0] - 10, 0);
        IsSolid = 0;
    }
}

// Walls, chains and hearts share one atlas set: a wall uses entry Group, a chain Group + 4 and a
// heart Group + 8. Groups 0 to 3 therefore get separate pictures, while a wall of group 4 would
// show the chain of group 0.
void LastStage_Wall::Draw() { DrawLockPiece(*this, Group(), DrawX - 20, DrawY - 20, State == kLocked); }

// --- LastStage_Heart --------------------------------------------------------------------------------

LastStage_Heart::LastStage_Heart() { ApplyLastStage_HeartRow(*this); }

void LastStage_Heart::CheckCollision() {
    // The State test makes the sparks, the shake and the switch happen once. The switch is what
    // tells the walls of the group to open, as the heart does not address them directly.
    if (State == kLocked && GetDistanceToPlayer(false) <= 60) {
        LockSparks(DrawX, DrawY, 20, 14);
        g_Camera.StartShake(16, 10);
        SetLockGroupSwitch(Group(), 1);
        SetState(kUnlocked);
    }
    // After a restart with the switch still on, the heart goes straight to kUnlocked, without the
    // touch effects, and Act then takes the lock apart as usual.
    if (LockGroupSwitch(Group()) == 1 && JustStarted()) SetState(kUnlocked);
}

// Each pass on a multiple of 10 frames breaks the first living chain of the group and returns.
// Only when a pass finds none does the heart break itself. With three chains the heart goes on the
// fourth pass, 30 frames after the first chain.
void LastStage_Heart::Act() {
    if (State != kUnlocked || Frame % 10 != 0) return;
    CharacterManager& m = cCharacterManagerObj;
    for (size_t i = 0; i < m.Objects.size(); ++i) {
        cEnemyObjectBase& o = *m.Objects[i];
        // The IsDead test matters because a chain already marked may still be in the list. Finding
        // it again would cost a pass and delay the heart.
        if (o.IsDead || o.Kind != kChainKind || o.Param != Group()) continue;
        LockSparks(o.DrawX, o.DrawY, 10, 17);
        BreakSound();
        o.IsDead = 1;
        return;
    }
    LockSparks(DrawX, DrawY, 20, 17);
    BreakSound();
    IsDead = 1;
}

void LastStage_Heart::Draw() { DrawLockPiece(*this, int64_t{Group()} + 8, DrawX - 36, DrawY - 32, true); }

// --- LastStage_Chain --------------------------------------------------------------------------------

LastStage_Chain::LastStage_Chain() { ApplyLastStage_ChainRow(*this); }

void LastStage_Chain::Act() {
    // A switch turned on in the middle of play leaves the chain locked, so the heart can break the
    // chains one by one. The fade is meant for the start of a stage whose switch is already on.
    if (LockGroupSwitch(Group()) == 1 && JustStarted()) SetState(kUnlocked);
}

void LastStage_Chain::Draw() {
    // The fade runs here and not in Act, so its pace follows the drawn frames.
    if (State == kUnlocked) Color[0] = std::max(Color[0] - 10, 0);
    DrawLockPiece(*this, int64_t{Group()} + 4, DrawX - 40, DrawY - 40, State == kLocked);
}

// --- CoelaBrakeObject -------------------------------------------------------------------------------

CoelaBrakeObject::CoelaBrakeObject() { ApplyCoelaBrakeObjectRow(*this); }

namespace {

void ShotRing(cEnemyObjectBase& o, float speed) {
    // The first shot goes straight at her and the others follow in steps of 2340. 28 steps make
    // 65520, just short of the full turn of 65536, so the ring is closed and nearly even.
    const int aim = o.GetAngleToPlayer(false);
    for (int k = 0; k < 28; ++k) {
        cCharacterManagerObj.CreateEnemyBullet(o.DrawX, o.DrawY, 1, 45, speed,
                                               static_cast<float>(k * 2340 + aim), 0, 0, 0, 1, 1.0f);
    }
    // The crystal is spent with the ring, which is why the callers can test Frame with >= and
    // still fire just one.
    o.IsDead = 1;
}

}  // namespace

void CoelaBrakeObject::Act() {
    // Scale was set by the last Draw from the remaining HP. At 1 to 6 it gives a radius of 25 to
    // 50, so a damaged crystal is also a smaller target.
    Radius = Scale * 5 + 20;
    if (Variant() == 0) {
        if (Frame % 3 == 0) {
            const int a = RandomBelow(0x10000);
            // The particle starts on a circle of 90 pixels and flies at a + 32768, half a turn
            // from its own direction, so it heads for the centre and the crystal seems to draw in
            // energy.
            SpawnEffect({.x = DrawX + 90 * GetCos(a),
                         .y = DrawY + 90 * GetSin(a),
                         .kind = EffectKind::VariantParticle,
                         .speed = 9,
                         .angle = a + 32768,
                         .sprite = 1,
                         .alpha = 10,
                         .alphaStep = 8,
                         .scale = 0.8f,
                         .life = 15});
        }
        // The ring comes 40 frames before the burst and serves as its warning; the other variant
        // keeps the same lead, 3560 to 3600.
        if (Frame == 2360) FadingGlowRing(DrawX, DrawY, 0.2f, 24);
        if (Frame >= 2400) ShotRing(*this, 16);
    } else if (Variant() == 1) {
        // Set on the first frames, before Draw divides by MaxHp to get the size.
        if (Frame <= 1) Hp = MaxHp = 60;
        // After the start, the aimed shots fall on 260, 520 and so on up to 3380, which makes 13
        // before the burst at 3600.
        if (Frame % 260 == 0) {
            cCharacterManagerObj.CreateEnemyBullet(
                DrawX, DrawY, 1, 46, 3, static_cast<float>(GetAngleToPlayer(false)), 0, 0, 1800, 1, 1.0f);
        }
        if (Frame == 3560) FadingGlowRing(DrawX, DrawY, 0.2f, 24);
        if (Frame >= 3600) ShotRing(*this, 4);
    }
}

void CoelaBrakeObject::Draw() {
    // Size follows the HP: 60 of 60 gives 6, 30 gives 3, and from 10 down it stays at 1. Without a
    // positive MaxHp the size is 1, which avoids the division.
    Scale = MaxHp > 0 ? std::max(Hp / MaxHp * 6, 1.0f) : 1.0f;
    if (!std::isfinite(Scale)) Scale = 1;
    // The picture points along the actual movement: Vx is the speed along Angle16, and Vy is added
    // on the vertical axis.
    DrawAngle = GetAngleF(GetCos(Angle16) * Vx, GetSin(Angle16) * Vx + Vy);
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    DrawAtlasSpriteEx(72, 0, &pos, 38767, DrawAngle, 0, 0.5f, 0.5f, Scale, Scale, stColor(255, 64, 64, 64), 0,
                      true, 0, 0, 1, 1);
}

// --- CoelaDamageChain -------------------------------------------------------------------------------

CoelaDamageChain::CoelaDamageChain() { ApplyCoelaDamageChainRow(*this); }

// Keeps the index inside LinkX and LinkY for any count. As it is an index, a count of 0 still
// gives link 0, a count of 1 gives links 0 and 1, and counts of 39 and 40 both give 39.
int CoelaDamageChain::LastLink() const { return std::clamp(Trunc(Links()), 0, kLinks - 1); }

void CoelaDamageChain::Act() {
    int& alpha = Color[0];
    if (Frame <= 1) {
        Links() = 0;
        alpha = 40;
    }
    // The count rises on frames 60, 63, 66 and so on, and reaches 40 on frame 177.
    if (Frame >= 60 && Frame % 3 == 0 && Links() < kLinks) Links() += 1;
    const int index = ObjectAngleIndex(Angle);
    // Links sit 40 pixels apart along Angle, so link 3 is 120 pixels from the anchor.
    // CheckCollision and Draw read these arrays, so the positions must be filled for all links up
    // to LastLink.
    for (int i = 0; i <= LastLink(); ++i) {
        LinkX[i] = DrawX + 40.0f * static_cast<float>(i) * GetCos(index);
        LinkY[i] = DrawY + 40.0f * static_cast<float>(i) * GetSin(index);
    }
    if (Frame % 5 == 0) {
        // Each spawn draws its angle, speed, y and x in that order, as it always has.
        int angle = RandomBelow(0x10000);
        const float speed = RandomWhole(4, 12);
        float y = DrawY + RandomWhole(-20, 20);
        float x = DrawX + RandomWhole(-20, 20);
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::Spark,
                     .speed = speed,
                     .angle = angle,
                     .sprite = 1,
                     .alpha = 130,
                     .alphaStep = -4,
                     .scaleStep = -0.02f});
        angle = RandomBelow(0x10000);
        y = DrawY + RandomWhole(-20, 20);
        x = DrawX + RandomWhole(-20, 20);
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::SmallGlint, .speed = 2, .angle = angle});
    }
    // From 40 the alpha needs 11 steps, so it reaches 255 on frame 60, just as the chain starts to
    // grow.
    if (Frame >= 50) alpha = std::min(alpha + 20, 255);
    if (Frame >= 580) {
        // The line above still adds 20 first, so the net loss is 20 a frame: 215 on frame 580, 195
        // on 581, and below 1 on frame 591, when the chain ends in a last burst of glints.
        alpha -= 40;
        if (alpha < 1) {
            for (int i = 0; i < 10; ++i) {
                // Angle, y, then x: the order these have always drawn in.
                const int angle = RandomBelow(0x10000);
                const float y = DrawY + RandomWhole(-20, 20);
                const float x = DrawX + RandomWhole(-20, 20);
                SpawnEffect({.x = x, .y = y, .kind = EffectKind::SmallGlint, .speed = 5, .angle = angle});
            }
            alpha = 0;
            IsDead = 1;
        }
    }
}

void CoelaDamageChain::CheckCollision() {
    // Full alpha is the sign that the chain is live. It holds from frame 60 to 579, so neither the
    // fade-in nor the fade-out can hurt her.
    if (Color[0] != 255) return;
    cPlayer& p = g_Player;
    for (int i = 0; i <= LastLink(); ++i) {
        // A reach of 20 around links 40 pixels apart makes neighbouring circles meet, so there is
        // no gap to slip through along the chain.
        if (std::hypot(LinkX[i] - p.PrevX, LinkY[i] - (p.PrevY + p.CenterOffsetY)) > 20) continue;
        // Read again for each link, so once a hit has made her invincible the remaining links of
        // the same pass are skipped.
        if (p.Returning || p.DamageInvincibleTime > 0) continue;
        p.TakeHit(1);
    }
}

void CoelaDamageChain::Draw() {
    const int angle = ObjectAngleIndex(Angle);
    const stColor tint(Color[0], Color[1], Color[2], Color[3]);
    const stPoint anchor{DrawX - 36 - g_Camera.X, DrawY - 32 - g_Camera.Y};
    // Entries past the atlas draw nothing; the sum is taken in 64 bits, so any Look is defined.
    if (int64_t{Look()} + 12 >= 0)
        DrawAtlasSpriteEx(176, static_cast<uint32_t>(int64_t{Look()} + 12), &anchor, 39762, angle + 16384, 0,
                          0.5f, 0.5f, 1.0f, 1.0f, stColor(220, Color[1], Color[2], Color[3]), 0, false, 0, 0,
                          1, 1);
    // Picks among the links up to LastLink, since the entries beyond it have not been placed yet.
    if (Frame % 5 == 0) {
        const int i = GetRandomInt(0, LastLink());
        SpawnEffect({.x = LinkX[i],
                     .y = LinkY[i],
                     .kind = EffectKind::SmallGlint,
                     .speed = 2,
                     .angle = RandomBelow(0x10000)});
    }
    // Links are turned an eighth of a turn (8192) from the chain's direction, and looks 0 and 2 a
    // further quarter, to suit how their pictures lie in the atlas.
    DrawAngle = angle + 8192 + (Look() == 0 || Look() == 2 ? 16384 : 0);
    // Leaves before the cast below, where a negative entry would wrap to a large unsigned one.
    if (int64_t{Look()} + 4 < 0) return;
    for (int i = 0; i <= LastLink(); ++i) {
        const stPoint pos{LinkX[i] - g_Camera.X, LinkY[i] - g_Camera.Y};
        DrawAtlasSpriteEx(176, static_cast<uint32_t>(int64_t{Look()} + 4), &pos, 39767, DrawAngle, 0, 0.5f,
                          0.5f, 1.0f, 1.0f, tint, 0, true, 0, 0, 1, 1);
    }
}
