// The stage-object contact step: shot hits, damage, defeat, mid-boss defeat, respawn and the measures of the
// heroine's position. Effects are counted by kind in the manager's pool; a played sound shows as its
// cooldown counter (11 enemy defeat, 12 damage, 9 medal knock-out). Values are worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "tests/support/game_fixture.h"

namespace {

// Drives the contact, defeat and respawn steps of a cEnemyObjectBase by direct calls and reads the
// outcome from the object's own fields and from the global pools. A case starts from a reset
// world, puts an object in place, arms a pooled shot or a field, calls one method and counts what
// appeared. Pools, camera, player, game state and sound cooldowns are shared globals, so a loop
// that counts effects, coins or objects must reset before its next case or the counts add up.
// Objects under test live on the stack, outside the manager's list.
class ContactTest : public testsupport::GameFixture {
protected:
    // The seed is set last, so nothing done during the reset can move the start of the random
    // sequence. Coin speeds and sparkle positions then repeat from run to run.
    void SetUp() override {
        testsupport::GameFixture::SetUp();
        Reset();
        SeedRandom(7);
    }
    // Every global back to its start, in play, with the view on (0, 0) - (1280, 720).
    static void Reset() {
        // This has to come first: the scene and view below are written over the start values it
        // restores.
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;  // the factory stores objects only in play
        g_GameState.ViewRight = 1280;
        g_GameState.ViewBottom = 720;
    }

    // An inactive slot is skipped whatever Kind it holds. The comparison adds 0 or 1 to the count.
    static int Effects(int kind) {
        int n = 0;
        for (const cEffect* e : cCharacterManagerObj.Effects) n += e->Active && e->Kind == kind;
        return n;
    }
    // Unlike the effect and coin counts, this one does not look at IsActive, so a waiting or
    // switched-off object in the list counts too.
    static int Objects(int kind) {
        int n = 0;
        for (const auto& o : cCharacterManagerObj.Objects) n += o->Kind == kind;
        return n;
    }
    // A coin's kind is held in Param: Drops[0] of a defeated object shows up here as kind 0 and
    // Drops[1] as kind 1.
    static int Coins(int kind) {
        int n = 0;
        for (const Coin* c : cCharacterManagerObj.Coins) n += c->IsActive && c->Param == kind;
        return n;
    }
    // A damageable object of 10 HP at (500, 300).
    static void Target(cEnemyObjectBase& o, float hp = 10) {
        // The position is set before the hit box is refreshed, because the box is worked out from
        // it. With the default half size of 20 the box is 480..520 by 280..320.
        o.SetPosition(500, 300);
        o.RefreshHitBox();
        o.Damageable = 1;
        o.Hp = o.MaxHp = hp;
    }
    // Player shot `slot`, active at (x, y).
    static cPlayerBullet& Shot(size_t slot, float x, float y) {
        // The caller gets the pooled shot itself and can still set Damage, Element or Kind before
        // the hit test. Left alone, Damage is 1 and HitsLeft is 1, and the shot's half size is 15.
        cPlayerBullet& s = *cCharacterManagerObj.PlayerShots[slot];
        s.Active = 1;
        s.Kind = 8;  // Ball
        s.X = x;
        s.Y = y;
        return s;
    }
};

TEST_F(ContactTest, TakeDamageKnocksAndStopsByTheDamageAndShakesOnce) {
    // The knock depends on HP being 0 after the call, not on this hit having taken it there. That
    // is why an invincible object already at 0 is knocked again, while a survivor keeps Vx 0 and
    // HitStop 0.
    struct Case {
        float hp;
        int invincible, hitStop, shakeFrames;
        float damage;
        float wantHp, wantVx;
        int wantHitStop, wantShakeFrames, wantNumbers, wantLastDamage;
    } const cases[] = {
        {10, 0, 0, 0, 10, 0, 14, 5, 3, 1, 10},  // to 0: Vx 10 + 4, HitStop 10 x 0.5, a 3-frame shake
        {20, 0, 0, 0, 20, 0, 24, 8, 3, 1, 20},  // 20 x 0.5 = 10, capped at 8
        {0, 0, 3, 0, 2, 0, 6, 3, 3, 1, 2},      // at 0 HP, 2 < 3: HitStop kept
        {10, 5, 0, 0, 4, 10, 0, 0, 0, 0, 0},    // invincible: no HP, no number
        {0, 5, 0, 0, 10, 0, 14, 5, 3, 0, 0},    // invincible at 0: knock, stop and shake set again
        {50, 0, 0, 0, 10, 40, 0, 0, 0, 1, 10},  // survives: nothing else
        {10, 0, 0, 2, 10, 0, 14, 5, 2, 1, 10},  // a running shake is left as it is
    };
    for (const Case& c : cases) {
        Reset();
        cEnemyObjectBase o;
        Target(o, c.hp);
        o.Invincible = c.invincible;
        o.HitStop = c.hitStop;
        g_Camera.ShakeFrames = c.shakeFrames;
        o.TakeDamage(c.damage);
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " damage " << c.damage);
        EXPECT_FLOAT_EQ(o.Hp, c.wantHp);
        EXPECT_FLOAT_EQ(o.Vx, c.wantVx);
        EXPECT_EQ(o.HitStop, c.wantHitStop);
        EXPECT_EQ(g_Camera.ShakeFrames, c.wantShakeFrames);
        // The number and LastDamage go together: both appear when the object is not invincible,
        // even at 0 HP, and neither does when it is.
        EXPECT_EQ(Effects(201), c.wantNumbers);
        EXPECT_EQ(o.LastDamage, c.wantLastDamage);
    }
    // The number sits 17 px left of the object and shows the damage as its speed; a survivor sounds.
    Reset();
    cEnemyObjectBase o;
    Target(o, 50);
    o.TakeDamage(10);
    // The pool was just reset and the number is the first effect spawned, so it is in slot 0.
    const cEffect& n = *cCharacterManagerObj.Effects[0];
    EXPECT_EQ(n.Kind, 201);
    EXPECT_FLOAT_EQ(n.X, 483);
    EXPECT_FLOAT_EQ(n.Speed, 10);
    EXPECT_EQ(g_SoundCooldown[12], 3);
}

