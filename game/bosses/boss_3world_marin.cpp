// Marin of the world-3 boss: her pattern machine (glides, rain, bubbles, jellyfish, fountain, spiked balls,
// the duet glide), her umbrella that throws falling things back up, and what both sisters share: the damage
// rule, the drawing with the down stars and the aura.
#include <algorithm>
#include <cmath>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/bosses/boss_1world.h"
#include "game/bosses/boss_3world.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

constexpr int kJellyfishKind = 1;
constexpr int kSpikeBallKind = 37;
constexpr int kWaterSparkKind = 509;
constexpr int kAquaKind = 275;
constexpr int kJellyfishType = 1;
constexpr int kSpikeBallType = 37;
constexpr int kBigBubbleType = 216;
constexpr int kStarSet = 91;
constexpr int kAuraSet = 80;
constexpr uint16_t kAuraPriority = 38767;

void Make(float x, float y, int type, int param, float speed, float angle) {
    cCharacterManagerObj.SpawnObject(
        {.x = x, .y = y, .type = type, .param = param, .speed = speed, .angle = angle, .startActive = 1.0f});
}

void FallingDrop(float x, float y, float speed, float angle) {
    cCharacterManagerObj.CreateEnemyBullet(x, y, 4, 8, speed, angle, 0, 0, 0, 0, 1.0f);
}

// The X of the last object of `kind` in the list, 0 when there is none.
float LastXOfKind(int kind) {
    float x = 0;
    for (auto& object : cCharacterManagerObj.Objects)
        if (object->Kind == kind) x = object->X;
    return x;
}

}  // namespace

World3Boss_Marin::World3Boss_Marin() {
    ApplyWorld3Boss_MarinRow(*this);
    Angle16 = 0;
    HurtsPlayer = 0;
}

// Resets only the pattern, step and frame count. Speed, pose, WorkCount and HurtsPlayer carry
// over, so each pattern has to set those it depends on.
void World3Boss_Marin::StartPattern(int pattern) {
    Pattern() = pattern;
    State = kPatternStart;
    Frame = 0;
}

void World3Boss_Marin::SetAura(int frames, int sprite, int spin, int alpha, float scale) {
    AuraFrames = frames;
    AuraSprite = sprite;
    AuraSpin = spin;
    AuraAlpha = alpha;
    AuraScale = scale;
}

void World3Boss_Marin::DrawAura() {
    // The countdown runs in the drawing code, so the aura's length is counted in draws.
    if (AuraFrames <= 0) return;
    AuraSpin += 500;
    --AuraFrames;
    // Fades over the last 30 draws by 5 each, so an alpha of 150 reaches 0 just as the aura ends.
    // A higher alpha is cut off before it has faded out.
    if (AuraAlpha > 0 && AuraFrames <= 30) AuraAlpha = std::max(0, AuraAlpha - 5);
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    DrawAtlasSpriteEx(kAuraSet, static_cast<uint32_t>(AuraSprite), &pos, kAuraPriority, AuraSpin, 0, 0.5f,
                      0.5f, AuraScale, AuraScale, stColor(AuraAlpha, 64, 64, 64), 0, true, 0, 0, 1, 1);
}

// Invincible blocks only the loss of Hp; the part for Hp at 0 runs on every call. The pose serves
// as the mark that she is already down, so coins and cue come only when she was in another pose. A
// pattern that changes the pose at 0 Hp would let the next call pay out again.
void World3Boss_Marin::SisterDamage(float damage, int downPose, void (*voice)(int), const int (&cues)[3]) {
    if (Invincible <= 0 && Hp > 0) {
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::DamageNumber, .speed = damage});
        LastDamage = Trunc(damage);
        Hp -= damage;
        if (Hp > 0) PlaySoundCooled(g_SeBossdamage, 12, 3);
    }
    if (!(Hp <= 0)) return;
    if (Dir / 2 != downPose / 2) {
        for (int k = 0; k < 10; ++k) {
            const float vx = 2 * RandomUnit() - 1;
            cCharacterManagerObj.DropCoin(DrawX, DrawY - 32 * SignF(), 0, vx, -6.0f);
        }
        // Without a boss object phase 0 is used, and the clamp keeps any other value inside the
        // three cues.
        const int phase = g_Boss ? std::clamp(g_Boss->PhaseIndex, 0, 2) : 0;
        voice(cues[phase]);
    }
    // Dir holds the pose in its upper bits and the facing in bit 0, so downPose must be even. With
    // a downPose of 6 and Dir 3, the result is 7: down, still facing the same way.
    Dir = downPose + (Dir & 1);
    Hp = 0;
}

