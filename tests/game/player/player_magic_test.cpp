// The heroine's magic on the recording kit: the spell table's bindings and pick-up voices, the end of a cast,
// the cast pose, the trigger patterns, and every shooting spell's cast (shots, places, speeds, locks,
// cooldowns, flash, voice, sound) with what it draws. Expected values are worked out by hand from the spell
// tables; the tests give every weapon damage 1.0.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "game/player/magic_kind.h"
#include "game/player/player_bullet.h"
#include "tests/game/player/player_fixture.h"

namespace {

using playertest::Hold;
using playertest::RecordingSound;
using namespace MagicKind;
using SoundPlayer::ISoundPlayer;

// Puts a recording player in a catalogue global for the test's lifetime.
class SoundSpy {
public:
    explicit SoundSpy(ISoundPlayer*& global) : m_Global(global), m_Saved(global) { global = &Player; }
    ~SoundSpy() { m_Global = m_Saved; }
    SoundSpy(const SoundSpy&) = delete;
    SoundSpy& operator=(const SoundSpy&) = delete;
    RecordingSound Player;

private:
    ISoundPlayer*& m_Global;
    ISoundPlayer* m_Saved;
};

using PlayerMagicTest = playertest::CastFixture;

// --- The spell table ---------------------------------------------------------------------------------------

// Ids 7, 17, 23, 26 and values outside 0..42 keep the binding; 5, 9, 30 and 32 bind the empty action; every
// other spell binds its cast.
TEST_F(PlayerMagicTest, BindingTableKeepsEmptiesOrBinds) {
    using Action = void (cPlayer::*)();
    const Action sentinel = &cPlayer::CastSplash;
    struct Case {
        int id;
        Action want;
    } const cases[] = {
        {-1, sentinel},
        {43, sentinel},
        {1000, sentinel},
        {Blank7, sentinel},
        {Blank17, sentinel},
        {CrashStar, sentinel},
        {Blank26, sentinel},
        {Minimum, &cPlayer::CastNothing},
        {Light, &cPlayer::CastNothing},
        {Blank30, &cPlayer::CastNothing},
        {WaterHover, &cPlayer::CastNothing},
        {None, &cPlayer::CastNone},
        {Fire, &cPlayer::CastFire},
        {Ice, &cPlayer::CastIce},
        {Spark, &cPlayer::CastSpark},
        {MagicalBeachBall, &cPlayer::CastMagicalBeachBall},
        {GroundSpark, &cPlayer::CastGroundSpark},
        {Thunder, &cPlayer::CastThunder},
        {AquaBubble, &cPlayer::CastAquaBubble},
        {Splash, &cPlayer::CastSplash},
        {PetitStar, &cPlayer::CastPetitStar},
        {ForceRing, &cPlayer::CastForceRing},
        {WindCutter, &cPlayer::CastWindCutter},
        {BasicShotLarge, &cPlayer::CastBasicShotLarge},
        {BasicShot, &cPlayer::CastBasicShot},
        {Ball, &cPlayer::CastBall},
        {AquaBall, &cPlayer::CastBall},
        {Wind, &cPlayer::CastWind},
        {DashBroom, &cPlayer::CastDashBroom},
        {AirBound, &cPlayer::CastAirBound},
        {Swim, &cPlayer::CastSwim},
        {ControlBubble, &cPlayer::CastControlBubble},
        {MagicalArrow, &cPlayer::CastMagicalArrow},
        {RollingNeedle, &cPlayer::CastRollingNeedle},
        {Decoy, &cPlayer::CastDecoy},
        {Stop, &cPlayer::CastStop},
        {Slow, &cPlayer::CastSlow},
        {SpeedUp, &cPlayer::CastSpeedUp},
        {TeaTime, &cPlayer::CastTeaTime},
        {Invincible, &cPlayer::CastInvincible},
        {MagicalSword, &cPlayer::CastMagicalSword},
        {MagicalBomb, &cPlayer::CastMagicalBomb},
        {ChargeWater, &cPlayer::CastChargeWater},
        {MagicalAxe, &cPlayer::CastMagicalAxe},
        {Warp, &cPlayer::CastWarp},
        {AquaParasol, &cPlayer::CastAquaParasol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_Player.MagicAction = c.id == Splash ? &cPlayer::CastFire : sentinel;
        g_Player.SetMagicAction(c.id);
        EXPECT_TRUE(g_Player.MagicAction == c.want);
    }
}

// Bound during a medal's pause (hit-stop 50, or 49) Fire says its line, voice event 9 ("t_get01"); at 48
// nothing. A blank id says nothing. TeaTime ends the damage invincibility whenever it is bound.
TEST_F(PlayerMagicTest, PickUpVoiceAndTeaTime) {
    SoundSpy get01(g_VoicePerunoTGet01);
    g_GameState.HitStopFrames = 50;
    g_Player.SetMagicAction(Fire);
    EXPECT_EQ(1, get01.Player.Plays);
    g_GameState.HitStopFrames = 49;
    g_Player.SetMagicAction(Fire);
    EXPECT_EQ(2, get01.Player.Plays);
    g_GameState.HitStopFrames = 48;
    g_Player.SetMagicAction(Fire);
    EXPECT_EQ(2, get01.Player.Plays);

    g_GameState.HitStopFrames = 0;
    g_Player.DamageInvincibleTime = 80;
    g_Player.SetMagicAction(TeaTime);
    EXPECT_EQ(0, g_Player.DamageInvincibleTime);
}

// The new game's slots come from g_NewGameMagic (the test option --magic A,B): slot 0's spell is bound.
TEST_F(PlayerMagicTest, NewGameTakesItsSpellsFromTheOption) {
    g_NewGameMagic[0] = Thunder;
    g_NewGameMagic[1] = Fire;
    ResetPlayerForNewGame();
    EXPECT_EQ(Thunder, g_Player.EquippedMagic[0]);
    EXPECT_EQ(Fire, g_Player.EquippedMagic[1]);
    EXPECT_TRUE(g_Player.MagicAction == &cPlayer::CastThunder);
}

// CrashStar keeps what was bound: Magic still casts Fire.
TEST_F(PlayerMagicTest, CrashStarKeepsThePreviousSpell) {
    Equip(Fire, false);
    g_Player.SetMagicAction(CrashStar);
    Cast(1);
    EXPECT_EQ(1u, Live().size());
}

TEST_F(PlayerMagicTest, ResetMagicActionEndsTheCast) {
    cPlayer& p = g_Player;
    p.ActionState = 51;
    p.CastState = 3;
    p.CastFrame = 12;
    p.GravityScale = 0.5f;
    p.AnimCounter = 9;
    p.ChargeReady = 1;
    p.ResetMagicAction();
    EXPECT_EQ(1, p.ActionState);
    EXPECT_EQ(0, p.CastState);
    EXPECT_EQ(0, p.CastFrame);
    EXPECT_EQ(1.0f, p.GravityScale);
    EXPECT_EQ(0, p.AnimCounter);
    EXPECT_EQ(0, p.ChargeReady);
}

// On the ground the walk, run and turn poses take their casting forms (2/3 -> 30/31, 4/5 -> 32/33, 16/17 ->
// 34/35, 18/19 -> 36/37), the casting forms stay, anything else is 28 + facing; in the air 40 + facing while
// moving with gravity, else 38 + facing (reversed gravity flips the test).
TEST_F(PlayerMagicTest, CastPoseByGroundAndMotion) {
    struct Case {
        int pose;
        uint8_t ground;
        float vy;
        int sign;
        int want;
    } const cases[] = {
        {2, 1, 0, 1, 30},  {3, 1, 0, 1, 31},   {4, 1, 0, 1, 32},  {5, 1, 0, 1, 33},  {16, 1, 0, 1, 34},
        {17, 1, 0, 1, 35}, {18, 1, 0, 1, 36},  {19, 1, 0, 1, 37}, {30, 1, 0, 1, 30}, {37, 1, 0, 1, 37},
        {0, 1, 0, 1, 28},  {11, 1, 0, 1, 29},  {6, 0, 3, 1, 40},  {7, 0, 3, 1, 41},  {6, 0, -3, 1, 38},
        {7, 0, 0, 1, 39},  {6, 0, -3, -1, 40}, {6, 0, 3, -1, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose * 100 + c.ground * 10 + c.sign);
        g_Player.ActionState = c.pose;
        g_Player.OnGround = c.ground;
        g_Player.Vy = c.vy;
        g_GameState.GravitySign = c.sign;
        g_Player.CastPose();
        EXPECT_EQ(c.want, g_Player.ActionState);
    }
}

// --- Triggers ----------------------------------------------------------------------------------------------

// Holding Magic with the cooldown allowing: the press, then the repeats (counter >= start and a multiple of
// the period). PetitStar speaks only on the press.
TEST_F(PlayerMagicTest, AutoRepeatFiresOnItsCounterValues) {
    struct Case {
        int spell;
        std::vector<int> counters;
    } const cases[] = {
        {Fire, {1, 15, 30, 45}},  {WindCutter, {1, 9, 18, 27, 36, 45}}, {AquaBubble, {1, 19, 38}},
        {ForceRing, {1, 21, 42}}, {PetitStar, {1, 12, 24, 36, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell);
        cCharacterManagerObj.ResetPlayerShots();
        Equip(c.spell, false);
        std::vector<int> fired, spoke;
        for (int counter = 1; counter <= 50; ++counter) {
            g_Player.SelectedCooldown() = 0;
            g_Player.VoiceTime = 0;
            const size_t before = Live().size();
            Cast(counter);
            if (Live().size() > before) fired.push_back(counter);
            if (g_Player.VoiceTime == 20) spoke.push_back(counter);  // voice 2 speaks for 20 frames
        }
        EXPECT_EQ(c.counters, fired);
        EXPECT_EQ(c.spell == PetitStar ? std::vector<int>{1} : c.counters, spoke);
    }
}

// Ice: a hold stream. Out of water the cooldown of 8 lets it fire at counters 1, 9 and 17 (the cooldown
// counts down after each frame's action); only the first shot of the hold shows the flash, plays "SE/ice.wav"
// and speaks, although the sound's 15-frame gap is over by counter 17.
TEST_F(PlayerMagicTest, IceFiresWhileHeldAndFlashesOnlyFirst) {
    SoundSpy ice(g_SeIce);
    Equip(Ice, false);
    std::vector<int> fired;
    int spoke = 0;
    for (int counter = 1; counter <= 20; ++counter) {
        g_Player.VoiceTime = 0;
        const size_t before = Live().size();
        Cast(counter);
        if (Live().size() > before) fired.push_back(counter);
        if (g_Player.VoiceTime == 20) ++spoke;
        if (g_Player.MagicCooldown[0] > 0) --g_Player.MagicCooldown[0];
        g_SoundCooldown.CountDown();
    }
    EXPECT_EQ((std::vector<int>{1, 9, 17}), fired);
    EXPECT_EQ(1, spoke);
    EXPECT_EQ(1, ice.Player.Plays);
    EXPECT_EQ(1u, Effects(109).size());
    EXPECT_EQ(6, g_Player.ActionLockTime);
    for (const cPlayerBullet* s : Live()) EXPECT_EQ(7.0f, s->Speed);
    // In water: speed 8 (5 doubled), lock 8, cooldown 30.
    g_Player.InWater = 1;
    g_Player.MagicCooldown[0] = 0;
    cCharacterManagerObj.ResetPlayerShots();
    Cast(1);
    ASSERT_EQ(1u, Live().size());
    EXPECT_EQ(8.0f, Live()[0]->Speed);
    EXPECT_EQ(8, g_Player.ActionLockTime);
    EXPECT_EQ(30, g_Player.MagicCooldown[0]);
}

// None: the attack pose (50 + facing) and voice 6 (30 frames) on the press with no cast running; no shot.
TEST_F(PlayerMagicTest, NoneShowsTheAttackPoseOnly) {
    Equip(None, true);
    g_Player.ActionState = 1;
    Cast(1);
    EXPECT_EQ(51, g_Player.ActionState);
    EXPECT_EQ(30, g_Player.VoiceTime);
    EXPECT_EQ(0, g_Player.CastState);
    EXPECT_TRUE(Live().empty());
    g_Player.ActionState = 0;
    Cast(2);
    EXPECT_EQ(0, g_Player.ActionState);
}

// --- Casts -------------------------------------------------------------------------------------------------

// Fire at (200, 300): doubled, two shots from (200 + 15, 300) at angles -3000 and +3000, speed 10, c 25, cost
// 2, lock 1, cooldown 6, the flash at (200 + 30, 300 - 15), the walking pose 2 -> 30. Power 20 and the fire
// rate 1.25: damage 1.0 x 1.25 x 20 x 0.1 = 2.5 after the first update. Single facing left: one shot from
// 185 at 0x8000, cooldown 7, the flash at 170.
TEST_F(PlayerMagicTest, FireCastsOneOrTwoShots) {
    SoundSpy fire(g_SeMagicFire);
    cPlayer& p = g_Player;
    p.AttackPower = 20;
    g_SaveData.MagicRates[0][g_SaveData.CurrentSlot()] = 1.25f;
    p.OnGround = 1;
    p.ActionState = 2;
    Equip(Fire, true);
    Cast(1);
    auto shots = Live();
    ASSERT_EQ(2u, shots.size());
    EXPECT_EQ(-3000, shots[0]->Angle);
    EXPECT_EQ(3000, shots[1]->Angle);
    for (cPlayerBullet* s : shots) {
        EXPECT_EQ(215.0f, s->X);
        EXPECT_EQ(300.0f, s->Y);
        EXPECT_EQ(10.0f, s->Speed);
        EXPECT_EQ(25, s->Param);
        s->Update();
        EXPECT_FLOAT_EQ(2.5f, s->Damage);
    }
    EXPECT_EQ(2, p.MagicCost);
    EXPECT_EQ(1, p.ActionLockTime);
    EXPECT_EQ(6, p.MagicCooldown[0]);
    EXPECT_EQ(30, p.ActionState);
    EXPECT_EQ(1, fire.Player.Plays);
    const auto flash = Effects(109);
    ASSERT_EQ(1u, flash.size());
    EXPECT_EQ(230.0f, flash[0]->X);
    EXPECT_EQ(285.0f, flash[0]->Y);

    cCharacterManagerObj.ResetPlayerShots();
    cCharacterManagerObj.ClearEffects();
    Equip(Fire, false);
    p.MagicCooldown[0] = 0;
    p.ActionState = 3;
    Cast(1);
    shots = Live();
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(185.0f, shots[0]->X);
    EXPECT_EQ(0x8000, shots[0]->Angle);
    EXPECT_EQ(7, p.MagicCooldown[0]);
    EXPECT_EQ(1, p.MagicCost);
    EXPECT_EQ(170.0f, Effects(109)[0]->X);
    // The cooldown blocks the next press.
    Cast(1);
    EXPECT_EQ(1u, Live().size());
}

// BasicShot: the press turns to the attack pose, plays the swing ("SE/tueswing.wav") and the voice, and its
// first frame launches the two swing shots from (200 - 10, 300 - 55) with c 0 and (190, 280) with c 1 at
// angle 0x8000, lock 27. The cast runs 27 frames.
TEST_F(PlayerMagicTest, BasicShotSwingsForTwentySevenFrames) {
    SoundSpy swing(g_SeTueswing);
    Equip(BasicShot, false);
    Cast(1);
    EXPECT_EQ(50, g_Player.ActionState);
    EXPECT_EQ(1, g_Player.CastState);
    EXPECT_EQ(27, g_Player.ActionLockTime);
    EXPECT_EQ(1, swing.Player.Plays);
    EXPECT_EQ(30, g_Player.VoiceTime);
    const auto shots = Live();
    ASSERT_EQ(2u, shots.size());
    EXPECT_EQ(0, shots[0]->Kind);
    EXPECT_EQ(190.0f, shots[0]->X);
    EXPECT_EQ(245.0f, shots[0]->Y);
    EXPECT_EQ(0, shots[0]->Param);
    EXPECT_EQ(280.0f, shots[1]->Y);
    EXPECT_EQ(1, shots[1]->Param);
    EXPECT_EQ(0x8000, shots[1]->Angle);
    for (int counter = 2; counter <= 26; ++counter) Cast(counter);
    EXPECT_EQ(1, g_Player.CastState);
    Cast(27);
    EXPECT_EQ(0, g_Player.CastState);
    EXPECT_EQ(0, g_Player.ActionState);
    EXPECT_EQ(2u, Live().size());  // no more shots than the first frame's
}

// BasicShotLarge turns toward a held direction (Left: 51 although she faced right), swings with weapon 41
// from 200 - 10 + 20 = 210, and launches its BigWave on its tenth frame from (210, 300 - 10) at angle
// -0x8000 and speed 14, even though a jump broke the attack pose (and ended the swing) on frame 2.
TEST_F(PlayerMagicTest, BasicShotLargeWaveComesAfterABrokenSwing) {
    Equip(BasicShotLarge, false);
    Hold(eKeySlot::Left) = 1;
    Cast(1);
    EXPECT_EQ(51, g_Player.ActionState);
    auto shots = Live();
    ASSERT_EQ(2u, shots.size());
    EXPECT_EQ(BasicShotLarge, shots[0]->Kind);
    EXPECT_EQ(210.0f, shots[0]->X);
    for (cPlayerBullet* s : shots) s->Update();
    EXPECT_EQ(2u, Live().size());
    g_Player.ActionState = 9;  // jumping
    for (int counter = 2; counter <= 10; ++counter) {
        Cast(counter);
        for (cPlayerBullet* s : Live()) s->Update();
        if (counter == 9) {
            EXPECT_TRUE(Live().empty());
        }
    }
    shots = Live();
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(kWeaponBigWave, shots[0]->Kind);
    EXPECT_EQ(-0x8000, shots[0]->Angle);
    EXPECT_EQ(14.0f, shots[0]->Speed);
    // Updated once after its launch on frame 10: 14 along -0x8000 (left) from 210.
    EXPECT_FLOAT_EQ(196.0f, shots[0]->X);
    EXPECT_FLOAT_EQ(290.0f, shots[0]->Y);
}

// BasicShotLarge's free stroke: in water, a Jump press in the air between y 20 and the map's height.
TEST_F(PlayerMagicTest, BasicShotLargeStrokesInWater) {
    Equip(BasicShotLarge, false);
    cPlayer& p = g_Player;
    p.WaterFrames = 1;
    p.OnGround = 0;
    Hold(eKeySlot::Jump) = 1;
    Cast(0);
    EXPECT_EQ(52, p.ActionState);
    EXPECT_EQ(-7.0f, p.Vy);
    EXPECT_EQ(4u, Effects(152).size());
    p.Vy = 0;
    p.Y = 20;  // too high
    Cast(0);
    EXPECT_EQ(0.0f, p.Vy);
}

// Thunder drops its bolts from 160 px beyond the view's edge against gravity, 120 px ahead of her (180 px and
// 140 beyond for the second with both slots). X 500, view 0..720.
TEST_F(PlayerMagicTest, ThunderFallsFromBeyondTheView) {
    g_Player.X = 500;
    Equip(Thunder, true);
    Cast(1);
    auto shots = Live();
    ASSERT_EQ(2u, shots.size());
    EXPECT_EQ(620.0f, shots[0]->X);
    EXPECT_EQ(-160.0f, shots[0]->Y);
    EXPECT_EQ(0x4000, shots[0]->Angle);
    EXPECT_EQ(680.0f, shots[1]->X);
    EXPECT_EQ(-140.0f, shots[1]->Y);
    EXPECT_EQ(24.0f, shots[1]->Speed);
    EXPECT_EQ(8, g_Player.ActionLockTime);
    EXPECT_EQ(14, g_Player.MagicCooldown[0]);

    cCharacterManagerObj.ResetPlayerShots();
    g_GameState.GravitySign = -1;
    g_Player.ActionState = 1;  // facing left: 500 + 120 - 240
    g_Player.MagicCooldown[0] = 0;
    Equip(Thunder, false);
    Cast(1);
    shots = Live();
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(380.0f, shots[0]->X);
    EXPECT_EQ(880.0f, shots[0]->Y);
    EXPECT_EQ(0xC000, shots[0]->Angle);
}

// The other single-press and repeat spells: where each shot starts, its speed, angle and c, and the lock and
// cooldown. She stands at (200, 300) facing right with Vx 3 (the beach ball adds Vx / 1.5 = 2).
TEST_F(PlayerMagicTest, ShotsOfThePressSpells) {
    struct Case {
        int spell;
        bool doubled;
        float x, y, speed;
        int angle, param;
        int lock, cooldown;
    } const cases[] = {
        {AquaBubble, true, 220, 283, 3.5f, 0, 1, 2, 11},
        {AquaBubble, false, 220, 290, 2.5f, 0, 0, 2, 11},
        {MagicalBeachBall, true, 215, 291, 5, 0, 1, 5, 14},
        {MagicalBeachBall, false, 215, 291, 5, 0, 0, 9, 19},
        {GroundSpark, true, 215, 291, 14, 0, 1, 3, 12},
        {GroundSpark, false, 215, 291, 8, 0, 0, 6, 15},
        {ForceRing, false, 200, 300, 9, 0, 0, 1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell * 10 + c.doubled);
        cCharacterManagerObj.ResetPlayerShots();
        g_Player.Vx = 3;
        g_Player.MagicCooldown[0] = 0;
        Equip(c.spell, c.doubled);
        Cast(1);
        const auto shots = Live();
        ASSERT_EQ(1u, shots.size());
        EXPECT_EQ(c.x, shots[0]->X);
        EXPECT_EQ(c.y, shots[0]->Y);
        EXPECT_EQ(c.speed, shots[0]->Speed);
        EXPECT_EQ(c.angle, shots[0]->Angle);
        EXPECT_EQ(c.param, shots[0]->Param);
        EXPECT_EQ(c.lock, g_Player.ActionLockTime);
        EXPECT_EQ(c.cooldown, g_Player.MagicCooldown[0]);
    }
}

// ForceRing doubled: one ring at speed 7 and one at 12, cooldown 12. GroundSpark cast facing left winds the
// other way (b = 1) and starts 30 px further left.
TEST_F(PlayerMagicTest, DoubledRingAndLeftCrawler) {
    Equip(ForceRing, true);
    Cast(1);
    auto shots = Live();
    ASSERT_EQ(2u, shots.size());
    EXPECT_EQ(7.0f, shots[0]->Speed);
    EXPECT_EQ(12.0f, shots[1]->Speed);
    EXPECT_EQ(12, g_Player.MagicCooldown[0]);
    EXPECT_EQ(2, g_Player.MagicCost);

    cCharacterManagerObj.ResetPlayerShots();
    g_Player.ActionState = 1;
    g_Player.MagicCooldown[0] = 0;
    Equip(GroundSpark, false);
    Cast(1);
    shots = Live();
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(185.0f, shots[0]->X);
    EXPECT_EQ(1, shots[0]->Angle);
}

// WindCutter tests a cost it never sets: with Mp below the cost another spell left, nothing; speed 15 at the
// facing angle +-2000 (19 and +-3000 doubled). PetitStar's single star falls from 40 px above the view at
// x 500 + 220 - (0..300 - 150), angle 14384 .. 18384.
TEST_F(PlayerMagicTest, CutterAndStarPlaces) {
    g_Player.MagicCost = 60;
    Equip(WindCutter, false);
    Cast(1);
    EXPECT_TRUE(Live().empty());
    g_Player.MagicCost = 0;
    Cast(1);
    auto shots = Live();
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(15.0f, shots[0]->Speed);
    EXPECT_GE(shots[0]->Angle, -2000);
    EXPECT_LE(shots[0]->Angle, 2000);
    EXPECT_EQ(4, g_Player.MagicCooldown[0]);

    cCharacterManagerObj.ResetPlayerShots();
    g_Player.X = 500;
    g_Player.MagicCooldown[0] = 0;
    Equip(PetitStar, false);
    Cast(1);
    shots = Live();
    ASSERT_EQ(1u, shots.size());
    EXPECT_GE(shots[0]->X, 570.0f);
    EXPECT_LE(shots[0]->X, 870.0f);
    EXPECT_EQ(-40.0f, shots[0]->Y);
    EXPECT_GE(shots[0]->Angle, 14384);
    EXPECT_LE(shots[0]->Angle, 18384);
    EXPECT_EQ(2, g_Player.MagicCost);
}

// Spark: while held, the spark pose 108, three sparks (effect 26) and one shot a frame the cooldown allows;
// the release ends the cast.
TEST_F(PlayerMagicTest, SparkStreamsAndEndsOnRelease) {
    Equip(Spark, true);
    g_Player.ActionState = 1;
    Cast(1);
    EXPECT_EQ(108, g_Player.ActionState);
    EXPECT_EQ(1, g_Player.CastFrame);
    EXPECT_EQ(3u, Effects(26).size());
    ASSERT_EQ(1u, Live().size());
    EXPECT_EQ(7.0f, Live()[0]->Speed);
    EXPECT_EQ(6, g_Player.MagicCooldown[0]);
    EXPECT_EQ(4, g_Player.MagicCost);
    Cast(0);
    EXPECT_EQ(0, g_Player.ActionState);
    EXPECT_EQ(0, g_Player.CastFrame);
}

// Splash held down in the air with both slots: aims 0x4000 and lifts her by 3 a frame while Vy > -5.5 (0,
// -3, -6, then it stays); above y 50 nothing lifts. Held neither way facing left: aims 0x8000 and pushes her
// right by 5 while Vx < 12. The jet: speed 10, c 80, and the spray effect 151.
TEST_F(PlayerMagicTest, SplashAimsAndRecoils) {
    cPlayer& p = g_Player;
    Equip(Splash, true);
    Hold(eKeySlot::Down) = 1;
    const float want[] = {-3, -6, -6};
    int counter = 1;
    for (float vy : want) {
        p.MagicCooldown[0] = 0;
        Cast(counter++);
        EXPECT_EQ(vy, p.Vy);
    }
    EXPECT_EQ(0x4000, p.MagicAimAngle);
    ASSERT_EQ(3u, Live().size());
    EXPECT_EQ(10.0f, Live()[0]->Speed);
    EXPECT_EQ(0x4000, Live()[0]->Angle);
    EXPECT_EQ(80, Live()[0]->Param);
    EXPECT_EQ(3u, Effects(151).size());
    p.Y = p.PrevY = 50;
    p.Vy = 0;
    p.MagicCooldown[0] = 0;
    Cast(counter++);
    EXPECT_EQ(0.0f, p.Vy);

    Hold(eKeySlot::Down) = 0;
    p.ActionState = 1;
    p.Vx = 10;
    p.MagicCooldown[0] = 0;
    Cast(counter++);
    EXPECT_EQ(0x8000, p.MagicAimAngle);
    EXPECT_EQ(15.0f, p.Vx);
    p.MagicCooldown[0] = 0;
    Cast(counter++);
    EXPECT_EQ(15.0f, p.Vx);  // 15 is not below 12
}

// --- Body and movement spells ------------------------------------------------------------------------------

// Ball: the press speaks (voice 6) and every other frame a body shot of weapon 8 starts on her (200, 300):
// six frames, three shots.
TEST_F(PlayerMagicTest, BallLaunchesABodyShotEveryOtherFrame) {
    Equip(Ball, false);
    Cast(1);
    EXPECT_EQ(30, g_Player.VoiceTime);
    for (int i = 0; i < 5; ++i) Cast(0);
    const auto shots = Live();
    ASSERT_EQ(3u, shots.size());
    for (const cPlayerBullet* s : shots) {
        EXPECT_EQ(Ball, s->Kind);
        EXPECT_EQ(200.0f, s->X);
        EXPECT_EQ(300.0f, s->Y);
    }
    EXPECT_TRUE(g_Player.MagicAction == &cPlayer::CastBall);
    g_Player.SetMagicAction(AquaBall);
    EXPECT_TRUE(g_Player.MagicAction == &cPlayer::CastBall);
}

// DashBroom: the press only starts it (cooldown 220, no shot); the dash then runs 35 frames at Vx 14 with
// no gravity, launches its hit zone 45 px ahead on its second frame (CastFrame 1), shows effect 106 on
// frames 0, 10 and 22, and leaves at the running speed 6.5.
TEST_F(PlayerMagicTest, DashBroomDashesThirtyFiveFrames) {
    cPlayer& p = g_Player;
    Equip(DashBroom, false);
    p.Vy = 3;
    Cast(1);
    EXPECT_EQ(1, p.CastState);
    EXPECT_EQ(220, p.MagicCooldown[0]);
    EXPECT_EQ(0.0f, p.Vy);
    EXPECT_TRUE(Live().empty());
    Cast(2);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(14.0f, p.Vx);
    EXPECT_EQ(56, p.ActionState);
    EXPECT_EQ(0.0f, p.GravityScale);
    EXPECT_EQ(2, p.ActionLockTime);
    Cast(3);
    auto shots = Live();
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(DashBroom, shots[0]->Kind);
    EXPECT_EQ(245.0f, shots[0]->X);
    EXPECT_EQ(300.0f, shots[0]->Y);
    for (int counter = 4; counter <= 35; ++counter) Cast(counter);  // dash frames 3..34
    EXPECT_EQ(1, p.CastState);
    EXPECT_EQ(14.0f, p.Vx);
    Cast(0);  // the 35th
    EXPECT_EQ(0, p.CastState);
    EXPECT_EQ(0, p.ActionLockTime);
    EXPECT_EQ(6.5f, p.Vx);
    EXPECT_EQ(1.0f, p.GravityScale);
    EXPECT_EQ(3u, Effects(106).size());
    EXPECT_EQ(1u, Live().size());
}

// AirBound: refused on the first two frames of a jump; else the jump pose, Vy -16, cooldown 600 and three
// puffs (effect 45). A Jump press works in the air only. Landing gives it back.
TEST_F(PlayerMagicTest, AirBoundJumpsInTheAir) {
    cPlayer& p = g_Player;
    Equip(AirBound, false);
    for (int jumpFrame : {1, 2}) {
        p.JumpFrame = jumpFrame;
        Cast(1);
        EXPECT_EQ(0.0f, p.Vy) << jumpFrame;
    }
    p.JumpFrame = 5;
    p.OnGround = 1;
    Hold(eKeySlot::Jump) = 1;
    Cast(0);
    EXPECT_EQ(0.0f, p.Vy);
    p.OnGround = 0;
    Cast(0);
    EXPECT_EQ(-16.0f, p.Vy);
    EXPECT_EQ(8, p.ActionState);
    EXPECT_EQ(600, p.MagicCooldown[0]);
    EXPECT_EQ(p.JumpFrameMax, p.JumpFrame);
    EXPECT_EQ(3u, Effects(45).size());
    p.Vy = 0;
    Cast(0);
    EXPECT_EQ(0.0f, p.Vy);  // the cooldown runs
    p.Land();
    EXPECT_EQ(0, p.MagicCooldown[0]);
}

// Swim strokes on a Magic or Jump press in water (Vy -7, pose 52 + facing), never out of it.
TEST_F(PlayerMagicTest, SwimStrokesInWaterOnly) {
    cPlayer& p = g_Player;
    Equip(Swim, false);
    Cast(1);
    EXPECT_EQ(0.0f, p.Vy);
    p.WaterFrames = 3;
    p.ActionState = 1;
    Cast(1);
    EXPECT_EQ(-7.0f, p.Vy);
    EXPECT_EQ(53, p.ActionState);
    p.Vy = 0;
    Hold(eKeySlot::Jump) = 1;
    Cast(0);
    EXPECT_EQ(-7.0f, p.Vy);
    g_GameState.GravitySign = -1;
    Cast(0);
    EXPECT_EQ(7.0f, p.Vy);
}

// Wind's trail: two effects 108 a frame while she rises faster than 5 px a frame (against gravity).
TEST_F(PlayerMagicTest, WindTrailsOnlyWhileRisingFast) {
    struct Case {
        int sign;
        float vy;
        size_t effects;
    } const cases[] = {{1, -6, 2}, {1, -5, 0}, {1, 6, 0}, {-1, 6, 2}, {-1, -6, 0}};
    Equip(Wind, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy * c.sign);
        cCharacterManagerObj.ClearEffects();
        g_GameState.GravitySign = c.sign;
        g_Player.Vy = c.vy;
        Cast(0);
        EXPECT_EQ(c.effects, Effects(108).size());
    }
}

// ControlBubble: the press puts the bubble (weapon 28, c 3) 30 px above her and starts the cast (pose 42,
// lock 10); the release ends the cast with pose 44 and cooldown 30, and the bubble, seeing Magic released in
// the shots' update, bursts and leaves pose 0 and slot 0's cooldown 20.
TEST_F(PlayerMagicTest, ControlBubbleReleaseLeavesPoseZeroAndCooldownTwenty) {
    cPlayer& p = g_Player;
    Equip(ControlBubble, false);
    Cast(1);
    auto shots = Live();
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(ControlBubble, shots[0]->Kind);
    EXPECT_EQ(270.0f, shots[0]->Y);
    EXPECT_EQ(3, shots[0]->Param);
    EXPECT_EQ(42, p.ActionState);
    EXPECT_EQ(10, p.ActionLockTime);
    Cast(2);
    shots[0]->Update();
    EXPECT_EQ(1, shots[0]->Active);
    Cast(0);
    EXPECT_EQ(44, p.ActionState);
    EXPECT_EQ(30, p.MagicCooldown[0]);
    shots[0]->Update();
    EXPECT_EQ(0, shots[0]->Active);
    EXPECT_EQ(0, p.ActionState);
    EXPECT_EQ(20, p.MagicCooldown[0]);
    EXPECT_EQ(0, p.CastState);
}

// --- Charged spells ----------------------------------------------------------------------------------------

// MagicalArrow, released after `held` frames of drawing (CastFrame = held): the row of its charge. D is the
// table's damage (7 here); the shot's damage is c (hits (int)(c + 1)). Drawn 2 frames: speed 5, c 1 (hits 2)
// whatever D, lock and cooldown 25. Drawn 40: speed min(20, 40 / 8 + 9) = 14, c min(15, 40 / 15 + 1) = 3;
// doubled 3 + 1 + 7 = 11 and a second arrow at speed 7 with c 1; lock and cooldown 3.
TEST_F(PlayerMagicTest, ArrowShotsByCharge) {
    struct Case {
        int held;
        bool doubled;
        float speed, damage;
        int hits, lock;
        size_t arrows;
    } const cases[] = {
        {2, false, 5, 1, 2, 25, 1},     {7, false, 7, 7, 8, 12, 1},  {7, true, 7, 7, 8, 12, 2},
        {20, false, 11, 8, 9, 6, 1},    {40, false, 14, 3, 4, 3, 1}, {40, true, 14, 11, 12, 3, 2},
        {300, false, 20, 15, 16, 3, 1},
    };
    cPlayer& p = g_Player;
    p.MagicDamage[MagicalArrow] = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held * 10 + c.doubled);
        cCharacterManagerObj.ResetPlayerShots();
        p.MagicCooldown[0] = 0;
        Equip(MagicalArrow, c.doubled);
        Cast(1);
        for (int counter = 2; counter <= c.held + 1; ++counter) Cast(counter);
        EXPECT_EQ(c.held, p.CastFrame);
        Cast(0);
        const auto shots = Live();
        ASSERT_EQ(c.arrows, shots.size());
        EXPECT_EQ(c.speed, shots[0]->Speed);
        EXPECT_EQ(c.damage, shots[0]->Damage);
        EXPECT_EQ(c.hits, shots[0]->HitsLeft);
        EXPECT_EQ(281.0f, shots[0]->Y);  // 300 - 19
        if (c.arrows == 2) {
            EXPECT_EQ(1.0f, shots[1]->Damage);
        }
        EXPECT_EQ(c.lock, p.ActionLockTime);
        EXPECT_EQ(c.lock, p.MagicCooldown[0]);
        EXPECT_EQ(0, p.CastState);
        EXPECT_EQ(64, p.ActionState);
    }
}

