// Aqua's shared recipes: the shots' fixed values and random ranges, the shockwave pair, the effect bursts'
// counts, kinds and ranges, and the three ground-pound steps frame by frame.
#include "game/bosses/aqua_attacks.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/effects/effect.h"
#include "game/enemies/enemy_bullet.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "tests/game/bosses/boss_fixture.h"

namespace {

using testsupport::ActiveShots;
using testsupport::CountEffects;

// The result holds pointers to the manager's own effects in list order, not copies. Clearing an
// effect later changes what an earlier result points to, so each check asks again after a new
// burst.
std::vector<const cEffect*> EffectsOf(int kind) {
    std::vector<const cEffect*> out;
    for (const cEffect* e : cCharacterManagerObj.Effects)
        if (e->Active && e->Kind == kind) out.push_back(e);
    return out;
}

// Effects are switched off in place and stay in the manager's list. The bursts are checked by
// exact counts, so a loop that runs several cases has to call this first, or the earlier case's
// effects are counted too.
void ClearEffects() {
    for (cEffect* e : cCharacterManagerObj.Effects) {
        e->Active = 0;
        e->Kind = 0;
    }
}

class AquaAttacksTest : public bosstest::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        // The shot power checked below follows from this value: 2 + 1 = 3.
        g_GameState.HazardLevel = 2;
        // Expected places in these tests are offsets from this point: the shockwaves at 560 and
        // 640 are 600 - 40 and 600 + 40, the fountain's 1150 is 1200 - 50. The drawn position is
        // set to the same point, so the checks hold whichever of the two a recipe reads.
        aqua.SetPosition(600, 1200);
        aqua.DrawX = 600;
        aqua.DrawY = 1200;
    }
    bosstest::PlainBoss aqua;
};

TEST_F(AquaAttacksTest, ShotsCarryTheirModeKindSpeedAngleRateAndLife) {
    // The third argument picks the side: 1 gives angle 32768, half of a 65536 turn, and 0 gives
    // angle 0, as the last punch shot below shows. Speed 7 and rate 0 are not passed in, so they
    // come from the recipe.
    aqua::PunchShot(630, 1170, 1, 120);
    aqua::AcceleratingShot(aqua, 1.5f, 20000, 0.01f, 1800);
    auto shots = ActiveShots();
    ASSERT_EQ(shots.size(), 2u);
    struct stExpect {
        int mode, kind;
        float x, y, speed;
        int angle;
        float rate, life;
    };
    const stExpect expect[] = {{1, 47, 630, 1170, 7, 32768, 0, 120},
                               {7, 48, 600, 1200, 1.5f, 20000, 0.01f, 1800}};
    // Shots are compared by index, so this relies on the active shots being listed in the order
    // they were fired. Taking the last one as the newest shot further down needs the same.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(shots[i]->State, expect[i].mode);
        EXPECT_EQ(shots[i]->Dir, expect[i].kind);
        EXPECT_FLOAT_EQ(shots[i]->X, expect[i].x);
        EXPECT_FLOAT_EQ(shots[i]->Y, expect[i].y);
        EXPECT_FLOAT_EQ(shots[i]->Vx, expect[i].speed);
        EXPECT_EQ(shots[i]->Angle16, expect[i].angle);
        EXPECT_FLOAT_EQ(shots[i]->ParamG, expect[i].rate);
        EXPECT_FLOAT_EQ(shots[i]->RespawnParam, expect[i].life);
        EXPECT_EQ(shots[i]->ShotPower, 3);  // hazard level + 1
    }
    aqua::PunchShot(0, 0, 0, 120);
    EXPECT_EQ(ActiveShots().back()->Angle16, 0);

    // Fountain shots: from 50 px above her, speed 8 .. 8 + spread, angle 44152 .. 54152, falling kind 8.
    for (float spread : {5.0f, 7.0f}) {
        // The shots are random, so many are fired and only their bounds are checked. Nothing
        // clears them between the spreads: the second pass also checks those still active from the
        // first, which works because 5 comes before 7 and speeds up to 13 fit under 15.
        for (int k = 0; k < 200; ++k) aqua::FountainShot(aqua, spread);
        for (const EnemyBullet* s : ActiveShots()) {
            // The punch and accelerating shots from above are still active with kinds 47 and 48,
            // and must not be held to the fountain's ranges.
            if (s->Dir != 8) continue;
            EXPECT_EQ(s->State, 4);
            EXPECT_FLOAT_EQ(s->Y, 1150);
            EXPECT_GE(s->Vx, 8);
            EXPECT_LE(s->Vx, 8 + spread);
            // The range is 5000 to either side of 49152, three quarters of a 65536 turn.
            EXPECT_GE(s->Angle16, 44152);
            EXPECT_LE(s->Angle16, 54152);
            EXPECT_FLOAT_EQ(s->RespawnParam, 0);
        }
    }
}