void World3Boss_Marin::TakeDamage(float damage) {
    static const int kCues[3] = {2, 11, 20};
    SisterDamage(damage, static_cast<int>(ePose::Down), &PlayMarinVoice, kCues);
}

void World3Boss_Marin::DrawSister(const int (&sets)[8], const int (&frames)[8], const int (&offsets)[16][2],
                                  int downPose, int starFrame) {
    // Limits the index to the 16 offsets, and so the pose to the 8 sets and frame counts.
    const int dir = std::clamp(Dir, 0, 15);
    const int pose = dir / 2;
    DrawOffsetX = static_cast<float>(offsets[dir][0]);
    DrawOffsetY = static_cast<float>(offsets[dir][1]);
    if (frames[pose] > 0) {
        if (AnimCounter % 8 == 0) ++AnimFrame;
        // Checked on each draw, not just when the frame advances, so a high AnimFrame left by the
        // previous pose goes back to 0 before the sprite is drawn.
        if (AnimFrame >= frames[pose]) AnimFrame = 0;
    }
    if (sets[pose] > 0) DrawAnimFrame(sets[pose]);
    if (pose == downPose / 2) {
        const stPoint pos{DrawX - g_Camera.X, DrawY - 35 - g_Camera.Y};
        DrawAtlasSpriteEx(kStarSet, static_cast<uint32_t>(starFrame), &pos, kAuraPriority, 0, 0, 0.5f, 0.5f,
                          1.5f, 1.5f, stColor(0xFF404040u), 0, true, 0, 0, 1, 1);
    }
    DrawAura();
}

void World3Boss_Marin::Draw() {
    // Per pose: image set (0 = not drawn) and frame count (0 = the pattern sets the frame).
    static const int kSets[8] = {181, 180, 0, 183, 182, 185, 184, 186};
    static const int kFrames[8] = {6, 6, 0, 4, 2, 4, 4, 1};
    static const int kOffsets[16][2] = {{0, 0},    {0, 0},     {0, -3}, {0, -3}, {0, 0},   {0, 0},
                                        {0, -4},   {0, -4},    {0, -6}, {0, -6}, {40, 11}, {-40, 11},
                                        {20, -10}, {-20, -10}, {0, 0},  {0, 0}};
    if (InPose(ePose::Down) && AnimCounter % 8 == 0) StarFrame = (StarFrame + 1) % 4;
    DrawSister(kSets, kFrames, kOffsets, static_cast<int>(ePose::Down), StarFrame);
}

// ---- patterns --------------------------------------------------------------------------------------------

void World3Boss_Marin::Act() {
    if (DrawY > static_cast<float>(g_Map.HeightPx)) SetPosition(640, g_GameState.ViewTop - 50);
    RunPattern(false);
    // Runs after whichever pattern is active, the down one included, so she throws things back up
    // even while lying there.
    Umbrella();
    RefreshHitBox();
    if (Y >= static_cast<float>(g_Map.HeightPx) - 110) {
        Y -= 12;
        RefreshHitBox();
    }
}

// Vx here is the speed along Angle, not a signed sideways speed, while Vy is used as it is. With
// Vx 4 and Angle 57152 she moves about 2.8 px to the right per frame.
void World3Boss_Marin::Glide() {
    X += GetCos(ObjectAngleIndex(Angle)) * Vx;
    Y += Vy;
}

void World3Boss_Marin::Rise() {
    SetPose(ePose::Rise, State == kRiseRightward ? 0 : 1);
    if (Vx <= 4) Vx += 0.08f;
    // 57152 and 41152 lie 8000 to either side of straight up, and 0.72 is the size of their sine,
    // so she really travels along Angle. At Vx 4, Vy is -2.88.
    Vy = -0.72f * Vx;
    Angle = State == kRiseRightward ? 57152.0f : 41152.0f;
}