// The full-charge burst comes once, on drawing frame 210 (210 / 15 = 14 > 13); letting go on the frame after
// the press shoots nothing and ends the cast.
TEST_F(PlayerMagicTest, ArrowFullChargeBurstOnceAndEarlyRelease) {
    Equip(MagicalArrow, false);
    Cast(1);
    for (int counter = 2; counter <= 210; ++counter) Cast(counter);  // drawing frames 1..209
    EXPECT_TRUE(Effects(123).empty());
    Cast(211);
    EXPECT_EQ(1u, Effects(123).size());
    for (int counter = 212; counter <= 240; ++counter) Cast(counter);
    EXPECT_EQ(1u, Effects(123).size());
    EXPECT_EQ(1, g_Player.ChargeReady);

    cCharacterManagerObj.ResetPlayerShots();
    g_Player.CastState = g_Player.CastFrame = 0;
    g_Player.MagicCooldown[0] = 0;
    Cast(1);
    Cast(0);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(0, g_Player.CastState);
}

// --- Placed objects ----------------------------------------------------------------------------------------

// RollingNeedle throws a rolling ball (type 508) from (200 + 10 f, 300 - 12): parameter 1 and speed 9 with
// both slots (lock 4, cooldown 10), else 0 and 6 (lock 5, cooldown 14), negated facing left. Decoy (type
// 500) from (200, 300 - 20), speed 5 - 10 f, staying 720 frames with both slots (480 else); lock 10,
// cooldown 200; its cost 30 (35) blocks it below that Mp.
TEST_F(PlayerMagicTest, NeedleAndDecoyPlaceTheirObjects) {
    struct Case {
        int spell;
        bool doubled;
        int facing;
        float x, y, speed, angle;
        int param, lock, cooldown;
    } const cases[] = {
        {RollingNeedle, true, 0, 200, 288, 9, 0, 1, 4, 10},
        {RollingNeedle, false, 1, 210, 288, -6, 0, 0, 5, 14},
        {Decoy, true, 0, 200, 280, 5, 720, 0, 10, 200},
        {Decoy, false, 1, 200, 280, -5, 480, 0, 10, 200},
    };
    cPlayer& p = g_Player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell * 10 + c.doubled);
        cCharacterManagerObj.Objects.clear();
        p.MagicCooldown[0] = 0;
        p.ActionState = c.facing;
        Equip(c.spell, c.doubled);
        Cast(1);
        const int type = c.spell == Decoy ? 500 : 508;
        ASSERT_EQ(1u, cCharacterManagerObj.Objects.size());
        const cEnemyObjectBase& o = *cCharacterManagerObj.Objects[0];
        EXPECT_EQ(type, o.Kind);
        EXPECT_EQ(c.x, o.X);
        EXPECT_EQ(c.y, o.Y);
        EXPECT_EQ(c.param, o.Param);
        EXPECT_EQ(c.speed, o.Vx);
        EXPECT_EQ(c.angle, o.Angle);
        EXPECT_EQ(c.lock, p.ActionLockTime);
        EXPECT_EQ(c.cooldown, p.MagicCooldown[0]);
    }
    cCharacterManagerObj.Objects.clear();
    p.MagicCooldown[0] = 0;
    p.Mp = 29;
    Equip(Decoy, false);
    Cast(1);
    EXPECT_TRUE(cCharacterManagerObj.Objects.empty());
}

