// The world-6 boss's attacks of phases 2 and 3: the gravity cast, the reflecting shot, the broken ring, the
// wind wall, the corner casts; the spray, the damage chains and the fish schools.
#include <algorithm>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/bosses/boss_6world.h"
#include "game/bosses/boss_6world_kit.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "game/state/game_state.h"

using namespace coela;

namespace {

constexpr int kDecoyKind = 500;
constexpr int kGravityHintMessage = 26;

// Gives the first match in object order, or null when there is none, so the caller must test it.
// The pointer does not own the object; the manager's list does.
const cEnemyObjectBase* LiveDecoy() {
    for (auto& object : cCharacterManagerObj.Objects)
        if (object->Kind == kDecoyKind && object->IsActive && !object->IsDead) return object.get();
    return nullptr;
}

// The background darkens a step: red and green down to 20, blue down to 40, on every layer.
void DarkenBackground() {
    for (int layer = 0; layer < 3; ++layer) {
        // The floor also works upwards: a layer already darker than 20 is lifted to 20 at once.
        // From 255, red and green need 235 calls to reach their floor, and blue 215 to reach 40.
        g_Stage.LayerRed[layer] = std::max(20, g_Stage.LayerRed[layer] - 1);
        g_Stage.LayerGreen[layer] = std::max(20, g_Stage.LayerGreen[layer] - 1);
        g_Stage.LayerBlue[layer] = std::max(40, g_Stage.LayerBlue[layer] - 1);
    }
}

// The eight (or fourteen) wind rows from one edge: y from `top` down in steps of 50.
}  // namespace

// Shared by Action3_2 and Action4_1 and driven by Frame alone: setup at 1, the flip at 160, the
// end at 350. The end is a change of State, which is how the callers learn that the cast is over.
void Boss_6World::GravityCast() {
    const int f = Facing();
    if (AtFrame(1)) {
        Vx = Vy = 0;
        RaiseDamageMultiplier(0.1f);
        Medals = 41;
        SetPose(ePose::Chant, f);
        PlayCoelaVoice(10);
        PlaySound(g_SeCoelaGravity);
    }
    if (Frame % 2 == 0) {
        const int r = RandomAngle();
        // The particles start on a circle of radius 110 whose centre is 4 left of her for facing 0
        // and 4 right for facing 1. Their angle is turned by 0x8000, half a turn, so they fly
        // inward; 17 frames at speed 6 cover 102, just short of the centre.
        const float x = DrawX - 4 + 8.0f * static_cast<float>(f) + 110 * GetCos(r);
        const float y = DrawY + 110 * GetSin(r);
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::VariantParticle,
                     .speed = 6.0f,
                     .angle = r + 0x8000,
                     .alpha = 10,
                     .alphaStep = 8,
                     .scale = 1.2f,
                     .life = 17});
    }
    DarkenBackground();
    if (Frame <= 160) Light(100, 660, g_GameState.GravitySign == 1 ? 0xC000 : 0x4000, 120, 0.2f, 80);
    if (AtFrame(160)) {
        // The sign is toggled, not set, so each cast undoes the one before it.
        g_GameState.SetGravitySign(g_GameState.GravitySign == 1 ? -1 : 1);
        PlaySoundCooled(g_SeGravitychange, 24, 10);
    }
    if (Frame >= 350) Step(kGravityOver);
}

void Boss_6World::CornerGlide() {
    const float width = static_cast<float>(g_Map.WidthPx);
    // The corner number holds two choices: 1 and 3 are on the right, 2 and 3 are low. Each target
    // is a band 20 wide, far more than her step of 2, so she settles in it without jittering. The
    // right side is measured from the map's width.
    const bool right = Corner() == 1 || Corner() == 3;
    const bool low = Corner() == 2 || Corner() == 3;
    const float xLow = right ? width - 250 : 230, xHigh = right ? width - 230 : 250;
    const float yLow = low ? 870 : 550, yHigh = low ? 890 : 570;
    Vx = DrawX < xLow ? 2.0f : DrawX > xHigh ? -2.0f : 0.0f;
    Vy = DrawY < yLow ? 2.0f : DrawY > yHigh ? -2.0f : 0.0f;
    SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
}

// ---- phase 2 -------------------------------------------------------------------------------------------

