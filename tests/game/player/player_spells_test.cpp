// The heroine's charged, combo, placed-object and umbrella spells on the recording kit: ChargeWater (its aim
// steering, cursor and release rows), MagicalAxe, MagicalSword, MagicalBomb and the bomb object itself,
// Warp and AquaParasol. The objects of other pieces (cursor 507, warp point 429) come from the factory with
// their type rows; the enemies and the boss the bomb and the umbrella strike are recording stand-ins.
// Expected values are worked out by hand from the spell tables.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "game/bosses/boss_base.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player_bullet.h"
#include "game/player/player_bullet_bomb.h"
#include "tests/game/player/player_fixture.h"

namespace {

using playertest::Hold;
using namespace MagicKind;

// An enemy that records the damage it takes (and keeps its HP).
class RecordingEnemy : public cEnemyObjectBase {
public:
    void TakeDamage(float damage) override { Taken.push_back(damage); }
    std::vector<float> Taken;
};

// A boss that records its hits.
class RecordingBoss : public cBossBase {
public:
    void ReceiveDamage(float damage, float stun) override { Hits.push_back({damage, stun}); }
    struct stHit {
        float damage, stun;
    };
    std::vector<stHit> Hits;
};

class PlayerSpellsTest : public playertest::CastFixture {
protected:
    void SetUp() override {
        CastFixture::SetUp();
        cPlayer& p = g_Player;
        p.BoxLeft = 185;
        p.BoxRight = 215;
        p.AttackPower = 10;
    }

    // Magic pressed on the first call and held for the next n - 1.
    static void HoldFor(int n) {
        for (int counter = 1; counter <= n; ++counter) Cast(counter);
    }

    static std::vector<cEnemyObjectBase*> ObjectsOfKind(int kind) {
        std::vector<cEnemyObjectBase*> found;
        for (auto& o : cCharacterManagerObj.Objects) {
            if (o->Kind == kind && !o->IsDead) found.push_back(o.get());
        }
        return found;
    }

    // A stand-in put into the object list, active, its draw position and box around (x, y).
    template <typename T>
    static T& Put(int kind, float x, float y, float radius) {
        auto o = std::make_unique<T>();
        T& ref = *o;
        ref.Kind = kind;
        ref.IsActive = 1;
        ref.X = ref.DrawX = x;
        ref.Y = ref.DrawY = y;
        ref.Radius = radius;
        ref.HalfWidth = ref.HalfHeight = radius;
        ref.RefreshHitBox();
        cCharacterManagerObj.Objects.push_back(std::move(o));
        return ref;
    }

    // The boss slot filled with a recording boss in battle at (x, y).
    static RecordingBoss& PutBoss(float x, float y, float radius) {
        auto b = std::make_unique<RecordingBoss>();
        RecordingBoss& ref = *b;
        ref.IsActive = 1;
        ref.BossState = static_cast<int>(eBossState::Battle);
        ref.X = ref.DrawX = x;
        ref.Y = ref.DrawY = y;
        ref.Radius = radius;
        ref.HalfWidth = ref.HalfHeight = radius;
        ref.RefreshHitBox();
        g_Boss = std::move(b);
        return ref;
    }
};

// --- ChargeWater -----------------------------------------------------------------------------------------

// One charging frame with one direction held moves the aim by 400 toward the held side, one rule a frame
// (Left before Right before Down before Up), wrapping into 0..0x10000 and settling on the side within 300.
// 0x8000 = 32768, 0x4000 = 16384, 0xC000 = 49152.
TEST_F(PlayerSpellsTest, ChargeWaterAimSteering) {
    struct Case {
        const char* name;
        bool left, right, down, up;
        int from, to;
    } const cases[] = {
        {"left from right", true, false, false, false, 0, 400},
        {"left from up", true, false, false, false, 49152, 48752},
        {"left stepping past stays, then settles", true, false, false, false, 32868, 32768},
        {"left settles from below", true, false, false, false, 32568, 32768},
        {"left at left", true, false, false, false, 32768, 32768},
        {"left wins over right", true, true, false, false, 0, 400},
        {"right at left stays", false, true, false, false, 32768, 32768},
        {"right from down", false, true, false, false, 16384, 15984},
        {"right from up", false, true, false, false, 49152, 49552},
        {"right wraps and settles", false, true, false, false, 65400, 0},
        {"right settles stepping below 0", false, true, false, false, 200, 0},
        {"right wins over down", false, true, true, false, 16384, 15984},
        {"down from right", false, false, true, false, 0, 400},
        {"down from left", false, false, true, false, 32768, 32368},
        {"down at up stays", false, false, true, false, 49152, 49152},
        {"down wraps past a turn", false, false, true, false, 65400, 264},
        {"down settles", false, false, true, false, 16584, 16384},
        {"down wins over up", false, false, true, true, 0, 400},
        {"up from right wraps", false, false, false, true, 0, 65136},
        {"up from left", false, false, false, true, 32768, 33168},
        {"up at down stays", false, false, false, true, 16384, 16384},
        {"up settles", false, false, false, true, 49352, 49152},
        {"nothing held", false, false, false, false, 1234, 1234},
    };
    cPlayer& p = g_Player;
    Equip(ChargeWater, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(eKeySlot::Left) = c.left ? 3 : 0;
        Hold(eKeySlot::Right) = c.right ? 3 : 0;
        Hold(eKeySlot::Down) = c.down ? 3 : 0;
        Hold(eKeySlot::Up) = c.up ? 3 : 0;
        p.CastState = 1;
        p.CastFrame = 10;
        p.MagicAimAngle = c.from;
        Cast(5);
        EXPECT_EQ(c.to, p.MagicAimAngle);
        EXPECT_EQ(11, p.CastFrame);
        EXPECT_EQ(3, p.ActionLockTime);
    }
}

// The press puts the cursor (type 507) 200 px along the aim: facing right (400, 300), Up held (200, 100),
// Down held (200, 500), facing left (0, 300). While charging the pose is 29 for an aim from 0x4000 to
// 0xC000 (the left half and straight down or up), else 28; the cursor follows the aim.
TEST_F(PlayerSpellsTest, ChargeWaterCursorFollowsTheAim) {
    struct Case {
        int facing;
        eKeySlot held;
        int aim;
        float x, y;
        int pose;
    } const cases[] = {
        {0, eKeySlot::Walk, 0, 400, 300, 28},
        {0, eKeySlot::Up, 0xC000, 200, 100, 29},
        {0, eKeySlot::Down, 0x4000, 200, 500, 29},
        {1, eKeySlot::Walk, 0x8000, 0, 300, 29},
    };
    cPlayer& p = g_Player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim + c.facing);
        cCharacterManagerObj.Objects.clear();
        p.CastState = p.CastFrame = 0;
        p.MagicCooldown[0] = 0;
        p.ActionState = c.facing;
        Hold(eKeySlot::Up) = Hold(eKeySlot::Down) = 0;
        Hold(c.held) = 1;
        Equip(ChargeWater, false);
        Cast(1);
        EXPECT_EQ(c.aim, p.MagicAimAngle);
        EXPECT_EQ(c.pose, p.ActionState);
        EXPECT_EQ(1, p.CastFrame);  // the press frame charges too
        const auto cursors = ObjectsOfKind(507);
        ASSERT_EQ(1u, cursors.size());
        EXPECT_NEAR(c.x, cursors[0]->X, 0.01);
        EXPECT_NEAR(c.y, cursors[0]->Y, 0.01);
        Hold(c.held) = 0;
    }
    // Right held from the left aim: 0x8000 stays; from up it turns 400 further a frame.
    p.MagicAimAngle = 0xC000;
    Hold(eKeySlot::Right) = 1;
    Cast(2);
    EXPECT_EQ(0xC000 + 400, p.MagicAimAngle);
    const auto cursors = ObjectsOfKind(507);
    ASSERT_EQ(1u, cursors.size());
    // 400 units past straight up: 2.197 degrees to the right.
    const double turn = 2 * 3.14159265358979 * (0xC000 + 400) / 65536.0;
    EXPECT_NEAR(200 + 200 * std::cos(turn), cursors[0]->X, 0.05);
    EXPECT_NEAR(300 + 200 * std::sin(turn), cursors[0]->Y, 0.05);
}