// --- Time and status spells --------------------------------------------------------------------------------

// Stop and Slow: the press starts the chant (pose 110, lock 20); the wind-up ends on its 70th frame (Slow
// with both slots: 40) and the next frame releases: the world stops or slows for (int)(m x n) frames and
// the cooldown is (int)(m x n'). m 1: Stop 360 / 365, doubled 540 / 545 on both slots; m 1.25: 450 and
// (int)456.25 = 456. Slow 300 / 305, doubled 450 / 455.
TEST_F(PlayerMagicTest, StopAndSlowChantThenChangeTime) {
    struct Case {
        int spell;
        bool doubled;
        float m;
        int windUp, frames, cooldown;
    } const cases[] = {
        {Stop, false, 1.0f, 70, 360, 365},  {Stop, true, 1.0f, 70, 540, 545},
        {Stop, false, 1.25f, 70, 450, 456}, {Slow, false, 1.0f, 70, 300, 305},
        {Slow, true, 1.0f, 40, 450, 455},
    };
    cPlayer& p = g_Player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell * 10 + c.doubled);
        g_GameState.TimeStopFrames = g_GameState.SlowFrames = 0;
        p.MagicCooldown[0] = p.MagicCooldown[1] = 0;
        p.ActionState = 3;
        g_SaveData.MagicRates[5][g_SaveData.CurrentSlot()] = c.m;
        Equip(c.spell, c.doubled);
        Cast(1);
        EXPECT_EQ(110, p.ActionState);
        EXPECT_EQ(1, p.CastState);
        for (int i = 1; i < c.windUp; ++i) Cast(0);
        EXPECT_EQ(1, p.CastState);
        Cast(0);
        EXPECT_EQ(2, p.CastState);
        Cast(0);
        EXPECT_EQ(0, p.CastState);
        EXPECT_EQ(1, p.ActionState);  // the facing of the pose before the chant
        EXPECT_EQ(c.frames, c.spell == Stop ? g_GameState.TimeStopFrames : g_GameState.SlowFrames);
        EXPECT_EQ(c.cooldown, p.MagicCooldown[0]);
        EXPECT_EQ(c.doubled ? c.cooldown : 0, p.MagicCooldown[1]);
    }
}