TEST_F(AquaAttacksTest, ShockwavesStartBesideHerAndRunAcrossUnderHer) {
    // The watch has to exist before the recipe runs, since it reports the objects that appeared
    // after it was made.
    testsupport::ObjectWatch watch;
    aqua::ShockwavePair(aqua, 7);
    const auto waves = watch.New();
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0]->TypeId, 407);
    EXPECT_FLOAT_EQ(waves[0]->X, 560);
    EXPECT_FLOAT_EQ(waves[0]->HomeVx, 7);
    EXPECT_EQ(waves[1]->TypeId, 407);
    EXPECT_FLOAT_EQ(waves[1]->X, 640);
    EXPECT_FLOAT_EQ(waves[1]->HomeVx, -7);
    EXPECT_EQ(waves[0]->IsActive, 1);
}

TEST_F(AquaAttacksTest, SparkBurstsLookWhereSheFaces) {
    for (int f : {0, 1}) {
        ClearEffects();
        aqua::CloseSparks(aqua, f);
        EXPECT_EQ(CountEffects(153), 15);
        EXPECT_EQ(CountEffects(57), 15);
        for (int kind : {153, 57}) {
            for (const cEffect* e : EffectsOf(kind)) {
                EXPECT_EQ(e->Sprite, kind == 57 ? 4 : 0);
                EXPECT_GE(e->X, 590);
                EXPECT_LE(e->X, 610);
                EXPECT_GE(e->Y, 1190);
                EXPECT_LE(e->Y, 1210);
                EXPECT_GE(e->Speed, 5);
                EXPECT_LE(e->Speed, 19);
                // Angles are compared as plain numbers, not wrapped into one turn: facing 0 allows
                // -4000 to 4000, facing 1 allows 28768 to 36768.
                EXPECT_GE(e->Angle, f * 32768 - 4000);
                EXPECT_LE(e->Angle, f * 32768 + 4000);
                EXPECT_EQ(e->Alpha, 255);
            }
        }
        ClearEffects();
        aqua::FistSparks(aqua, f);
        EXPECT_EQ(CountEffects(153), 15);
        EXPECT_EQ(CountEffects(57), 15);
        for (int kind : {153, 57}) {
            for (const cEffect* e : EffectsOf(kind)) {
                EXPECT_FLOAT_EQ(e->X, f == 0 ? 630 : 570);
                EXPECT_GE(e->Y, 1180);
                EXPECT_LE(e->Y, 1220);
                // These sparks fly back from the fist, half a turn from where the close sparks go.
                // For f = 1 the centre is 65536, the same direction as 0 but a different number,
                // so the range is 58536 to 72536.
                EXPECT_GE(e->Angle, (f + 1) * 32768 - 7000);
                EXPECT_LE(e->Angle, (f + 1) * 32768 + 7000);
                EXPECT_EQ(e->Alpha, 220);
                EXPECT_EQ(e->AlphaStep, -5);
                EXPECT_EQ(e->Life, kind == 57 ? 80 : 50);
            }
        }
    }
}