// Released after n frames of charge (CastFrame n, D = 4 the table's damage), the jet of weapon 18 from
// (200, 281) along the aim: n 10 speed 9, c 4, lock and cooldown 20; n 40: 40 / 10 + 16 = 20, 40 / 17 + 4 =
// 6, 10; n 100: min(40, 26) = 26, min(14, 100 / 14 + 1) = 8, 5; doubled 31 and 8 + 4 = 12; n 400: 40 and 14.
// n / 5 + 2 drops of effect 151; the cursor is gone.
TEST_F(PlayerSpellsTest, ChargeWaterReleaseRows) {
    struct Case {
        int held;
        bool doubled;
        float speed, damage;
        int lock;
    } const cases[] = {
        {10, false, 9, 4, 20},  {40, false, 20, 6, 10},  {100, false, 26, 8, 5},
        {100, true, 31, 12, 5}, {400, false, 40, 14, 5},
    };
    cPlayer& p = g_Player;
    p.MagicDamage[ChargeWater] = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held * 10 + c.doubled);
        cCharacterManagerObj.ResetPlayerShots();
        cCharacterManagerObj.ClearEffects();
        cCharacterManagerObj.Objects.clear();
        p.MagicCooldown[0] = 0;
        Equip(ChargeWater, c.doubled);
        HoldFor(c.held);
        EXPECT_EQ(c.held, p.CastFrame);
        Cast(0);
        const auto jets = Live(ChargeWater);
        ASSERT_EQ(1u, jets.size());
        EXPECT_EQ(c.speed, jets[0]->Speed);
        EXPECT_EQ(c.damage, jets[0]->Damage);
        EXPECT_EQ(200.0f, jets[0]->X);
        EXPECT_EQ(281.0f, jets[0]->Y);
        EXPECT_EQ(0, jets[0]->Angle);
        EXPECT_EQ(c.lock, p.ActionLockTime);
        EXPECT_EQ(c.lock, p.MagicCooldown[0]);
        EXPECT_EQ(static_cast<size_t>(c.held / 5 + 2), Effects(151).size());
        EXPECT_TRUE(ObjectsOfKind(507).empty());
        EXPECT_EQ(0, p.CastState);
        EXPECT_EQ(0, p.CastFrame);
    }
}

// Let go on the first or second frame of the charge: the cursor goes, no jet and no cooldown, the pose keeps
// its facing. The full-charge burst comes once, on charge frame 182 (182 / 14 = 13 > 12).
TEST_F(PlayerSpellsTest, ChargeWaterEarlyReleaseAndFullCharge) {
    cPlayer& p = g_Player;
    for (int held : {1, 2}) {
        SCOPED_TRACE(held);
        cCharacterManagerObj.Objects.clear();
        p.ActionState = 1;
        Equip(ChargeWater, false);
        HoldFor(held);
        Cast(0);
        EXPECT_TRUE(Live(ChargeWater).empty());
        EXPECT_EQ(0, p.MagicCooldown[0]);
        EXPECT_EQ(0, p.CastState);
        EXPECT_EQ(1, p.ActionState);
        EXPECT_TRUE(ObjectsOfKind(507).empty());
    }
    HoldFor(181);
    EXPECT_TRUE(Effects(123).empty());
    Cast(182);
    EXPECT_EQ(1u, Effects(123).size());
    for (int counter = 183; counter <= 220; ++counter) Cast(counter);
    EXPECT_EQ(1u, Effects(123).size());
    EXPECT_EQ(1, p.ChargeReady);
    Cast(0);
    EXPECT_EQ(0, p.ChargeReady);
}