void Boss_6World::Action3_1() {
    HurtsPlayer = 0;
    // Her speeds are chosen once, on frame 1; after that each axis is stopped separately when it
    // enters its band, x 790 to 810 and y 550 to 570. The action ends by time at frame 240, not on
    // arrival.
    if (AtFrame(1)) {
        Medals = 41;
        if (DrawX > 810) {
            SetPose(ePose::Move, 1);
            Vx = -2.0f;
        } else if (DrawX < 790) {
            SetPose(ePose::Move, 0);
            Vx = 2.0f;
        } else {
            Vx = 0;
        }
        if (DrawY < 550) Vy = 2.0f;
        if (DrawY > 570) Vy = -2.0f;
    }
    if (DrawX >= 790 && DrawX <= 810) Vx = 0;
    if (DrawY >= 550 && DrawY <= 570) Vy = 0;
    if (Frame >= 240) {
        RaiseDamageMultiplier(0.2f);
        SelectAction(3, 2);
    }
}

void Boss_6World::Action3_2() {
    if (State == kGravityCast) {
        // HintShown latches, so the balloon appears once even though the corner casts lead back to
        // this action and the cast repeats.
        if (AtFrame(60) && HintShown == 0) {
            HintShown = 1;
            Make(DrawX, DrawY, kHintBalloonType, kGravityHintMessage, 0, 0);
        }
        GravityCast();
        return;
    }
    SelectAction(3, 3);
}

void Boss_6World::Action3_3() {
    if (State == kReflectingGlide) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.03f);
            Medals = 41;
            Vx = RightOfHer() ? 2.0f : -2.0f;
        }
        SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        const float width = static_cast<float>(g_Map.WidthPx);
        // The glide lasts until she is within 460 of either side edge, with no time limit. Once
        // there, the code below runs in the same call as the first frame of the shot.
        if (!(X > width - 460 || X < 460)) return;
        Step(kReflectingShot);
    }
    Vy = SteerIntoBand(DrawY, Vy, 348, 372, 3, 0.8f, 1.0f);
    if (Frame <= 1) {
        // This comes after the steering above so that she starts the cast at rest; from the next
        // frame on, Vy is steered into the band 348 to 372 again.
        Vx = Vy = 0;
        SetPose(ePose::Cast, RightOfHer() ? 1 : 0);
        Aura();
        PlayCoelaVoice(17);
    }
    const int f = Facing();
    if (AtFrame(20)) SetColor(233, 233, 233);
    if (AtFrame(40)) {
        PlaySoundCooled(g_SeShotM2, 1, 5);
        // Facing 0 puts the shot 20 to her right at angle 8192, an eighth of a turn. Facing 1 puts
        // it 20 to her left at 40960, exactly the opposite way.
        Make(DrawX + 20 - 40.0f * static_cast<float>(f), DrawY, kReflectingShotType, 0, 4.0f,
             8192.0f + 32768.0f * static_cast<float>(f));
    }
    if (Frame >= 180) SelectAction(3, 4);
}

void Boss_6World::Action3_4() {
    if (State == kRingHover) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.03f);
            Medals = 41;
        }
        // Between 790 and 810 Vx keeps its last value, so she sways across the middle instead of
        // stopping there. Meanwhile her height follows a band of 12 either side of the player's
        // previous y.
        if (X >= 810) Vx = -2.0f;
        if (X <= 790) Vx = 2.0f;
        const float prevY = g_Player.PrevY;
        Vy = SteerIntoBand(DrawY, Vy, prevY - 12, prevY + 12, 2, 0.4f, 1.0f);
        SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        if (Frame < 180) return;
        Step(kBrokenRing);
    }
    if (Frame <= 1) {
        SetPose(ePose::Cast, Facing());
        Vx = Vy = 0;
        Aura();
        PlayCoelaVoice(11);
    }
    if (AtFrame(20)) SetColor(233, 233, 233);
    if (AtFrame(40)) {
        PlaySoundCooled(g_SeShotM, 2, 5);
        // A ring of 100 places with ten gaps of three: 70 shots.
        for (int k = 0; k < 100; ++k) {
            // Places 5, 6 and 7 of each ten stay empty, so the neighbours of a gap are four steps
            // of 655 apart, 2620 units or about 14 degrees. The 100 steps add up to 65500, close
            // enough to a full turn of 65536 that the ring closes evenly.
            if (k % 10 >= 5 && k % 10 <= 7) continue;
            Shot(DrawX, DrawY - 2, kAccelerating, 45, 3.0f, 655.0f * static_cast<float>(k), 0.01f, 1800, 1800,
                 0);
        }
    }
    if (Frame >= 340) {
        // The wind wall is picked only when the player is within 300 horizontally; farther away
        // one of the two corner casts is drawn at random.
        if (GetDistanceToPlayerX() <= 300)
            SelectAction(3, 5);
        else
            SelectRandomAction(3, 6, 7);
    }
}