void World3Boss_Marin::Fall(float maxVy) {
    SetPose(ePose::Sink, DrawX > g_Player.PrevX ? 1 : 0);
    // Held at 0 because a negative speed along Angle would carry her backwards. After a full rise
    // Vy starts near -2.88 and gains 0.06 per frame, so she drifts upwards for about 48 more
    // frames before sinking.
    Vx = std::max(0.0f, Vx - 0.1f);
    if (Vy <= maxVy) Vy += 0.06f;
}

// picked is true only for the call from Idle right after its draw, and stops Idle from drawing
// again in that frame.
void World3Boss_Marin::RunPattern(bool picked) {
    switch (Pattern()) {
        case 0:
            Idle(picked);
            break;
        case 1:
            GlideAcross(false);
            break;
        case 2:
            Rain();
            break;
        case 3:
            Bubbles();
            break;
        case 4:
            JellyfishRain();
            break;
        case 5:
            GlideAcross(true);
            break;
        case 6:
            SpikeBalls();
            break;
        case 7:
            BubbleWalk();
            break;
        case 8:
            DuetGlide();
            break;
        case 20:
            LieDown();
            break;
        default:
            break;
    }
}

void World3Boss_Marin::Idle(bool picked) {
    // The 30 frames let her settle after landing beside a wall before she takes off across the
    // stage again.
    if (Frame >= 30 && WallTouch) {
        StartPattern(1);
        return;
    }
    if (AtFrame(1) || Frame % 120 == 0) {
        const bool right = IsRightOfPlayer(false);
        Vx = right ? -1.5f : 1.5f;
        SetPose(ePose::Walk, right ? 1 : 0);
    }
    MoveWithGravity();
    if (Frame >= 120 && !picked) {
        // Above half Hp the draw gives 1 to 7, otherwise 2 to 8: the plain glide is traded for the
        // duet. The chosen pattern then runs its Frame 0 at once, so tests such as Frame % 9 == 0
        // already pass.
        StartPattern(Hp > MaxHp / 2 ? RandomBelow(7) + 1 : RandomBelow(7) + 2);
        RunPattern(true);
    }
}

void World3Boss_Marin::GlideAcross(bool fountain) {
    if (AtFrame(1)) Medals = 2;
    if (State == kPatternStart) {
        if (!fountain) PlayMarinVoice(9);
        Vx = Vy = 0;
        // Starts from the side she is on and rises towards the other: left of 640 she goes right,
        // otherwise left.
        SetState(DrawX < 640 ? kRiseRightward : kRiseLeftward);
    }
    if (State == kRiseRightward || State == kRiseLeftward) Rise();
    // The plain glide writes State directly, so Frame runs on. The fountain uses SetState, which
    // restarts Frame, and its spray is timed from the start of the descent. Its State <
    // kFloatingDown test also needs both rise steps to come before kFloatingDown in the enum.
    if (!fountain && State != kFloatingDown && Frame >= 130) State = kFloatingDown;
    if (fountain && State < kFloatingDown && Frame >= 130) {
        Aura();
        PlayMarinVoice(13);
        SetState(kFloatingDown);
    }
    if (State == kFloatingDown) {
        if (fountain && Frame > 20 && Frame % 7 == 0)
            FallingDrop(DrawX, DrawY - 50, 9.0f, static_cast<float>(RandomBelow(6001) + 46152));
        if (fountain && Frame > 80 && Frame % 3 == 0) RaiseBossWater();
        Fall(fountain ? 3.5f : 3.0f);
    }
    Glide();
    // Tested only on the way down, so ground contact at take-off cannot end the glide. State keeps
    // its value, which does no harm since Idle does not read it and StartPattern resets it.
    if (State == kFloatingDown && Landed) {
        Vy = 0;
        Pattern() = 0;
        Frame = 0;
    }
}