// --- MagicalAxe ------------------------------------------------------------------------------------------

// Pressed and let go at once: the raise ends on frame 24 (call 24); the release waits until frame 32 of
// state 2 (call 56) and the swing's axe (weapon 24, speed 0, angle 0xC000) comes on the next call from
// (160, 300) with c = 56 / 15 + D = 3 + 2 = 5 (the charge ran 56 frames). Its shake 12 for 6 on swing frame
// 19; the cast ends after swing frame 37.
TEST_F(PlayerSpellsTest, AxeEarlyReleaseSwingsThirtyTwoFramesIntoTheCharge) {
    cPlayer& p = g_Player;
    p.MagicDamage[MagicalAxe] = 2;
    Equip(MagicalAxe, false);
    Cast(1);
    EXPECT_EQ(1, p.CastState);
    EXPECT_EQ(72, p.ActionState);
    EXPECT_EQ(60, p.MagicCooldown[0]);
    for (int call = 2; call <= 23; ++call) Cast(0);
    EXPECT_EQ(1, p.CastState);
    Cast(0);  // call 24
    EXPECT_EQ(2, p.CastState);
    EXPECT_EQ(74, p.ActionState);
    for (int call = 25; call <= 55; ++call) Cast(0);
    EXPECT_EQ(2, p.CastState);
    EXPECT_EQ(31, p.CastFrame);
    Cast(0);  // call 56: frame 32
    EXPECT_EQ(4, p.CastState);
    EXPECT_TRUE(Live(MagicalAxe).empty());
    Cast(0);
    const auto axes = Live(MagicalAxe);
    ASSERT_EQ(1u, axes.size());
    EXPECT_EQ(160.0f, axes[0]->X);
    EXPECT_EQ(300.0f, axes[0]->Y);
    EXPECT_EQ(5.0f, axes[0]->Damage);
    EXPECT_EQ(78, p.ActionState);
    EXPECT_EQ(56, p.CastTimer);
    for (int frame = 2; frame <= 18; ++frame) Cast(0);
    EXPECT_EQ(0, g_Camera.ShakeFrames);
    Cast(0);  // swing frame 19
    EXPECT_EQ(6, g_Camera.ShakeFrames);
    EXPECT_EQ(12.0f, g_Camera.ShakeMagnitude);
    EXPECT_TRUE(Live(kWeaponAxeWave).empty());
    for (int frame = 20; frame <= 37; ++frame) Cast(0);
    EXPECT_EQ(4, p.CastState);
    Cast(0);
    EXPECT_EQ(0, p.CastState);
}

// Held through the full charge (raise 24, state 2 for 64, state 3 for 64: call 152, the charge 152) and let
// go: the charged swing. Its axe c = D + 11 + 152 / 15 = 2 + 11 + 10 = 23 (doubled 152 / 12 = 12: 25); on
// swing frame 19 two AxeWaves with that c: drawn (style 100) at (310, 290), invisible at (330, 280), shake 16
// for 12; doubled on frame 22 two more at (360, 290) and (380, 280), c = 152 / 7 + 2 + 18 = 41. The
// full-charge burst once, at charge 151.
TEST_F(PlayerSpellsTest, AxeChargedSwingThrowsItsWaves) {
    struct Case {
        bool doubled;
        float axe;
        size_t waves;
    } const cases[] = {{false, 23, 2}, {true, 25, 4}};
    cPlayer& p = g_Player;
    p.MagicDamage[MagicalAxe] = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doubled);
        cCharacterManagerObj.ResetPlayerShots();
        cCharacterManagerObj.ClearEffects();
        g_Camera.ShakeFrames = 0;
        p.MagicCooldown[0] = 0;
        Equip(MagicalAxe, c.doubled);
        HoldFor(151);
        EXPECT_EQ(3, p.CastState);
        EXPECT_EQ(63, p.CastFrame);
        EXPECT_EQ(1u, Effects(123).size());
        Cast(0);  // call 152: held there 64 frames
        EXPECT_EQ(5, p.CastState);
        EXPECT_EQ(152, p.CastTimer);
        Cast(0);
        const auto axes = Live(MagicalAxe);
        ASSERT_EQ(1u, axes.size());
        EXPECT_EQ(c.axe, axes[0]->Damage);
        for (int frame = 2; frame <= 18; ++frame) Cast(0);
        EXPECT_TRUE(Live(kWeaponAxeWave).empty());
        Cast(0);  // frame 19
        auto waves = Live(kWeaponAxeWave);
        ASSERT_EQ(2u, waves.size());
        EXPECT_EQ(310.0f, waves[0]->X);
        EXPECT_EQ(290.0f, waves[0]->Y);
        EXPECT_EQ(100, waves[0]->Style);
        EXPECT_EQ(330.0f, waves[1]->X);
        EXPECT_EQ(280.0f, waves[1]->Y);
        EXPECT_EQ(0, waves[1]->Style);
        EXPECT_EQ(c.axe, waves[0]->Damage);
        EXPECT_EQ(12, g_Camera.ShakeFrames);
        EXPECT_EQ(16.0f, g_Camera.ShakeMagnitude);
        for (int frame = 20; frame <= 22; ++frame) Cast(0);
        waves = Live(kWeaponAxeWave);
        ASSERT_EQ(c.waves, waves.size());
        if (c.doubled) {
            EXPECT_EQ(360.0f, waves[2]->X);
            EXPECT_EQ(290.0f, waves[2]->Y);
            EXPECT_EQ(380.0f, waves[3]->X);
            EXPECT_EQ(280.0f, waves[3]->Y);
            EXPECT_EQ(41.0f, waves[2]->Damage);
        }
        for (int frame = 23; frame <= 38; ++frame) Cast(0);
        EXPECT_EQ(0, p.CastState);
    }
}