// A multiplier from a damaged save: NaN and huge values stay defined (0 and the int maximum).
TEST_F(PlayerMagicTest, TimeMultiplierFromTheSaveIsClamped) {
    const float ms[] = {std::numeric_limits<float>::quiet_NaN(), 1e30f, -2.0f};
    const int want[] = {0, std::numeric_limits<int>::max(), 0};
    for (int i = 0; i < 3; ++i) {
        g_SaveData.MagicRates[5][g_SaveData.CurrentSlot()] = ms[i];
        g_Player.MagicCooldown[0] = 0;
        g_Player.CastState = 2;
        Equip(Stop, false);
        Cast(0);
        EXPECT_EQ(want[i], g_GameState.TimeStopFrames) << i;
    }
}

// SpeedUp lasts 365 frames (555 with both slots) whatever m; only the doubled cooldown scales: m 2 ->
// (int)(2 x 555) = 1110 on both slots.
TEST_F(PlayerMagicTest, SpeedUpTimeIgnoresTheMultiplier) {
    cPlayer& p = g_Player;
    g_SaveData.MagicRates[5][g_SaveData.CurrentSlot()] = 2.0f;
    Equip(SpeedUp, false);
    Cast(1);
    EXPECT_EQ(365, p.SpeedUpTime);
    EXPECT_EQ(365, p.MagicCooldown[0]);
    EXPECT_EQ(0, p.CastState);
    p.MagicCooldown[0] = 0;
    Equip(SpeedUp, true);
    Cast(1);
    EXPECT_EQ(555, p.SpeedUpTime);
    EXPECT_EQ(1110, p.MagicCooldown[0]);
    EXPECT_EQ(1110, p.MagicCooldown[1]);
}