void Boss_6World::Action3_5() {
    switch (State) {
        case kWindWallApproach:
            if (AtFrame(1)) {
                RaiseDamageMultiplier(0.03f);
                Medals = 41;
                Vx = RightOfHer() ? 2.0f : -2.0f;
            }
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            // Both conditions must hold: she glides at least 160 frames, and then on until the
            // player is within 120 horizontally.
            if (Frame >= 160 && GetDistanceToPlayerX() <= 120) Step(kWindWall);
            break;
        case kWindWall: {
            Vx = 0;
            const int f = Facing();
            if (AtFrame(1)) {
                SetPose(ePose::Chant, f);
                Aura();
                PlayCoelaVoice(2);
                SpawnEffect(
                    {.x = DrawX, .y = DrawY, .kind = EffectKind::DarkBand, .speed = 160.0f, .angle = 1600});
            }
            if (AtFrame(60)) SetColor(233, 233, 233);
            if (AtFrame(70)) {
                SetPose(ePose::Sword, f);  // the sword pose, without the swing's hit test
                PlaySoundCooled(g_SeSword02, 37, 15);
            }
            if (AtFrame(90)) {
                PlaySoundCooled(g_SeMagicWindSlash, 51, 6);
                // The rows run from 800 above her to 760 below in steps of 40. Each sends one wind
                // at angle 32768, to the left, and one at 0, to the right, 80 objects in all.
                for (int i = 0; i < 40; ++i) {
                    const float y = DrawY - 800 + 40.0f * static_cast<float>(i);
                    Make(DrawX, y, kWindType, 1, 5.0f, 32768, 30.0f);
                    Make(DrawX, y, kWindType, 1, 5.0f, 0, 30.0f);
                }
            }
            if (AtFrame(150)) SetPose(ePose::Float, f);
            if (Frame >= 330) Step(kWindWallOver);
            break;
        }
        default:
            SelectRandomAction(3, 6, 7);
            break;
    }
}

namespace {

// The four crystals of the corner cast around (x, y).
void CornerCrystals(float x, float y) {
    // The crystals form a square of side 300 centred on the given point.
    Make(x - 150, y - 150, kCrystalType, 1, 0, 0);
    Make(x + 150, y - 150, kCrystalType, 1, 0, 0);
    Make(x - 150, y + 150, kCrystalType, 1, 0, 0);
    Make(x + 150, y + 150, kCrystalType, 1, 0, 0);
}

void CastCornerCrystals(const cBossBase& b) {
    PlaySoundCooled(g_SePuni, 25, 6);
    CornerCrystals(b.DrawX, b.DrawY);
}

void CastHomingShot(const cBossBase& b) {
    PlaySoundCooled(g_SeShotM2, 1, 5);
    // Facing 0 gives angle 0 and facing 1 gives 32768, half a turn, so the shot leaves the way she
    // faces.
    Make(b.DrawX, b.DrawY, kHomingShotType, 0, 3.0f, 32768.0f * static_cast<float>(b.Facing()));
}

}  // namespace

// One corner cast's numbers.
struct Boss_6World::stCornerCast {
    int glideEndVoice;  // her voice when the glide ends (-1: none)
    int raiseVoice;     // her voice as she raises her hand
    // Called once, at frame 90 of the cast, and not tested for null, so every entry has to supply
    // one.
    void (*cast)(const cBossBase&);
};

// The shared course of Action3_6 and Action3_7: pick a corner, glide there, then cast. The two
// differ only in the voices and in the function called at frame 90. It ends by going back to the
// gravity cast of Action3_2, which closes the loop of phase 2.
void Boss_6World::CornerCast(const stCornerCast& cast) {
    switch (State) {
        case kCornerReady:
            RaiseDamageMultiplier(0.03f);
            Medals = 41;
            Step(kCornerGlide);
            // Drawn once, before the glide, because CornerGlide reads it every frame and a new
            // draw would change her target on the way.
            Corner() = Trunc(3 * RandomUnit());
            break;
        case kCornerGlide:
            CornerGlide();
            // The glide is timed: 180 frames at speed 2 cover at most 360 on each axis, so from
            // farther off she casts short of the corner.
            if (Frame >= 180) {
                if (cast.glideEndVoice >= 0) PlayCoelaVoice(cast.glideEndVoice);
                Step(kCornerCast);
            }
            break;
        default: {
            if (Frame <= 1) {
                Vx = Vy = 0;
                SetPose(ePose::Float, RightOfHer() ? 1 : 0);
            }
            const int f = Facing();
            if (AtFrame(30)) {
                SetPose(ePose::Raise, f);
                Aura();
                PlayCoelaVoice(cast.raiseVoice);
            }
            if (AtFrame(60)) {
                SetPose(ePose::Cast, f);
                SetColor(244, 244, 244);
            }
            if (AtFrame(90)) cast.cast(*this);
            // Her frame count runs one by one through the step: the first frame from 490 is frame 490.
            if (Frame >= 490) SelectAction(3, 2);
            break;
        }
    }
}