// --- MagicalSword ----------------------------------------------------------------------------------------

// The first swing (weapon 4, stage 0) on the press from (190, 300), speed 2. A second press on stage 1's
// frame `at` chains only inside frames 5..20: the second swing (stage 1) then starts on frame 24, otherwise
// the cast ends on frame 27.
TEST_F(PlayerSpellsTest, SwordComboWindow) {
    struct Case {
        int at;
        bool chains;
    } const cases[] = {{4, false}, {5, true}, {20, true}, {21, false}};
    cPlayer& p = g_Player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        cCharacterManagerObj.ResetPlayerShots();
        p.CastState = p.CastFrame = 0;
        Equip(MagicalSword, false);
        Cast(1);
        EXPECT_EQ(1, p.CastState);
        EXPECT_EQ(66, p.ActionState);
        EXPECT_EQ(20, p.ActionLockTime);
        auto swings = Live(MagicalSword);
        ASSERT_EQ(1u, swings.size());
        EXPECT_EQ(190.0f, swings[0]->X);
        EXPECT_EQ(2.0f, swings[0]->Speed);
        EXPECT_EQ(0, swings[0]->Direction);
        for (int frame = 2; frame <= 23; ++frame) Cast(frame == c.at ? 1 : 0);
        EXPECT_EQ(1, p.CastState);
        Cast(0);  // frame 24
        EXPECT_EQ(c.chains ? 2 : 1, p.CastState);
        if (!c.chains) {
            Cast(0);
            Cast(0);
            EXPECT_EQ(1, p.CastState);
            Cast(0);  // frame 27
            EXPECT_EQ(0, p.CastState);
        }
    }
}

// The whole combo: stage 2 (pose 68, stage-1 swing, lock 27) chained by a press on its frame 10, stage 3
// (pose 70, stage-2 swing, lock 27): standing still she steps 2 px forward on frames 2..5 (X 200 -> 208),
// rises at Vy -10 on frames 7..19 with effects 120 and 121 each frame, and the cast ends after frame 26.
// Right held speeds her by RunAccel toward the run speed.
TEST_F(PlayerSpellsTest, SwordThreeStages) {
    cPlayer& p = g_Player;
    Equip(MagicalSword, false);
    Cast(1);
    for (int frame = 2; frame <= 23; ++frame) Cast(frame == 6 ? 1 : 0);
    Cast(0);
    ASSERT_EQ(2, p.CastState);
    Cast(0);  // stage 2 frame 1
    EXPECT_EQ(68, p.ActionState);
    EXPECT_EQ(27, p.ActionLockTime);
    auto swings = Live(MagicalSword);
    ASSERT_EQ(2u, swings.size());
    EXPECT_EQ(1, swings[1]->Direction);
    for (int frame = 2; frame <= 23; ++frame) Cast(frame == 10 ? 1 : 0);
    EXPECT_EQ(2, p.CastState);
    Cast(0);  // frame 24
    ASSERT_EQ(3, p.CastState);
    p.Vx = 0;
    Cast(0);  // stage 3 frame 1
    EXPECT_EQ(70, p.ActionState);
    swings = Live(MagicalSword);
    ASSERT_EQ(3u, swings.size());
    EXPECT_EQ(2, swings[2]->Direction);
    for (int frame = 2; frame <= 6; ++frame) Cast(0);
    EXPECT_EQ(208.0f, p.X);
    EXPECT_EQ(0.0f, p.Vy);
    Cast(0);  // frame 7
    EXPECT_EQ(-10.0f, p.Vy);
    for (int frame = 8; frame <= 19; ++frame) Cast(0);
    EXPECT_EQ(13u, Effects(120).size());
    EXPECT_EQ(13u, Effects(121).size());
    p.Vy = 0;
    Hold(eKeySlot::Right) = 1;
    Cast(0);  // frame 20: no more rising, steering on
    EXPECT_EQ(0.0f, p.Vy);
    EXPECT_FLOAT_EQ(p.RunAccel, p.Vx);
    Hold(eKeySlot::Right) = 0;
    for (int frame = 21; frame <= 26; ++frame) Cast(0);
    EXPECT_EQ(3, p.CastState);
    Cast(0);
    EXPECT_EQ(0, p.CastState);
    EXPECT_EQ(0, p.ActionState);
}

// --- MagicalBomb -----------------------------------------------------------------------------------------