// TeaTime starts by itself: the tea pose, then on its 240th frame half of MaxHp 20 (10) heals HP 4 -> 14;
// after frame 288 it ends and the slot becomes None. A hit during the tea ends it at once without healing.
TEST_F(PlayerMagicTest, TeaTimeHealsHalfOrEndsOnAHit) {
    cPlayer& p = g_Player;
    p.MaxHp = 20;
    p.Hp = 4;
    Equip(TeaTime, false);
    Cast(0);
    EXPECT_EQ(58, p.ActionState);
    for (int i = 0; i < 239; ++i) Cast(0);
    EXPECT_EQ(4, p.Hp);
    Cast(0);
    EXPECT_EQ(14, p.Hp);
    for (int i = 0; i < 48; ++i) Cast(0);  // frame 288
    EXPECT_EQ(1, p.CastState);
    Cast(0);
    EXPECT_EQ(0, p.CastState);
    EXPECT_EQ(None, p.EquippedMagic[0]);
    EXPECT_TRUE(p.MagicAction == &cPlayer::CastNone);

    p.Hp = 4;
    Equip(TeaTime, false);
    for (int i = 0; i < 100; ++i) Cast(0);
    p.DamageInvincibleTime = 100;
    Cast(0);
    EXPECT_EQ(4, p.Hp);
    EXPECT_EQ(None, p.EquippedMagic[0]);
    EXPECT_EQ(0, p.CastState);
}