TEST_F(ContactTest, TakeDamageIsDefinedForNaNAndHugeDamage) {
    cEnemyObjectBase o;
    Target(o, 10);
    // Converting NaN or an out-of-range float to int is undefined in C++, so the damage has to be
    // brought into range before LastDamage is written. NaN ends up as 0.
    o.TakeDamage(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(o.Hp, 10) << "NaN takes nothing";
    EXPECT_EQ(o.LastDamage, 0);
    o.TakeDamage(1e30f);
    EXPECT_FLOAT_EQ(o.Hp, 0);
    EXPECT_EQ(o.LastDamage, 1000000000) << "held at 1e9";
    EXPECT_EQ(o.HitStop, 8);
    EXPECT_TRUE(std::isfinite(o.Vx));
    cEnemyObjectBase m;
    Target(m, 10);
    // Negative damage heals and is held at -1e9. The result is not cut back to MaxHp: 10 + 1e9
    // stands although MaxHp is 10.
    m.TakeDamage(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(m.LastDamage, -1000000000);
    // Floats near 1e9 are 64 apart, so the added 10 is lost in rounding. The comparison passes
    // because the expected value rounds the same way.
    EXPECT_FLOAT_EQ(m.Hp, 1000000010.0f);
}

TEST_F(ContactTest, AShotKillEndsWithTheShotsHitStopAndASecondShotTakesNoHp) {
    cEnemyObjectBase o;
    Target(o, 10);
    cPlayerBullet& a = Shot(0, 510, 300);  // 10 px away: within 15 + 20
    a.Damage = 10;
    a.HitStopTime = 2;
    a.Element = 3;
    // One call runs the whole hit: TakeDamage first, with Vx 10 + 4 and HitStop 10 x 0.5 = 5, then
    // the shot's own values over it. Swapping the two would leave HitStop at 5.
    o.HitTestPlayerShots();
    EXPECT_FLOAT_EQ(o.Hp, 0);
    EXPECT_FLOAT_EQ(o.Vx, 14);
    EXPECT_EQ(o.HitStop, 2) << "TakeDamage's 5 replaced by the shot's";
    EXPECT_EQ(o.Invincible, 10);
    EXPECT_EQ(o.Color[1], 230);
    EXPECT_EQ(o.Color[2], 170);
    EXPECT_EQ(a.HitsLeft, 0);
    EXPECT_EQ(o.HitElement, 3);
    EXPECT_EQ(o.ShotHit, 1);
    EXPECT_FLOAT_EQ(o.HitX, 510);
    // Angles have 65536 units to the turn, with y growing downwards: 0 is right, 16384 down, 32768
    // left and 49152 up.
    EXPECT_EQ(o.KnockAngle, 32768) << "pointing away from the shot on the right";
    // The sparks with ShotPower 1: one 81, one 91, three 27, one 24, two 13.
    EXPECT_EQ(Effects(81), 1);
    EXPECT_EQ(Effects(91), 1);
    EXPECT_EQ(Effects(27), 3);
    EXPECT_EQ(Effects(24), 1);
    EXPECT_EQ(Effects(13), 2);

    // Two shots in one frame: the second meets the invincibility the first gave.
    Reset();
    cEnemyObjectBase t;
    Target(t, 20);
    Shot(0, 510, 300).Damage = 5;
    cPlayerBullet& second = Shot(1, 500, 290);
    second.Damage = 5;
    second.Element = 5;
    // Slot 0 is tested first and takes 20 to 15. Slot 1 still overwrites the hit element, position
    // and knock angle, but takes no HP and keeps its HitsLeft, so the marks belong to the last
    // shot that touched.
    t.HitTestPlayerShots();
    EXPECT_FLOAT_EQ(t.Hp, 15);
    EXPECT_EQ(second.HitsLeft, 1);
    EXPECT_EQ(t.HitElement, 5);
    EXPECT_FLOAT_EQ(t.HitY, 290);
    EXPECT_EQ(t.KnockAngle, 16384) << "the second shot is straight above: knocked down";
}

// A stage's number sets the shot power of its pooled shots, so it can be the int's top: the hit's sparks are
// still at most what the effect pool holds at once, and the hit ends.
TEST_F(ContactTest, TheSparksOfAHugeShotPowerAreBoundedByTheEffectPool) {
    cEnemyObjectBase o;
    Target(o, 10);
    // A spark count made by adding to or multiplying this value would overflow the int, and a loop
    // up to it would run for two thousand million rounds. The count has to be bounded before
    // either happens.
    o.ShotPower = INT32_MAX;
    Shot(0, 510, 300).Damage = 1;
    o.HitTestPlayerShots();
    EXPECT_FLOAT_EQ(o.Hp, 9);
    const int sparks = Effects(91) + Effects(27) + Effects(24) + Effects(13);
    EXPECT_GT(sparks, 0);
    EXPECT_LE(sparks, CharacterManager::EffectLimit + 1);
}

TEST_F(ContactTest, AllTwoHundredAndOneShotsAreTestedAndShapesDecide) {
    cEnemyObjectBase o;
    Target(o, 10);
    // Slots run from 0 to 200, so a loop that stops at 200 shots would miss this one.
    Shot(200, 500, 300);
    o.HitTestPlayerShots();
    EXPECT_FLOAT_EQ(o.Hp, 9) << "the shot in the last slot hits";

    // Circle: 36 px away misses (15 + 20 = 35), 35 px hits.
    struct Case {
        // With both flags 0 the shape is a circle. Circle and rotated box count an exact touch as
        // a hit, the plain box does not. The plain box's hit at (534, 330) is about 45 px from the
        // centre, beyond the circle's 35, so it can pass only by the box rule.
        uint8_t box, rotated;
        int angle16;
        float sx, sy;
        bool hit;
    } const cases[] = {
        {0, 0, 0, 536, 300, false},
        {0, 0, 0, 535, 300, true},
        // Box 480..520 x 280..320 against the shot's square of half size 15: 535 - 15 = 520 is not < 520.
        {1, 0, 0, 535, 300, false},
        {1, 0, 0, 534, 330, true},
        // Rotated a quarter turn, a box 40 x 20 stands upright: (500, 335) lies 15 px beyond its end.
        {0, 1, 16384, 500, 336, false},
        {0, 1, 16384, 500, 335, true},
        {0, 1, 16384, 530, 300, false},  // 30 px right of the centre, 20 px off the upright box's side
    };
    for (const Case& c : cases) {
        Reset();
        cEnemyObjectBase t;
        Target(t, 10);
        t.BoxHit = c.box;
        t.RotatedBoxHit = c.rotated;
        t.Angle16 = c.angle16;
        // HalfWidth stays 20, which gives the 40 x 20 box. A square would look the same after a
        // quarter turn, and the shot at (530, 300) would then hit.
        if (c.rotated) t.HalfHeight = 10;
        Shot(0, c.sx, c.sy);
        t.HitTestPlayerShots();
        SCOPED_TRACE(testing::Message() << int(c.box) << int(c.rotated) << " " << c.sx << "," << c.sy);
        EXPECT_EQ(t.ShotHit, c.hit ? 1 : 0);
    }
}

TEST_F(ContactTest, AWeaponNoneShotKnocksAllMedalsOutAsOneMagicMedal) {
    struct Case {
        // Either flag is enough for the shot to reach the medals, and the second row shows that 9
        // frames of invincibility do not hold them back.
        uint8_t damageable, hitWithoutHp;
        int invincible;
        int facing;  // bit 0 of ActionState
    } const cases[] = {{1, 0, 0, 0}, {1, 0, 9, 1}, {0, 1, 0, 0}};
    for (const Case& c : cases) {
        Reset();
        cEnemyObjectBase o;
        Target(o, 10);
        o.Damageable = c.damageable;
        o.HitWithoutHp = c.hitWithoutHp;
        o.Invincible = c.invincible;
        o.Medals = 3;
        g_Player.ActionState = c.facing;
        Shot(0, 510, 300).Kind = 0;
        o.CheckCollision();
        SCOPED_TRACE(testing::Message() << int(c.damageable) << int(c.hitWithoutHp) << c.invincible);
        // This must stop the test on failure, since the next line indexes the list.
        ASSERT_EQ(cCharacterManagerObj.Objects.size(), 1u);
        const cEnemyObjectBase& medal = *cCharacterManagerObj.Objects[0];
        EXPECT_EQ(medal.Param, 3) << "all medals in one";
        // Facing right (f 0): at (500 + 20, 300 - 18), Vx 5; facing left: 500 - 20, Vx -5.
        EXPECT_FLOAT_EQ(medal.HomeX, c.facing ? 480 : 520);
        EXPECT_FLOAT_EQ(medal.HomeY, 282);
        EXPECT_FLOAT_EQ(medal.Vx, c.facing ? -5 : 5);
        EXPECT_FLOAT_EQ(medal.Angle, -7);
        EXPECT_FLOAT_EQ(medal.ParamG, 900);
        EXPECT_EQ(medal.IsActive, 1);
        EXPECT_EQ(o.Medals, 0);
        // This is the game-wide stop, separate from the HitStop field of the struck object.
        EXPECT_EQ(g_GameState.HitStopFrames, 7);
        EXPECT_EQ(g_SoundCooldown[9], 3);
        EXPECT_EQ(Effects(50), 1);
    }
}

TEST_F(ContactTest, EnemyBulletsWithAnElementMarkTheObjectButTakeNoHp) {
    cEnemyObjectBase o;
    Target(o, 10);
    auto& bullets = cCharacterManagerObj.EnemyBullets;
    // The bullet's centre lies on the object's lower edge, 20 px from the middle, so its radius of
    // 5 overlaps. Its single HP is what the hit uses up.
    EnemyBullet& b = *bullets[3];
    b.IsActive = 1;
    b.Element = 2;
    b.Hp = 1;
    b.X = b.DrawX = 500;
    b.Y = b.DrawY = 320;
    b.Radius = 5;
    // This bullet and the one in slot 600 sit on the object's centre, so position cannot be what
    // spares them. Had slot 600 been tested, HitElement would end as 4 instead of 2.
    EnemyBullet& plain = *bullets[4];  // no element: ignored
    plain.IsActive = 1;
    plain.X = plain.DrawX = 500;
    plain.Y = plain.DrawY = 300;
    EnemyBullet& last = *bullets[600];  // beyond the first 600
    last.IsActive = 1;
    last.Element = 4;
    last.X = last.DrawX = 500;
    last.Y = last.DrawY = 300;
    o.HitTestEnemyShots();
    EXPECT_EQ(o.HitElement, 2);
    EXPECT_EQ(o.ShotHit, 1);
    EXPECT_FLOAT_EQ(b.Hp, 0) << "a damageable object spends the bullet";
    EXPECT_FLOAT_EQ(o.Hp, 10);
    EXPECT_EQ(o.KnockAngle, 49152) << "knocked up, away from the bullet below";
}

TEST_F(ContactTest, DefeatEndsOnItsThirtyFirstStepOrAtOnceForAnIceKill) {
    cEnemyObjectBase o;
    Target(o, 0);
    o.Exp = 7;
    // One call is one frame of the defeat. Experience is given in the course of these calls but
    // must not be given again on later ones: 31 calls pay 7, not 217.
    for (int step = 1; step <= 30; ++step) {
        o.Defeat();
        ASSERT_EQ(o.IsDead, 0) << step;
    }
    EXPECT_EQ(Effects(123), 0);
    o.Defeat();
    EXPECT_EQ(o.IsDead, 1);
    EXPECT_EQ(o.DefeatFrames, 31);
    EXPECT_EQ(Effects(123), 1) << "the removal effect";
    EXPECT_EQ(g_Player.Exp, 7u) << "experience once";
    EXPECT_EQ(o.HurtsPlayer + o.IsSolid, 0);

    Reset();
    cEnemyObjectBase ice;
    Target(ice, 0);
    // Element 5 is the ice kill. It skips the 30 frames of flying and the usual removal effect,
    // and leaves an object behind instead.
    ice.HitElement = 5;
    ice.Defeat();
    EXPECT_EQ(ice.IsDead, 1);
    EXPECT_EQ(Effects(109), 6);
    EXPECT_EQ(Objects(421), 1) << "an IceBullet where it was";
    EXPECT_FLOAT_EQ(cCharacterManagerObj.Objects[0]->HomeX, 500);
    EXPECT_EQ(Effects(123) + Effects(56), 0);
}

TEST_F(ContactTest, DefeatFliesAlongTheKnockAngleAndFalls) {
    cEnemyObjectBase o;
    Target(o, 0);
    o.Vx = 14;
    o.Vy = 5;
    // Vx is the speed along KnockAngle, so angle 0 sends the object right by 14 a step. Gravity is
    // added to Vy before the move, which is why Y is already 300.3 after the first step.
    o.KnockAngle = 0;
    o.Defeat();  // Vy := 0 on the first step, then + 0.3
    EXPECT_NEAR(o.X, 514, 1e-3);
    EXPECT_FLOAT_EQ(o.Vy, 0.3f);
    EXPECT_NEAR(o.Y, 300.3f, 1e-3);
    EXPECT_FLOAT_EQ(o.DrawX, o.X);
    o.Defeat();
    EXPECT_NEAR(o.X, 528, 1e-3);
    EXPECT_FLOAT_EQ(o.Vy, 0.6f);
    // A frozen object only falls.
    cEnemyObjectBase f;
    Target(f, 0);
    f.Frozen = 1;
    f.Vx = 14;
    f.Defeat();
    EXPECT_FLOAT_EQ(f.X, 500);
    EXPECT_FLOAT_EQ(f.Y, 300.3f);
}

TEST_F(ContactTest, DropsFollowTheStompComboOnlyForObjectsThatDropCoins) {
    struct Case {
        // The combo bonus is one coin for each full 5 stomps, so 9 stomps add 1. A count of 0
        // stays 0 whatever the combo.
        int drops0, stomps;
        int wantCoins;
    } const cases[] = {
        {1, 20, 5},  // 1 + one for each of 5, 10, 15, 20
        {1, 9, 2},
        {0, 20, 0},
        {3, 0, 3},
    };
    for (const Case& c : cases) {
        Reset();
        cEnemyObjectBase o;
        Target(o, 0);
        o.Drops[0] = c.drops0;
        o.Drops[1] = 2;
        o.Drops[3] = 1;
        g_Player.StompCount = c.stomps;
        o.Defeat();
        SCOPED_TRACE(testing::Message() << c.drops0 << " " << c.stomps);
        EXPECT_EQ(Coins(0), c.wantCoins);
        // Because the bonus is stored in Drops[0], it may be added on one step only: a second time
        // would turn 5 into 9.
        EXPECT_EQ(o.Drops[0], c.wantCoins) << "the raised count is kept";
        EXPECT_EQ(Coins(1), 2);
        EXPECT_EQ(Objects(17), 1) << "one LifeUP (type 430 makes kind 17)";
    }
    // Coins leave from 32 px above the centre at -6; LifeUPs 34 px above with -4.
    const Coin& coin = **std::find_if(cCharacterManagerObj.Coins.begin(), cCharacterManagerObj.Coins.end(),
                                      [](const Coin* c) { return c->IsActive; });
    // The pools still hold the last case, 3 coins without a combo, because the reset runs at the
    // top of the loop. 300 - 32 = 268.
    EXPECT_FLOAT_EQ(coin.HomeY, 268);
    EXPECT_FLOAT_EQ(coin.Vy, -6);
    EXPECT_GE(coin.Vx, -1);
    EXPECT_LE(coin.Vx, 1);
    EXPECT_FLOAT_EQ(cCharacterManagerObj.Objects[0]->HomeY, 266);
    EXPECT_FLOAT_EQ(cCharacterManagerObj.Objects[0]->Angle, -4);
}

TEST_F(ContactTest, ADefeatFarOutsideTheViewIsSilentButStillPays) {
    struct Case {
        // The view is grown by 120 px and its edge counts as inside: 1280 + 120 = 1400. Only sound
        // and burst depend on it; experience and coins do not.
        float x;
        int wantCooldown, wantBursts;
    } const cases[] = {
        {1400, 5, 1},  // 120 px beyond the right side: still inside the grown view
        {1401, 0, 0},
    };
    for (const Case& c : cases) {
        Reset();
        cEnemyObjectBase o;
        Target(o, 0);
        o.SetPosition(c.x, 300);
        o.Exp = 4;
        o.Drops[0] = 2;
        o.Defeat();
        SCOPED_TRACE(c.x);
        EXPECT_EQ(g_SoundCooldown[11], c.wantCooldown);
        EXPECT_EQ(Effects(71), c.wantBursts);
        EXPECT_EQ(g_Player.Exp, 4u);
        EXPECT_EQ(Coins(0), 2);
    }
    // NoDefeatBurst keeps the sound and drops the burst.
    Reset();
    cEnemyObjectBase q;
    Target(q, 0);
    q.NoDefeatBurst = 1;
    q.Defeat();
    EXPECT_EQ(g_SoundCooldown[11], 5);
    EXPECT_EQ(Effects(71), 0);
}

TEST_F(ContactTest, DefeatMidBossOpensEveryDoorAndEndsByItsMedals) {
    // Appends an object straight to the manager's list, which takes ownership. ParamD 1 stands for
    // a shut door, and the defeat sets it to 0 for kind 200 while kind 201 keeps its 1.
    auto door = [](int kind, uint8_t active) {
        auto d = std::make_unique<cEnemyObjectBase>();
        d->Kind = kind;
        d->ParamD = 1;
        d->IsActive = active;
        cCharacterManagerObj.Objects.push_back(std::move(d));
    };
    door(200, 1);
    door(200, 0);  // the staff-roll object shares the kind, inactive or not
    door(201, 1);
    cEnemyObjectBase o;
    Target(o, 0);
    // The defeat puts Medals back to HomeMedals, so the 4 set below do not count. With 0 medals it
    // ends on step 11.
    o.HomeMedals = 0;
    o.Medals = 4;
    for (int step = 1; step <= 10; ++step) {
        o.DefeatMidBoss();
        ASSERT_EQ(o.IsDead, 0) << step;
    }
    EXPECT_EQ(cCharacterManagerObj.Objects[0]->ParamD, 0);
    EXPECT_EQ(cCharacterManagerObj.Objects[1]->ParamD, 0);
    EXPECT_EQ(cCharacterManagerObj.Objects[2]->ParamD, 1);
    EXPECT_EQ(o.Medals, 0) << "back to its home medals";
    EXPECT_EQ(g_SoundCooldown[63], 10);
    EXPECT_EQ(o.Color[1], 150) << "tinted on step 10";
    o.DefeatMidBoss();
    EXPECT_EQ(o.IsDead, 1) << "step 11 with no medals";
    EXPECT_EQ(Effects(71), 1);

    cEnemyObjectBase m;
    Target(m, 0);
    m.HomeMedals = 2;
    // Medals are refilled to 2 here, so the short end on step 11 does not apply and the object
    // stays until the 241st step. Knocking the medals out is what would end it sooner.
    for (int step = 1; step <= 240; ++step) {
        m.DefeatMidBoss();
        ASSERT_EQ(m.IsDead, 0) << step;
    }
    m.DefeatMidBoss();
    EXPECT_EQ(m.IsDead, 1) << "241 steps with medals left";
    EXPECT_FLOAT_EQ(m.Vx, 0);
}

TEST_F(ContactTest, RespawnGoesHomeWithFullHpAndWaits) {
    cEnemyObjectBase o;
    // SetPosition also records the home position, which is why Respawn can come back to (100, 200)
    // after X and Y are changed below.
    o.SetPosition(100, 200);
    o.HomeVx = 3;
    o.HomeParam = 2;
    o.HomeMedals = 1;
    o.MaxHp = 12;
    o.Hp = 0;
    o.X = 400;
    o.Y = 500;
    o.Frame = 5;
    o.Respawn();
    // A Frame of 0 or below means waiting, so the object is in its wait right after the respawn.
    EXPECT_EQ(o.Frame, -420);
    EXPECT_FLOAT_EQ(o.Hp, 12);
    EXPECT_FLOAT_EQ(o.X, 100);
    EXPECT_FLOAT_EQ(o.DrawY, 200);
    EXPECT_FLOAT_EQ(o.Vx, 3);
    EXPECT_EQ(o.Param, 2);
    EXPECT_EQ(o.Medals, 1);
    EXPECT_EQ(Effects(71), 1) << "the burst where it was";
    // The burst is at the old X of 400, so it has to be spawned before the position is set back to
    // home.
    EXPECT_FLOAT_EQ(cCharacterManagerObj.Effects[12]->X, 400);
    // Killed while still waiting (Frame 0 or below): no burst. An ice kill leaves its IceBullet.
    cEnemyObjectBase w;
    w.Hp = 0;
    w.HitElement = 5;
    w.Respawn();
    // Still the single burst of the first object: the pool was not reset in between, and this one
    // added none.
    EXPECT_EQ(Effects(71), 1);
    EXPECT_EQ(Objects(421), 1);
    EXPECT_EQ(w.IsDead, 0);
}

TEST_F(ContactTest, ALifeUpDropperThrowsExactlyOneLifeUp) {
    cEnemyObjectBase o;
    Target(o, 0);
    o.DropsLifeUp = 1;
    // Fifty steps is more than the 31 in which Defeat ends an object, yet the dropper is still
    // there and has not thrown a second LifeUP.
    for (int i = 0; i < 50; ++i) o.UpdateStatus();
    EXPECT_EQ(Objects(17), 1) << "type 430 makes a kind-17 LifeUP";
    EXPECT_EQ(o.IsDead, 0);
}

TEST_F(ContactTest, CheckCollisionEndsObjectsThatFellOutOfTheMap) {
    g_Map.HeightPx = 800;
    struct Case {
        // The limit is 120 px beyond the edge the object falls towards, and reaching it counts:
        // 800 + 120 = 920 downwards, 0 - 120 = -120 with gravity reversed.
        int sign;
        float drawY;
        float wantHp;
    } const cases[] = {{1, 919, 5}, {1, 920, 0}, {-1, -119, 5}, {-1, -120, 0}};
    for (const Case& c : cases) {
        g_GameState.GravitySign = c.sign;
        cEnemyObjectBase o;
        o.Hp = 5;
        // Objects that take no part in contact must still be ended when they leave the map, so the
        // fall check cannot sit behind this flag.
        o.NoContact = 1;
        o.DrawY = c.drawY;
        o.CheckCollision();
        EXPECT_FLOAT_EQ(o.Hp, c.wantHp) << c.drawY;
    }
    g_GameState.GravitySign = 1;
    cEnemyObjectBase s;
    s.SparkleHold = 1;
    s.SparkleTimer = -5;
    s.Landed = s.OnGround = s.Touched = s.WallTouch = 1;
    s.OnSlopeA = 45;
    s.ClearContactFlags();
    EXPECT_EQ(s.SparkleTimer, 0);
    EXPECT_EQ(s.SparkleHold, 0);
    EXPECT_EQ(s.Landed + s.OnGround + s.Touched + s.WallTouch + s.OnSlopeA, 0);
}

TEST_F(ContactTest, PlayerMeasuresUseTheDecoyUnlessPlainAndIgnoreAReturningHeroine) {
    g_Player.X = 100;
    g_Player.PrevX = 100;
    // The vertical reference is PrevY plus CenterOffsetY, not the current Y, which is not set
    // here.
    g_Player.PrevY = 200;
    g_Player.CenterOffsetY = 10;  // reference point (100, 210)
    cEnemyObjectBase o;
    o.SetPosition(130, 250);  // 30 across, 40 down: 50 away
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayer(false), 50);
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayerX(), 30);
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayerY(), 40);
    EXPECT_TRUE(o.IsRightOfPlayer(false));
    g_Player.Returning = 1;
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayer(true), 9999);
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayerX(), 9999);
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayerY(), 9999);
    // The two axis measures have no plain switch, so they follow the decoy as well: 130 - 130 = 0
    // across and 260 - 250 = 10 down.
    g_Player.DecoyX = 130;
    g_Player.DecoyY = 260;
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayer(false), 10) << "the decoy, also while she returns";
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayer(true), 9999);
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayerX(), 0);
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayerY(), 10);
    g_Player.Returning = 0;
    EXPECT_FLOAT_EQ(o.GetDistanceToPlayer(true), 50);

    // Angles: straight above the reference point is 49152; a live kind-500 object draws the aim.
    cEnemyObjectBase a;
    a.SetPosition(100, 300);
    // The player's decoy point (130, 260) is still set, but the aim goes straight up to (100,
    // 210). The angle ignores that point and follows a kind-500 object instead.
    EXPECT_EQ(a.GetAngleToPlayer(false), 49152);
    auto decoy = std::make_unique<cEnemyObjectBase>();
    decoy->Kind = 500;
    decoy->IsActive = 1;
    decoy->SetPosition(200, 300);
    cCharacterManagerObj.Objects.push_back(std::move(decoy));
    EXPECT_EQ(a.GetAngleToPlayer(false), 0);
    EXPECT_EQ(a.GetAngleToPlayer(true), 49152);
    EXPECT_FALSE(a.IsRightOfPlayer(false)) << "100 is left of the decoy at 200";
    EXPECT_FALSE(a.IsRightOfPlayer(true)) << "100 is not right of her 100";
    EXPECT_TRUE(o.IsInScreen(0));
    o.SetPosition(1300, 250);
    EXPECT_FALSE(o.IsInScreen(0));
    // The margin widens the view to 1300, and a position exactly on that edge counts as inside.
    EXPECT_TRUE(o.IsInScreen(20));
}