// The throw: a bomb object (type 409) at (200, 300), parameter 1 with both slots (lock 3, cooldown 7), else
// 0 (lock 4, cooldown 11); below 5 Mp nothing.
TEST_F(PlayerSpellsTest, BombThrow) {
    struct Case {
        bool doubled;
        int param, lock, cooldown;
    } const cases[] = {{false, 0, 4, 11}, {true, 1, 3, 7}};
    cPlayer& p = g_Player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doubled);
        cCharacterManagerObj.Objects.clear();
        p.MagicCooldown[0] = 0;
        Equip(MagicalBomb, c.doubled);
        Cast(1);
        const auto bombs = ObjectsOfKind(409);
        ASSERT_EQ(1u, bombs.size());
        ASSERT_NE(nullptr, dynamic_cast<PlayerBullet_Bomb*>(bombs[0]));
        EXPECT_EQ(200.0f, bombs[0]->X);
        EXPECT_EQ(300.0f, bombs[0]->Y);
        EXPECT_EQ(c.param, bombs[0]->Param);
        EXPECT_EQ(c.lock, p.ActionLockTime);
        EXPECT_EQ(c.cooldown, p.MagicCooldown[0]);
    }
    cCharacterManagerObj.Objects.clear();
    p.MagicCooldown[0] = 0;
    p.Mp = 4;
    Cast(1);
    EXPECT_TRUE(ObjectsOfKind(409).empty());
}

class PlayerBombTest : public PlayerSpellsTest {
protected:
    // A bomb of parameter `param` made by the factory at (500, 300), resting (no fall).
    static PlayerBullet_Bomb& Bomb(int param) {
        auto* bomb = dynamic_cast<PlayerBullet_Bomb*>(
            testsupport::Spawn({.x = 500, .y = 300, .type = 409, .param = param, .startActive = 1.0f}));
        EXPECT_NE(nullptr, bomb);
        bomb->MaxFallSpeed = 0;
        return *bomb;
    }

    // One play frame of the bomb: the frame counter, then its action.
    static void Step(PlayerBullet_Bomb& bomb, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++bomb.Frame;
            bomb.Act();
        }
    }
};

// Its construction: kind 409, radius 22, box 18 x 26, HP 3, bounce 0.2, always active, harmless and not
// damageable. The fuse runs 140 frames; the blast radius then grows 10 a frame from 22 and stops at 50 (70
// with both slots); it is gone after blast frame 19 (marked on frame 20). Friction slows it 0.05 a frame.
TEST_F(PlayerBombTest, FuseThenAGrowingBlast) {
    struct Case {
        int param;
        float radii[6];  // after blast frames 1..6
    } const cases[] = {{0, {32, 42, 50, 50, 50, 50}}, {1, {32, 42, 52, 62, 70, 70}}};
    const PlayerBullet_Bomb made;
    EXPECT_EQ(409, made.Kind);
    EXPECT_EQ(22.0f, made.Radius);
    EXPECT_EQ(18.0f, made.HalfWidth);
    EXPECT_EQ(26.0f, made.HalfHeight);
    EXPECT_EQ(3.0f, made.Hp);
    EXPECT_EQ(0.2f, made.Bounce);
    EXPECT_EQ(1, made.AlwaysActive);
    EXPECT_EQ(0, made.HurtsPlayer);
    EXPECT_EQ(0, made.Damageable);
    EXPECT_EQ(0, made.Param);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        PlayerBullet_Bomb& bomb = Bomb(c.param);
        EXPECT_EQ(c.param, bomb.Param);
        bomb.Vx = 1.0f;
        Step(bomb);
        EXPECT_FLOAT_EQ(0.95f, bomb.Vx);
        Step(bomb, 138);
        EXPECT_EQ(0, bomb.State);
        Step(bomb);  // frame 140
        EXPECT_EQ(1, bomb.State);
        EXPECT_EQ(0, bomb.Frame);
        for (float r : c.radii) {
            Step(bomb);
            EXPECT_EQ(r, bomb.Radius) << bomb.Frame;
        }
        Step(bomb, 13);  // blast frame 19
        EXPECT_EQ(0, bomb.IsDead);
        Step(bomb);
        EXPECT_EQ(1, bomb.IsDead);
    }
}

// Ice (5) or water (6) reaching it during the fuse removes it without a blast; another element does not.
TEST_F(PlayerBombTest, IceOrWaterPutsTheFuseOut) {
    for (int element : {5, 6, 9}) {
        PlayerBullet_Bomb& bomb = Bomb(0);
        Step(bomb, 10);
        bomb.HitElement = element;
        Step(bomb);
        EXPECT_EQ(element != 9, bomb.IsDead == 1) << element;
        EXPECT_EQ(0, bomb.State);
    }
}