TEST_F(AquaAttacksTest, DustStarsAndTrails) {
    // A -1 in sprite, alpha, scale or life leaves that check out. Kind 57 needs this because two
    // recipes make it, and its speed range has to cover both.
    struct stCase {
        int kind, count, sprite, alpha;
        float speedLow, speedHigh, scale;
        int life;
    };
    aqua::PoundDust(aqua, 25);
    aqua::CrashStars(aqua);
    const stCase cases[] = {
        {127, 25, 0, 200, 8, 13, 0.8f, 120},
        {57, 50, -1, -1, 12, 25, -1, -1},  // the dust's 25 and the stars' 25
        {40, 25, 1, 200, 9, 14, 1.0f, 200},
    };
    for (const stCase& c : cases) {
        EXPECT_EQ(CountEffects(c.kind), c.count) << c.kind;
        for (const cEffect* e : EffectsOf(c.kind)) {
            if (c.sprite >= 0) {
                EXPECT_EQ(e->Sprite, c.sprite);
            }
            if (c.alpha >= 0) {
                EXPECT_EQ(e->Alpha, c.alpha);
            }
            if (c.scale >= 0) {
                EXPECT_FLOAT_EQ(e->Scale, c.scale);
            }
            if (c.life >= 0) {
                EXPECT_EQ(e->Life, c.life);
            }
            EXPECT_GE(e->Speed, c.speedLow);
            EXPECT_LE(e->Speed, c.speedHigh);
            EXPECT_GE(e->Y, 1190);
            EXPECT_LE(e->Y, 1225);
        }
    }

    // The trails: one pair on every 3rd frame, behind her.
    struct stTrail {
        int dir, frame, pairs, low, high;
        bool fast;
    };
    // Directions 10 and 11 centre on 32768 and on 0, or on 65536 in the fast trail, which is the
    // same direction one turn on. The slow trail strays by 400, the fast one by 2000. Rows with no
    // pair leave their bounds unused.
    const stTrail trails[] = {
        {11, 3, 1, -400, 400, false},   {10, 6, 1, 32368, 33168, false}, {10, 4, 0, 0, 0, false},
        {10, 3, 1, 30768, 34768, true}, {11, 9, 1, 63536, 67536, true},  {11, 5, 0, 0, 0, true},
    };
    for (const stTrail& t : trails) {
        ClearEffects();
        aqua.Dir = t.dir;
        aqua.Frame = t.frame;
        if (t.fast)
            aqua::FastDashTrail(aqua);
        else
            aqua::DashTrail(aqua);
        // This stops the test on a wrong count, because the checks below take the first effect of
        // each kind and would read past an empty list.
        ASSERT_EQ(CountEffects(107), t.pairs) << t.dir << " " << t.frame;
        ASSERT_EQ(CountEffects(57), t.pairs);
        if (t.pairs == 0) continue;
        for (int kind : {107, 57}) {
            const cEffect* e = EffectsOf(kind)[0];
            EXPECT_GE(e->Angle, t.low) << kind;
            EXPECT_LE(e->Angle, t.high) << kind;
        }
        if (!t.fast) {
            // Both effects of a slow pair share one random angle. The fast pair is only held to
            // its range.
            EXPECT_FLOAT_EQ(EffectsOf(107)[0]->Angle, EffectsOf(57)[0]->Angle);
            EXPECT_EQ(EffectsOf(57)[0]->Life, 40);
        }
    }
}

// A punch series: every nth frame the next frame of the punch, the punch itself on frame 5, 6 wraps to 0; so
// a punch comes every 6 n frames.
TEST_F(AquaAttacksTest, PunchBeatsLandOnTheFifthFrameOfEverySix) {
    struct Case {
        int every;
        int frames;
        int punches;
        int lastAnimFrame;
    };
    const Case cases[] = {
        {3, 18, 1, 0},  // beats on 3..18 give the frames 1..5 and the wrap to 0 on frame 18
        {5, 29, 1, 5},  // five beats: the punch frame is held until the sixth
        {5, 60, 2, 0},
        {5, 4, 0, 0},  // no beat yet
    };
    for (const Case& c : cases) {
        // The animation frame carries over between calls, so each case starts again from 0. With a
        // beat every 5 frames, frames 5 to 25 step it from 1 to 5, the punch falls on 25, frame 30
        // wraps it, and the next punch falls on 55.
        aqua.AnimFrame = 0;
        int punches = 0;
        for (int frame = 1; frame <= c.frames; ++frame) {
            aqua.Frame = frame;
            if (aqua::PunchBeat(aqua, c.every)) {
                ++punches;
                EXPECT_EQ(aqua.Frame % (6 * c.every), 5 * c.every) << c.every;
            }
        }
        EXPECT_EQ(punches, c.punches) << c.every << " " << c.frames;
        EXPECT_EQ(aqua.AnimFrame, c.lastAnimFrame) << c.every << " " << c.frames;
    }
}