// Invincible: 1200 frames of star invincibility with BGM 23, then the remembered track and the slot None.
TEST_F(PlayerMagicTest, InvincibleLastsTwelveHundredFrames) {
    cPlayer& p = g_Player;
    g_BgmPlayer.CurrentId = 0;
    Equip(Invincible, false);
    Cast(0);
    EXPECT_EQ(1200, p.StarInvincibleTime);
    EXPECT_EQ(23, g_BgmPlayer.CurrentId);
    EXPECT_EQ(0, g_BgmPlayer.DeferredId);
    for (int i = 0; i < 1198; ++i) Cast(0);  // 1200 - 1198 = 2: the end comes next frame
    EXPECT_EQ(2, p.CastState);
    EXPECT_EQ(Invincible, p.EquippedMagic[0]);
    Cast(0);
    EXPECT_EQ(0, p.StarInvincibleTime);
    EXPECT_EQ(None, p.EquippedMagic[0]);
    EXPECT_EQ(0, g_BgmPlayer.CurrentId);
    g_BgmPlayer.Play(0);
    g_BgmPlayer.CurrentId = g_BgmPlayer.DeferredId = 0;
}

// --- What the spells draw ----------------------------------------------------------------------------------

class PlayerMagicDrawTest : public PlayerMagicTest {
protected:
    void SetUp() override {
        PlayerMagicTest::SetUp();
        playertest::GivePlainSets({33, 37, 40, 44, 57});
        playertest::GiveAtlasSets({70, 72, 73, 74, 75, 77, 78, 80, 88, 99});
    }