// AttackPower 10. An enemy 60 px away (radius 20) is reached on blast frame 2 (radius 42) and takes 10 x 0.1
// x 3 = 3, or 5 with both slots, once (its invincibility 15). The boss 80 px away (radius 40) takes 3 with
// stun 50, or 4 with stun 70, once. An enemy 115 px away (radius 50) is reached only by the wider blast (70).
// A breakable block (kind 74) 30 px away records element 9 and invincibility 3.
TEST_F(PlayerBombTest, BlastHurtsEnemiesTheBossAndStrikesBlocks) {
    struct Case {
        int param;
        float enemy, boss, stun;
        size_t farHits;
    } const cases[] = {{0, 3, 3, 50, 0}, {1, 5, 4, 70, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        cCharacterManagerObj.Objects.clear();
        PlayerBullet_Bomb& bomb = Bomb(c.param);
        RecordingEnemy& enemy = Put<RecordingEnemy>(1, 560, 300, 20);
        enemy.Damageable = 1;
        RecordingEnemy& far = Put<RecordingEnemy>(1, 500, 415, 50);
        far.Damageable = 1;
        RecordingEnemy& block = Put<RecordingEnemy>(74, 530, 300, 20);
        RecordingBoss& boss = PutBoss(420, 300, 40);
        Step(bomb, 141);  // blast frame 1: radius 32
        EXPECT_TRUE(enemy.Taken.empty());
        EXPECT_TRUE(boss.Hits.empty());
        EXPECT_EQ(9, block.HitElement);
        EXPECT_EQ(3, block.Invincible);
        Step(bomb);  // radius 42
        ASSERT_EQ(1u, enemy.Taken.size());
        EXPECT_FLOAT_EQ(c.enemy, enemy.Taken[0]);
        EXPECT_EQ(15, enemy.Invincible);
        ASSERT_EQ(1u, boss.Hits.size());
        EXPECT_FLOAT_EQ(c.boss, boss.Hits[0].damage);
        EXPECT_EQ(c.stun, boss.Hits[0].stun);
        EXPECT_EQ(15, boss.Invincible);
        Step(bomb, 17);
        EXPECT_EQ(1u, enemy.Taken.size());
        EXPECT_EQ(1u, boss.Hits.size());
        EXPECT_EQ(c.farHits, far.Taken.size());
        EXPECT_TRUE(block.Taken.empty());  // not damageable
    }
}

// --- Warp ------------------------------------------------------------------------------------------------

// The first press places a warp point (type 429) on her (cooldown 25, lock 10); the next press, with the
// cooldown still running, starts the warp (cooldown 20, pose 110): on the 31st frame she is placed on the
// point's draw position (truncated), the point is removed and ten effects 40 ring her.
TEST_F(PlayerSpellsTest, WarpPlacesAPointThenWarpsOntoIt) {
    cPlayer& p = g_Player;
    p.ActionState = 1;
    Equip(Warp, false);
    Cast(1);
    EXPECT_EQ(1, p.CastState);
    EXPECT_EQ(25, p.MagicCooldown[0]);
    EXPECT_EQ(10, p.ActionLockTime);
    auto points = ObjectsOfKind(429);
    ASSERT_EQ(1u, points.size());
    EXPECT_EQ(200.0f, points[0]->X);
    EXPECT_EQ(300.0f, points[0]->Y);
    points[0]->DrawX = 250.7f;
    points[0]->DrawY = 320.2f;
    p.X = p.PrevX = 900;
    p.DrawnActionState = 3;
    Cast(0);
    Cast(1);  // cooldown 25 still running
    EXPECT_EQ(2, p.CastState);
    EXPECT_EQ(20, p.MagicCooldown[0]);
    EXPECT_EQ(110, p.ActionState);
    for (int frame = 2; frame <= 30; ++frame) Cast(0);
    EXPECT_EQ(900.0f, p.X);
    EXPECT_EQ(2, p.CastState);
    Cast(0);  // frame 31
    EXPECT_EQ(250.0f, p.X);
    EXPECT_EQ(320.0f, p.Y);
    EXPECT_TRUE(ObjectsOfKind(429).empty());
    EXPECT_EQ(10u, Effects(40).size());
    EXPECT_EQ(0, p.CastState);
    EXPECT_EQ(1, p.ActionState);
}

// A point already in the list (made some other way) readies the warp without a press.
TEST_F(PlayerSpellsTest, WarpFindsAPointByItsKind) {
    testsupport::Spawn({.x = 700, .y = 300, .type = 429, .startActive = 1.0f});
    Equip(Warp, false);
    Cast(0);
    EXPECT_EQ(1, g_Player.CastState);
    Cast(1);
    EXPECT_EQ(2, g_Player.CastState);
    EXPECT_EQ(1u, ObjectsOfKind(429).size());
}

// A point a stage puts past the int range lands her at the int's ends: the point of cell 53,687,091 (pixel
// 2,147,483,660, the float 2^31) at X 2^31 - 1, whose float is 2^31; the point of row -2^31 (pixel
// -85,899,345,900, the float -85,899,345,920) at Y -2^31.
TEST_F(PlayerSpellsTest, WarpOntoAPointBeyondTheIntRangeLandsAtTheIntsEnds) {
    testsupport::Spawn({.x = 2147483648.0f, .y = -85899345920.0f, .type = 429, .startActive = 1.0f});
    Equip(Warp, false);
    Cast(0);
    Cast(1);
    ASSERT_EQ(2, g_Player.CastState);
    for (int frame = 2; frame <= 31; ++frame) Cast(0);
    EXPECT_EQ(2147483648.0f, g_Player.X);
    EXPECT_EQ(-2147483648.0f, g_Player.Y);
    EXPECT_TRUE(ObjectsOfKind(429).empty());
}

// --- AquaParasol -----------------------------------------------------------------------------------------

// She stands at (200, 300), box 185..215: the head line b = 270, the strike zone from 200 to 220 (its
// bottom below 200, its top at 220 or above) within 25 px sideways; it strikes on even frames. A spike
// (kind 37) falling into it bounces (Vy -9, Vx + (230 - 200) / 15 = 2); one rising faster than 4 does not.
// A damageable enemy in it takes 10 x 0.1 x 4 = 4 (hit stop 3, invincibility 15); the boss in battle takes
// 4 with stun 20.
TEST_F(PlayerSpellsTest, ParasolStrikesWhatComesDown) {
    cPlayer& p = g_Player;
    p.MagicDamage[AquaParasol] = 4;
    cEnemyObjectBase& spike = Put<cEnemyObjectBase>(37, 230, 205, 10);
    spike.Vy = 2;
    cEnemyObjectBase& rising = Put<cEnemyObjectBase>(37, 170, 205, 10);
    rising.Vy = -5;
    cEnemyObjectBase& high = Put<cEnemyObjectBase>(37, 200, 180, 10);  // bottom 190
    high.Vy = 2;
    RecordingEnemy& enemy = Put<RecordingEnemy>(1, 190, 210, 10);
    enemy.Damageable = 1;
    RecordingBoss& boss = PutBoss(200, 200, 15);  // box 185..215
    Equip(AquaParasol, false);
    Cast(0);  // frame 1: nothing
    EXPECT_EQ(2.0f, spike.Vy);
    EXPECT_TRUE(enemy.Taken.empty());
    Cast(0);
    EXPECT_EQ(-9.0f, spike.Vy);
    EXPECT_EQ(2.0f, spike.Vx);
    EXPECT_EQ(-5.0f, rising.Vy);
    EXPECT_EQ(2.0f, high.Vy);
    ASSERT_EQ(1u, enemy.Taken.size());
    EXPECT_FLOAT_EQ(4.0f, enemy.Taken[0]);
    EXPECT_EQ(3, enemy.HitStop);
    EXPECT_EQ(15, enemy.Invincible);
    ASSERT_EQ(1u, boss.Hits.size());
    EXPECT_FLOAT_EQ(4.0f, boss.Hits[0].damage);
    EXPECT_EQ(20.0f, boss.Hits[0].stun);
    EXPECT_EQ(2, boss.HitStop);
}

// Enemy shots strictly inside the band above her head stop at once: x between 160 and 240, y between the
// umbrella line 210 and 230 (reversed gravity: b = 330, y between 370 and 390).
TEST_F(PlayerSpellsTest, ParasolStopsEnemyShotsAboveHerHead) {
    struct Case {
        int sign;
        float x, y;
        bool stopped;
    } const cases[] = {
        {1, 200, 220, true},  {1, 239, 211, true},   {1, 240, 220, false},
        {1, 200, 210, false}, {1, 200, 230, false},  {1, 200, 300, false},
        {-1, 200, 380, true}, {-1, 200, 220, false}, {-1, 161, 389, true},
    };
    Equip(AquaParasol, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y * c.sign + c.x);
        g_GameState.GravitySign = c.sign;
        EnemyBullet& shot = *cCharacterManagerObj.EnemyBullets[0];
        shot.IsActive = 1;
        shot.DrawX = c.x;
        shot.DrawY = c.y;
        Cast(0);
        EXPECT_EQ(c.stopped ? 0 : 1, shot.IsActive);
        shot.IsActive = 0;
    }
}