TEST_F(AquaAttacksTest, GroundPoundHoverImpactAndRecovery) {
    // Hover: the frame wraps at 2 every 5th frame; from frame 40 she falls 3 faster a frame up to 15.
    aqua.Vy = 0;
    aqua.AnimFrame = 0;
    for (int frame = 1; frame <= 39; ++frame) {
        aqua.Frame = frame;
        ASSERT_FALSE(aqua::PoundHover(aqua));
    }
    EXPECT_FLOAT_EQ(aqua.Vy, 0);
    EXPECT_EQ(aqua.HurtsPlayer, 0);
    EXPECT_EQ(aqua.AnimFrame, 1);  // 7 steps: 1, 0, 1, 0, 1, 0, 1
    const float vys[] = {3, 6, 9, 12, 15, 15};
    for (int k = 0; k < 6; ++k) {
        aqua.Frame = 40 + k;
        ASSERT_FALSE(aqua::PoundHover(aqua));
        EXPECT_FLOAT_EQ(aqua.Vy, vys[k]);
    }
    EXPECT_EQ(aqua.HurtsPlayer, 1);
    // Landing is set by hand, as nothing in this test moves her. The sideways speed is made
    // non-zero first so that the stop on landing can be seen.
    aqua.Landed = 1;
    aqua.Vx = 2;
    EXPECT_TRUE(aqua::PoundHover(aqua));
    EXPECT_FLOAT_EQ(aqua.Vx, 0);
    EXPECT_FLOAT_EQ(aqua.Vy, 0);

    // Impact: everything on frame 1, the frame held at 4, over after the step's frames.
    const aqua::stPound pound{15, 11, 9, 24, 7, 25, 130};
    testsupport::ObjectWatch watch;
    aqua.AnimFrame = 0;
    aqua.Frame = 1;
    EXPECT_FALSE(aqua::PoundImpact(aqua, pound));
    // The hover left this at 1, so the 0 shows that the impact turns it off. The three steps share
    // one boss and depend on running in this order.
    EXPECT_EQ(aqua.HurtsPlayer, 0);
    // Five of the step's values can be seen in its results: 15 and 11 in the camera shake, 24 in
    // the shots, 25 in the dust of kind 127, and 130 as the frame that ends it.
    EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, 15);
    EXPECT_EQ(g_Camera.ShakeFrames, 11);
    EXPECT_EQ(watch.New().size(), 2u);
    EXPECT_EQ(ActiveShots().size(), 24u);
    EXPECT_EQ(CountEffects(127), 25);
    for (int frame = 2; frame <= 129; ++frame) {
        aqua.Frame = frame;
        ASSERT_FALSE(aqua::PoundImpact(aqua, pound)) << frame;
    }
    EXPECT_EQ(aqua.AnimFrame, 4);
    // The watch still lists the two waves of frame 1, so an unchanged count means that the later
    // frames made no more.
    EXPECT_EQ(watch.New().size(), 2u);  // frame 1 only
    aqua.Frame = 130;
    EXPECT_TRUE(aqua::PoundImpact(aqua, pound));
    EXPECT_EQ(aqua.AnimFrame, 4);

    // Recovery: up to frame 6, over after its frames.
    for (int frame = 1; frame <= 13; ++frame) {
        // The frame counter starts again at 1, but the animation frame is not reset: the recovery
        // carries on from the 4 where the impact held it and stops at 6.
        aqua.Frame = frame;
        ASSERT_FALSE(aqua::PoundRecover(aqua, 14));
    }
    EXPECT_EQ(aqua.AnimFrame, 6);
    aqua.Frame = 14;
    EXPECT_TRUE(aqua::PoundRecover(aqua, 14));
}

}  // namespace