void World3Boss_Marin::Rain() {
    if (AtFrame(1)) Medals = 37;
    if (AtFrame(5)) {
        SetPose(ePose::Cast, DrawX > g_Player.PrevX ? 1 : 0);
        Aura();
        PlayMarinVoice(14);
    }
    if (Frame % 9 == 0 && Frame <= 180)
        FallingDrop(DrawX + static_cast<float>(RandomBelow(1281)) - 640, g_GameState.ViewTop - 30, 0.4f,
                    16384);
    if (Frame >= 250) StartPattern(0);
}

void World3Boss_Marin::Bubbles() {
    if (WallTouch) {
        StartPattern(1);
        return;
    }
    if (AtFrame(1)) {
        Aura();
        Medals = 31;
    }
    if (AtFrame(10)) {
        SetPose(ePose::Bubble, DrawX > g_Player.PrevX ? 1 : 0);
        Aura();
    }
    if (AtFrame(30)) PlayMarinVoice(3);
    if (AtFrame(30, 130, 240)) {
        PlaySoundCooled(g_SePuni, 25, 6);
        const bool left = DrawX > g_Player.PrevX;
        // 33768 is 1000 past straight left and -1000 is the same amount short of straight right,
        // so bubbles to both sides rise slightly at matching angles. The side is chosen again for
        // each bubble.
        Make(DrawX, DrawY - 20, kBigBubbleType, 0, 2.0f, left ? 33768.0f : -1000.0f);
        SetPose(ePose::Bubble, left ? 1 : 0);
    }
    if (Frame > 280) StartPattern(0);
}

void World3Boss_Marin::JellyfishRain() {
    const int facing = DrawX > g_Player.PrevX ? 1 : 0;
    if (AtFrame(1)) {
        Aura();
        Medals = 13;
    }
    if (AtFrame(20)) {
        PlayMarinVoice(5);
        SetPose(ePose::Cast, facing);
    }
    // The lower limit keeps Frame 0, which is also a multiple of 50, from dropping a jellyfish
    // before the cast has begun.
    if (Frame > 10 && Frame % 50 == 0) {
        PlaySoundCooled(g_SePuni, 25, 6);
        const float x = DrawX + static_cast<float>(RandomBelow(101)) - 50;
        Make(x, g_GameState.ViewTop - 40, kJellyfishType, 1, facing == 0 ? 0.1f : -0.1f, 0);
    }
    if (Frame > 350) StartPattern(0);
}

void World3Boss_Marin::SpikeBalls() {
    if (State != kPatternStart) return;
    if (AtFrame(1)) {
        Aura();
        Medals = 37;
    }
    if (AtFrame(50)) {
        PlayMarinVoice(18);
        SetPose(ePose::Cast, DrawX > g_Player.PrevX ? 1 : 0);
    }
    if (Frame % 50 == 0) {
        PlaySoundCooled(g_SePuni, 25, 6);
        // A coin toss picks the drift, so unlike the jellyfish these do not lean towards the
        // heroine's side.
        const float speed = RandomBelow(2) == 1 ? -0.1f : 0.1f;
        const float x = DrawX + static_cast<float>(RandomBelow(61)) - 30;
        Make(x, g_GameState.ViewTop - 40, kSpikeBallType, 0, speed, 800);
    }
    if (Frame > 310) StartPattern(0);
}

void World3Boss_Marin::BubbleWalk() {
    if (WallTouch) {
        StartPattern(5);
        return;
    }
    MoveWithGravity();
    if (State == kBubbleWalk) {
        // Walks to the right wherever the heroine is, so that she has the stage to her left when
        // she blows.
        Vx = 2.0f;
        SetPose(ePose::Walk, 0);
        if (X > g_GameState.ViewRight - 120 || Frame > 180) SetState(kBubbleBlow);
    } else {
        Vx = 0;
    }
    if (AtFrame(1)) {
        Aura();
        SetColor(220, 220, 220);
        Medals = 31;
    }
    if (AtFrame(10)) {
        SetPose(ePose::Bubble, 1);
        PlayMarinVoice(3);
    }
    if (AtFrame(30, 90, 150, 210)) {
        PlaySoundCooled(g_SeBubble, 62, 6);
        // The range 33768 to 41768 points left and 1000 to 9000 units upwards, so the bubbles
        // spread over the stage in front of her.
        Make(DrawX, DrawY - 20, kBigBubbleType, 0, 2.0f, static_cast<float>(RandomBelow(8001) + 33768));
    }
    if (Frame >= 250) StartPattern(0);
}