// --- What the spells show ----------------------------------------------------------------------------------

constexpr uint16_t kHerPriority = 39767;
constexpr uint16_t kShotPriority = 38767;  // also the magic circle and the bomb
constexpr uint16_t kAfterImagePriority = 39777;

class PlayerSpellsDrawTest : public PlayerSpellsTest {
protected:
    void SetUp() override {
        PlayerSpellsTest::SetUp();
        playertest::GivePlainSets({33, 37, 40, 44, 57});
        playertest::GiveAtlasSets({70, 72, 73, 74, 75, 77, 78, 80, 88, 99, 144});
        g_Player.OnGround = 1;
    }

    // The requests of image set `set` at `priority`.
    static std::vector<stDrawRequest> Of(int set, uint16_t priority) {
        std::vector<stDrawRequest> found;
        for (const stDrawRequest& r : testsupport::RequestsOf(set)) {
            if (r.priority == priority) found.push_back(r);
        }
        return found;
    }
};

// Each spell cast on the kit with the Magic counters given (standing, facing right), its shots updated once
// and drawn, the objects drawn, then her frame drawn with the pose counter at 0 (tick 1). Her cell by pose
// at tick 1: stand (0, 0, 40 x 80); cast 28 (240, 0, 80 x 80); DashBroom 56 (360, 560, 80 x 80); tea 58
// (0, 2320, 80 x 80); air jump 8 (0, 240, 40 x 80); bubble 42 (320, 480, 80 x 80); bow 62 (0, 1680, 80 x
// 120), released 64 (400, 1680, 80 x 120); sword 66 (0, 1800, 40 x 120); axe raised 72 (0, 2480, 160 x
// 120); chant 110 (480, 640, 120 x 80). What goes with it: the jet (set 72 entry 0), the arrow (74, 0), the
// bubble (73, 0), the bomb (144, 0), the magic circle (80, 1), the umbrella (70, 0) at her priority, the axe
// wave from her sheet (source y 2960), the two after-images of SpeedUp, and the star's flash colour (90, 90,
// 90) on her cell.
TEST_F(PlayerSpellsDrawTest, EachSpellShowsItsPoseAndPictures) {
    struct Case {
        const char* name;
        int spell;
        std::vector<int> counters;
        stRect cell;
        int set;  // 0: nothing more to check
        int entry;
        uint16_t priority;
        size_t count;
        int flash;  // red of her cell's colour
    } const cases[] = {
        {"sword", MagicalSword, {1}, {0, 1800, 40, 120}, 0, 0, 0, 0, 64},
        {"charging water", ChargeWater, {1, 2, 3}, {240, 0, 80, 80}, 0, 0, 0, 0, 64},
        {"water jet", ChargeWater, {1, 2, 3, 4, 5, 0}, {240, 0, 80, 80}, 72, 0, kShotPriority, 1, 64},
        {"axe raised", MagicalAxe, {1}, {0, 2480, 160, 120}, 0, 0, 0, 0, 64},
        {"arrow", MagicalArrow, {1, 2, 3, 4, 0}, {400, 1680, 80, 120}, 74, 0, kShotPriority, 1, 64},
        {"bow", MagicalArrow, {1, 2}, {0, 1680, 80, 120}, 0, 0, 0, 0, 64},
        {"bomb", MagicalBomb, {1}, {240, 0, 80, 80}, 144, 0, kShotPriority, 1, 64},
        {"warp", Warp, {1, 0, 1}, {480, 640, 120, 80}, 80, 1, kShotPriority, 1, 64},
        {"stop", Stop, {1}, {480, 640, 120, 80}, 80, 1, kShotPriority, 1, 64},
        {"slow", Slow, {1}, {480, 640, 120, 80}, 80, 1, kShotPriority, 1, 64},
        {"umbrella", AquaParasol, {0}, {0, 0, 40, 80}, 70, 0, kHerPriority, 1, 64},
        {"speed-up", SpeedUp, {1}, {0, 0, 40, 80}, 33, 0, kAfterImagePriority, 2, 64},
        {"tea", TeaTime, {0, 0}, {0, 2320, 80, 80}, 0, 0, 0, 0, 64},
        {"star", Invincible, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 40, 80}, 0, 0, 0, 0, 90},
        {"broom", DashBroom, {1, 2}, {360, 560, 80, 80}, 0, 0, 0, 0, 64},
        {"air bound", AirBound, {1}, {0, 240, 40, 80}, 0, 0, 0, 0, 64},
        {"bubble", ControlBubble, {1}, {320, 480, 80, 80}, 73, 0, kShotPriority, 1, 64},
    };
    cPlayer& p = g_Player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCharacterManagerObj.ResetPlayerShots();
        cCharacterManagerObj.Objects.clear();
        p.CastState = p.CastFrame = 0;
        p.MagicCooldown[0] = p.MagicCooldown[1] = 0;
        p.ActionState = 0;
        p.SpeedUpTime = p.StarInvincibleTime = 0;
        p.FlashColor[0] = p.FlashColor[1] = p.FlashColor[2] = 64;
        Equip(c.spell, false);
        for (int counter : c.counters) Cast(counter);
        ClearDrawQueue();
        for (cPlayerBullet* s : cCharacterManagerObj.PlayerShots) {
            if (s->Active) s->Update();
        }
        for (cPlayerBullet* s : cCharacterManagerObj.PlayerShots) {
            if (s->Active) s->Draw();
        }
        for (auto& o : cCharacterManagerObj.Objects) o->Draw();
        p.AnimCounter = 0;
        p.Draw();
        const auto her = Of(33, kHerPriority);
        ASSERT_EQ(1u, her.size());
        EXPECT_EQ(c.cell.x, her[0].src.x);
        EXPECT_EQ(c.cell.y, her[0].src.y);
        EXPECT_EQ(c.cell.w, her[0].src.w);
        EXPECT_EQ(c.cell.h, her[0].src.h);
        EXPECT_EQ(stColor(255, c.flash, c.flash, c.flash).argb, her[0].colour.argb);
        if (c.set == 0) continue;
        // Her after-images come from her own sheet; elsewhere only the entry asked for counts (the warp
        // point draws entry 0 of the circle's set beside the cast's circle, entry 1).
        auto extra = Of(c.set, c.priority);
        if (c.set != 33) {
            std::erase_if(extra,
                          [&](const stDrawRequest& r) { return r.entry != static_cast<uint32_t>(c.entry); });
        }
        ASSERT_EQ(c.count, extra.size());
    }
}