    static std::vector<stDrawRequest> Of(int set) { return testsupport::RequestsOf(set); }
};

// Each spell cast once on the press, its shots updated once (as the play step does) and drawn: the sprite set
// and entry of its style at the shot priority 38767 (-1: a plain picture). The basic swing and the spark
// draw nothing of their own.
TEST_F(PlayerMagicDrawTest, EachSpellsShotsDrawTheirStyle) {
    struct Case {
        int spell;
        int set;  // 0: nothing drawn
        int entry;
        size_t count;
    } const cases[] = {
        {Fire, 40, -1, 1},         {WindCutter, 73, 2, 1},
        {AquaBubble, 73, 0, 1},    {MagicalBeachBall, 37, -1, 1},
        {GroundSpark, 75, 0, 1},   {Thunder, 77, 0, 2},
        {PetitStar, 78, 2, 1},     {ForceRing, 73, 1, 1},
        {Ice, 99, 0, 1},           {Splash, 72, -2, 1},
        {Spark, 0, 0, 0},          {BasicShot, 0, 0, 0},
        {BasicShotLarge, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell);
        cCharacterManagerObj.ResetPlayerShots();
        ClearDrawQueue();
        g_Player.MagicCooldown[0] = 0;
        g_Player.MagicCost = 0;
        Equip(c.spell, false);
        Cast(1);
        ASSERT_FALSE(c.set != 0 && Live().empty());
        for (cPlayerBullet* s : Live()) s->Update();
        for (cPlayerBullet* s : Live()) s->Draw();
        if (c.set == 0) {
            for (const stDrawRequest& r : g_DrawQueue) EXPECT_NE(38767, r.priority);
            continue;
        }
        const auto sprites = Of(c.set);
        ASSERT_EQ(c.count, sprites.size());
        EXPECT_EQ(38767, sprites[0].priority);
        if (c.entry >= 0) {
            EXPECT_EQ(static_cast<uint32_t>(c.entry), sprites[0].entry);
        }
    }
}

// None's press shows the attack pose: her sheet's first attack cell, 120 x 121 at (0, 720).
TEST_F(PlayerMagicDrawTest, NoneDrawsTheAttackPoseCell) {
    Equip(None, false);
    Cast(1);
    ClearDrawQueue();
    g_Player.Draw();
    bool found = false;
    for (const stDrawRequest& r : Of(33)) {
        if (r.src.y == 720 && r.src.x == 0 && r.src.w == 120 && r.src.h == 121) found = true;
    }
    EXPECT_TRUE(found);
}

TEST(MagicKind, OnlyBallAndAquaBallAreBallSpells) {
    EXPECT_TRUE(IsBallSpell(Ball));
    EXPECT_TRUE(IsBallSpell(AquaBall));
    EXPECT_FALSE(IsBallSpell(Fire));
    EXPECT_FALSE(IsBallSpell(None));
}

}  // namespace