void World3Boss_Marin::DuetGlide() {
    if (AtFrame(1)) Medals = 37;
    if (State == kPatternStart) {
        Vx = Vy = 0;
        SetState(kRiseLeftward);
        PlayMarinVoice(1);
        // Within 3000 of straight up, so she rises almost vertically: at speed 3 the sideways part
        // stays below 1 px per frame.
        Angle = static_cast<float>(RandomBelow(6001) + 46152);
    } else if (State == kRiseLeftward) {
        SetPose(ePose::Rise, LastXOfKind(kAquaKind) <= DrawX ? 1 : 0);
        if (Vx <= 3) Vx += 0.04f;
        Vy = GetSin(ObjectAngleIndex(Angle)) * Vx;
        if (Frame >= 80) SetState(kFloatingDown);
    } else if (State == kFloatingDown) {
        Fall(3.0f);
        if (Frame % 60 == 0) {
            PlaySoundCooled(g_SePuni, 25, 6);
            const float speed = 0.4f * RandomUnit() - 0.2f;
            const float x = DrawX + static_cast<float>(RandomBelow(61)) - 30;
            Make(x, g_GameState.ViewTop - 40, kSpikeBallType, 0, speed, 800);
            FallingDrop(DrawX + static_cast<float>(RandomBelow(401)) - 200, g_GameState.ViewTop - 30, 0.4f,
                        16384);
        }
        // Landing stops the fall but does not end the pattern, so balls and drops keep coming
        // every 60 frames until another pattern is set.
        if (Landed) Vy = 0;
    }
    Glide();
}

void World3Boss_Marin::LieDown() {
    const int facing = DrawX > g_Player.PrevX ? 1 : 0;
    // Cleared before the move so that she drops straight down where she was beaten.
    Vx = 0;
    MoveFall();
    SetPose(ePose::Down, facing);
}

void World3Boss_Marin::Umbrella() {
    const bool reversed = g_GameState.GravitySign == -1;
    for (size_t i = 0; i < cCharacterManagerObj.Objects.size(); ++i) {
        cEnemyObjectBase& o = *cCharacterManagerObj.Objects[i];
        if (o.Kind != kJellyfishKind && o.Kind != kSpikeBallKind && o.Kind != kWaterSparkKind) continue;
        // Takes only things that are falling. Under normal gravity the throw sets Vy to -9, so the
        // same object is not hit again until it comes back down.
        if (!(o.Vy > 2.0f)) continue;
        if (!(o.Right >= Left - 20 && Right + 20 >= o.Left)) continue;
        const bool over = reversed ? (Top + 30 >= o.Bottom && o.Top >= Bottom + 30)
                                   : (o.Bottom >= Top - 30 && Bottom - 30 >= o.Top);
        if (!over) continue;
        o.Vy = -9 * SignF();
        // Adds a fifteenth of the distance from her centre: an object 30 px to the right gains 2,
        // so off-centre hits fly outwards and a central one goes straight up.
        o.Vx += (o.DrawX - DrawX) / 15;
        PlaySoundCooled(g_SeBane, 21, 3);
        const int a = GetAngleF(o.DrawX - DrawX, o.DrawY - DrawY);
        SpawnEffect({.x = DrawX + GetCos(a) * 24,
                     .y = DrawY + GetSin(a) * 24,
                     .kind = EffectKind::BounceFlash,
                     .angle = a + 32768});
        for (int k = 0; k < 7; ++k) {
            const float speed = static_cast<float>(RandomBelow(7) + 8);
            const int angle = a - 4000 + RandomBelow(8001);
            SpawnEffect({.x = DrawX + GetCos(a) * 4,
                         .y = DrawY + GetSin(a) * 4,
                         .kind = EffectKind::VariantParticle,
                         .speed = speed,
                         .angle = angle});
        }
        // Water sparks also change step, after their new speed has been set; jellyfish and spike
        // balls simply keep flying.
        if (o.Kind == kWaterSparkKind) o.SetState(kBattedBurst);
    }
}