void Boss_6World::Action3_6() { CornerCast({17, 9, &CastCornerCrystals}); }

void Boss_6World::Action3_7() { CornerCast({-1, 17, &CastHomingShot}); }

// ---- phase 3 -------------------------------------------------------------------------------------------

void Boss_6World::Action4_1() {
    if (State == kGravityCast) {
        GravityCast();
        // GravityCast zeroes Vy on its first frame, and this sets it again, so unlike in phase 2
        // she drifts to y 870 to 890 while casting. State is tested again because GravityCast may
        // just have ended the cast.
        if (State == kGravityCast) Vy = DrawY < 870 ? 2.0f : DrawY > 890 ? -2.0f : 0.0f;
    } else {
        SelectAction(4, 2);
    }
    // Tested last, so that a switch to the last stand comes after any SelectAction above and
    // replaces it. The other actions of this phase test it first and return.
    LastStandDue();
}

void Boss_6World::Action4_2() {
    if (LastStandDue()) return;
    const int f = Facing();
    switch (State) {
        case kSprayGlide:
            MoveToward(640.0f, 360.0f, 2.0f);
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            // Set after MoveToward, so the band 550 to 570 decides her height whatever Vy that
            // call left.
            Vy = DrawY < 550 ? 1.0f : DrawY > 570 ? -1.0f : 0.0f;
            if (Frame >= 180) {
                RaiseDamageMultiplier(0.03f);
                Step(kSpray);
                Vx = Vy = 0;
            }
            break;
        case kSpray:
            if (Frame <= 1) {
                SetPose(ePose::Chant, f);
                Aura();
            }
            if (AtFrame(40)) {
                SetColor(244, 244, 244);
                PlayCoelaVoice(18);
            }
            if (Frame >= 60) {
                if (Frame % 6 == 0) PlaySoundCooled(g_SeShotS, 0, 5);
                if (Frame % 2 == 0) {
                    // Gives kinds 8, 9 or 10. A shot leaves on every second frame but the sound
                    // plays only on every sixth.
                    const int kind = 8 + Trunc(3 * RandomUnit());
                    const float angle = static_cast<float>(RandomAngle());
                    Shot(DrawX, DrawY - 2, kAccelerating, kind, 1.0f, angle, 0.04f, 0, 0, 0);
                }
            }
            if (AtFrame(170, 310)) {
                const int kind = AtFrame(170) ? 8 : 9;
                const int aim = GetAngleToPlayer(false);
                // Seventeen steps of 3855 make 65535, one short of a full turn, so the ring is
                // even. Its first shot goes straight at the player; the ring at 170 is kind 8, the
                // one at 310 kind 9.
                for (int i = 0; i < 17; ++i)
                    Shot(DrawX, DrawY - 2, kAccelerating, kind, 0.5f, static_cast<float>(aim + 3855 * i),
                         0.02f, 0, 0, 0);
            }
            if (Frame >= 400) {
                Step(kSprayOver);
                SetPose(ePose::Float, f);
            }
            break;
        default:
            if (Frame >= 240) SelectAction(4, 3);
            break;
    }
}