// The charged axe's drawn wave (style 100) comes from her sheet, source (0, 2960, 120 x 160), 120 px wide
// and centred on the wave 120 px up: wave at (310, 290) -> (250, 170); the invisible one draws nothing.
TEST_F(PlayerSpellsDrawTest, AxeWaveDrawsFromHerSheet) {
    Equip(MagicalAxe, false);
    HoldFor(151);
    for (int i = 0; i < 20; ++i) Cast(0);  // the release, swing frames 1..19
    ASSERT_EQ(2u, Live(kWeaponAxeWave).size());
    ClearDrawQueue();
    for (cPlayerBullet* s : Live(kWeaponAxeWave)) s->Draw();
    const auto waves = Of(33, kShotPriority);
    ASSERT_EQ(1u, waves.size());
    EXPECT_EQ(0, waves[0].src.x);
    EXPECT_EQ(2960, waves[0].src.y);
    EXPECT_EQ(250, waves[0].dst.x);
    EXPECT_EQ(170, waves[0].dst.y);
}

// The bomb's fuse sprite: entry AnimFrame of set 144 at (draw x - 12, draw y - 64 + 20) in the view, scale
// 1.2, colour (255, 80, 80, 64); from AnimCounter 45 (a multiple of 5 above 40) a frame further; nothing
// once it blasts.
TEST_F(PlayerSpellsDrawTest, BombFuseSprite) {
    cEnemyObjectBase& bomb = *testsupport::Spawn({.x = 500, .y = 300, .type = 409, .startActive = 1.0f});
    bomb.DrawX = 500;
    bomb.DrawY = 300;
    SetView(100, 50);
    ClearDrawQueue();
    bomb.Draw();
    auto sprite = Of(144, kShotPriority);
    ASSERT_EQ(1u, sprite.size());
    EXPECT_EQ(0u, sprite[0].entry);
    EXPECT_EQ(388, sprite[0].x);  // 500 - 100 - 12
    EXPECT_EQ(206, sprite[0].y);  // 300 - 50 - 64 + 20
    EXPECT_EQ(1.2f, sprite[0].scaleX);
    EXPECT_EQ(stColor(255, 80, 80, 64).argb, sprite[0].colour.argb);
    bomb.AnimCounter = 45;
    ClearDrawQueue();
    bomb.Draw();
    sprite = Of(144, kShotPriority);
    ASSERT_EQ(1u, sprite.size());
    EXPECT_EQ(1u, sprite[0].entry);
    bomb.State = 1;
    ClearDrawQueue();
    bomb.Draw();
    EXPECT_TRUE(Of(144, kShotPriority).empty());
}

}  // namespace