TEST_F(ContactTest, MedalSparkleTintsEvery110thAndSparklesEvery22ndFrame) {
    g_GameState.SubState = eGameSubState::Play;
    cEnemyObjectBase o;
    o.SetPosition(500, 300);
    o.Medals = 1;
    // The tint comes once, on call 110, and adds 5 to two of the channels: 64 becomes 69.
    for (int i = 0; i < 110; ++i) o.EmitMedalSparkle();
    EXPECT_EQ(o.Color[1], 69);
    EXPECT_EQ(o.Color[2], 69);
    EXPECT_EQ(o.Color[3], 64);
    EXPECT_EQ(Effects(57), 5) << "frames 22, 44, 66, 88, 110";
    for (const cEffect* e : cCharacterManagerObj.Effects) {
        if (!e->Active) continue;
        EXPECT_GE(e->X, 480);
        EXPECT_LE(e->X, 520);
        EXPECT_GE(e->Y, 300);
        EXPECT_LE(e->Y, 320);
        EXPECT_FLOAT_EQ(e->Speed, 1) << "the gravity sign";
    }
    // The counter wraps to 1 at 9000 and does not pass through 0.
    o.MedalSparkleFrames = 8999;
    o.EmitMedalSparkle();
    EXPECT_EQ(o.MedalSparkleFrames, 1);
    o.Color[1] = 253;
    // The next call makes it 110, a tint frame. 253 + 5 would be 258, so the channel is held at
    // 255.
    o.MedalSparkleFrames = 109;
    o.EmitMedalSparkle();
    EXPECT_EQ(o.Color[1], 255);
    // Not for doors, not without medals, not outside play.
    o.Kind = 200;
    o.EmitMedalSparkle();
    EXPECT_EQ(o.MedalSparkleFrames, 110);
    // The door kind is taken back so that the pause alone is what blocks the next call. A counter
    // still at 110 shows that a blocked call does not count the frame.
    o.Kind = 0;
    g_GameState.SubState = eGameSubState::Pause;
    o.EmitMedalSparkle();
    EXPECT_EQ(o.MedalSparkleFrames, 110);

    cEnemyObjectBase s;
    int n = 0;
    // 16 is a multiple of 8 but under 20, while 20 and 28 are high enough but no multiples. The
    // effects stay in the pool, so the last reading is the total.
    for (int timer : {16, 20, 24, 28, 32}) {
        s.SparkleTimer = timer;
        s.EmitSparkle();
        n = Effects(118);
    }
    EXPECT_EQ(n, 2) << "24 and 32: at least 20 and a multiple of 8";
}

}  // namespace