void Boss_6World::Action4_3() {
    if (LastStandDue()) return;
    if (State == kChainsGlide) {
        if (Frame <= 1) {
            RaiseDamageMultiplier(0.02f);
            // She heads for the side she is already on, split at x 800.
            Vx = DrawX > 800 ? 2.0f : -2.0f;
        }
        const float width = static_cast<float>(g_Map.WidthPx);
        if (DrawX > width - 160 || DrawX < 160) Vx = 0;
        SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        // Reaching a side stops her, and moving the count to 100 ends the glide in this same call
        // instead of waiting out the rest. If she reaches no side, the glide still ends at frame
        // 100, after about 200 of travel.
        if (Vx == 0) Frame = 100;
        Vy = DrawY < 950 ? 1.0f : DrawY > 970 ? -1.0f : 0.0f;
        if (Frame < 100) return;
        Step(kChainsRaise);
        Vx = Vy = 0;
    }
    if (State == kChainsRaise) {
        if (Frame <= 1) PlayCoelaVoice(16);
        SetPose(ePose::Raise, RightOfHer() ? 1 : 0);
        if (Frame < 60) return;
        Step(kChains);
    }
    const int f = Facing();
    if (AtFrame(60)) SetColor(244, 244, 244);
    if (AtFrame(100)) {
        PlaySoundCooled(g_SeFreeze, 22, 8);
        const float sx = static_cast<float>(f);
        struct stPoint2 {
            float x, y;
        };
        // Facing mirrors the points. For facing 0 the outer pair, 270 above and below, is 80 to
        // her left and the inner pair, 80 above and below, is 80 to her right; for facing 1 the
        // sides swap.
        const stPoint2 points[4] = {{DrawX - 80 + 160 * sx, DrawY - 270},
                                    {DrawX - 80 + 160 * sx, DrawY + 270},
                                    {DrawX + 80 - 160 * sx, DrawY + 80},
                                    {DrawX + 80 - 160 * sx, DrawY - 80}};
        const float aimX = g_Player.PrevX, aimY = g_Player.PrevY + g_Player.CenterOffsetY;
        for (int param = 0; param < 4; ++param) {
            const stPoint2& p = points[param];
            int angle = GetAngleF(aimX - p.x, aimY - p.y);
            // An angle of exactly 0 makes the chain aim at a live decoy instead. With no decoy the
            // 0 stands and the chain leaves along it.
            if (angle == 0) {
                if (const cEnemyObjectBase* decoy = LiveDecoy())
                    angle = GetAngleF(decoy->X - p.x, decoy->Y - p.y);
            }
            Make(p.x, p.y, kChainType, param, 0, static_cast<float>(angle), 40.0f);
        }
    }
    if (Frame >= 300) SelectAction(4, 4);
}

void Boss_6World::Action4_4() {
    if (LastStandDue()) return;
    switch (State) {
        case kFishGlide:
            if (Frame <= 1) Vx = DrawX < 790 ? 2.0f : DrawX > 810 ? -2.0f : 0.0f;
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            // Inside the band she stops and takes the chant pose early, overriding the move pose
            // set just above, but the step still lasts until frame 100.
            if (DrawX > 790 && DrawX < 810) {
                Vx = 0;
                SetPose(ePose::Chant, Facing());
            }
            Vy = DrawY < 470 ? 2.0f : DrawY > 490 ? -2.0f : 0.0f;
            if (Frame >= 100) {
                Step(kFishChant);
                SetPose(ePose::Chant, Facing());
                Vx = Vy = 0;
            }
            break;
        case kFishChant:
            if (Frame <= 1) PlayCoelaVoice(13);
            if (Frame >= 60) {
                Step(kFish);
                Aura();
            }
            break;
        default: {
            // Both live in ActionWork because they must last from frame to frame. Frame 120 sets
            // them before their first use at 150.
            int& row = ActionWork[6];
            int& base = ActionWork[7];
            if (AtFrame(120)) {
                SetColor(244, 244, 244);
                row = 0;
                base = 1160;
            }
            // Fourteen swordfish enter from the left at y 0, 80 and so on to 1040. Every second
            // one, from frame 160, is joined by a red fish from the right at 1160 minus the row:
            // 1080, 920 and so on down to 120, seven in all.
            if (Frame >= 150 && Frame <= 280 && Frame % 10 == 0) {
                PlaySoundCooled(g_SePuni, 25, 6);
                Make(-80, static_cast<float>(row), kSwordfishType, 0, 4.0f, 0, 0, 1.0f);
                if (Frame % 20 == 0)
                    Make(static_cast<float>(g_Map.WidthPx) - 40, static_cast<float>(base - row), kRedFishType,
                         0, 4.0f, 32768, 0, 1.0f);
                // Advanced after both spawns, so the red fish is placed from the same row as the
                // swordfish of its frame.
                row += 80;
            }
            // Back to the gravity cast: the four actions of phase 3 repeat in order until
            // LastStandDue breaks the loop.
            if (Frame >= 600) SelectAction(4, 1);
            break;
        }
    }
}
