// The world-5 boss Lamdae: her life cycle, drawing and result panel, and the attacks of both action sets.
#include "game/bosses/boss_5world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "engine/wipe_manager.h"
#include "frontend/share_message.h"
#include "frontend/stage_select.h"
#include "game/bosses/boss_rows.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_recipes.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Counted by Intro itself, and only on frames when she is in view, so the wait before the fight
// does not run down off screen.
constexpr int kIntroFrames = 60;
constexpr int kLifeUpType = 430;
constexpr int kIcePillarType = 511;
constexpr int kIcePillarKind = 511;
constexpr int kCrystalBitType = 512;
constexpr int kSwordHitBoxType = 514;
constexpr int kVictoryPose = 105;
constexpr float kViewMargin = 120;

// Voice cues of her lines.
constexpr int kVoiceAttack02 = 1;
constexpr int kVoiceAttack03 = 2;
constexpr int kVoiceAttack05 = 4;
constexpr int kVoiceAttack08 = 7;
constexpr int kVoiceItetuku = 11;
constexpr int kVoiceKituina = 14;
constexpr int kVoiceKoorinotate = 16;
constexpr int kVoiceNogare = 20;
constexpr int kVoiceTame01 = 21;
constexpr int kVoiceTame02 = 22;
constexpr int kVoiceUkete01 = 26;
constexpr int kVoiceUkete02 = 27;

// Wipe patterns of the result.
constexpr int kWipeLeftFeedWhite = 7;
constexpr int kWipeNoneWhite = 1;
constexpr int kWipeClose = 16;

// Drawing.
constexpr int kStunStarSet = 91;
constexpr int kPanelSet = 228;
constexpr int kDigitSet = 229;
constexpr uint16_t kStunStarPriority = 38767;
constexpr uint16_t kBackdropPriority = 33252;
constexpr uint16_t kPanelPriority = 33242;

void SeHouki() { PlaySoundCooled(g_SeHouki, 35, 15); }
void SeWindSlash() { PlaySoundCooled(g_SeMagicWindSlash, 51, 6); }
void SeFreeze() { PlaySoundCooled(g_SeFreeze, 22, 8); }
void SeIce() { PlaySoundCooled(g_SeIce, 33, 15); }
void SeSword() { PlaySoundCooled(g_SeSword02, 37, 15); }
void SeCrystalBreak() { PlaySoundCooled(g_SeCrystalbreak, 57, 6); }

// An object made active at (x, y) with speed, angle and second parameter.
void Make(float x, float y, int type, float speed = 0, float angle = 0, float param2 = 0) {
    cCharacterManagerObj.SpawnObject({.x = x,
                                      .y = y,
                                      .type = type,
                                      .speed = speed,
                                      .angle = angle,
                                      .param2 = param2,
                                      .startActive = 1.0f});
}

void IceFlash(float x, float y) { SpawnEffect({.x = x, .y = y, .kind = EffectKind::CirclingSparks}); }

// The x of an edge pillar, kept as a float in an action work word.
float WorkFloat(const int (&work)[9], int i) {
    // The word holds the float's bit pattern, not a rounded number, so it must be read back
    // through this function. Copying the bytes avoids the undefined behaviour of a pointer cast
    // between the two types.
    float v = 0;
    std::memcpy(&v, &work[i], sizeof v);
    return v;
}
void SetWorkFloat(int (&work)[9], int i, float v) { std::memcpy(&work[i], &v, sizeof v); }

// The panel's sprites are placed by their top-left corner.
void PanelSprite(int set, int entry, float x, float y, uint16_t priority, stColor colour, float scaleY = 1) {
    const stPoint pos{x, y};
    DrawAtlasSpriteEx(set, static_cast<uint32_t>(entry), &pos, priority, 0, 0, 0.5f, 0.5f, 1.0f, scaleY,
                      colour, 0, false, 0, 0, 1, 1);
}

void Digit(int digit, float x, float y, stColor colour) {
    PanelSprite(kDigitSet, digit, x, y, kPanelPriority, colour);
}

// The decimal digits of a count, most significant first (a count below 0 shows as 0).
std::string DigitsOf(int value) { return std::to_string(std::max(0, value)); }

// A part of the clear time: at least two digits, the ones at x + 18 and the tens at x; a hundreds digit
// 18 px to the left of the tens.
void TimePart(int value, float x, float y, stColor colour) {
    // 125 puts 1 at x - 18, 2 at x and 5 at x + 18, while 7 shows as 07. The hundreds digit is
    // taken modulo 10, so a value of 1000 or more shows its last three digits.
    const int v = std::max(0, value);
    if (v >= 100) Digit(v / 100 % 10, x - 18, y, colour);
    Digit(v / 10 % 10, x, y, colour);
    Digit(v % 10, x + 18, y, colour);
}

}  // namespace

// ---- construction and the shared routines --------------------------------------------------------------

Boss_5World::Boss_5World() {
    // The row is applied first. Her HP is not read here but on Intro's first counted frame.
    ApplyBoss_5WorldRow(*this);
    Bind(&Boss_5World::Intro);
}

// Swaps the routine that UpdateBoss runs and leaves Frame and State as they are; a caller that
// needs a fresh start resets them, as SelectAction does. The closure keeps this pointer, so a
// copied boss would still drive the original object.
void Boss_5World::Bind(void (Boss_5World::*routine)()) {
    CurrentAction = [this, routine] { (this->*routine)(); };
}

// Starts a numbered action from its first step. A number outside the set's table leaves the old
// routine bound, yet Frame, State and LastActionNumber have already changed. The tables are
// indexed from 0 and the actions from 1, so action 3 is entry 2.
void Boss_5World::SelectAction(int set, int number) {
    static void (Boss_5World::*const kSet1[])() = {
        &Boss_5World::Action1_1, &Boss_5World::Action1_2, &Boss_5World::Action1_3, &Boss_5World::Action1_4,
        &Boss_5World::Action1_5, &Boss_5World::Action1_6, &Boss_5World::Action1_7};
    static void (Boss_5World::*const kSet2[])() = {
        &Boss_5World::Action2_1, &Boss_5World::Action2_2, &Boss_5World::Action2_3, &Boss_5World::Action2_4,
        &Boss_5World::Action2_5, &Boss_5World::Action2_6, &Boss_5World::Action2_7, &Boss_5World::Action2_8};
    // UpdateBoss raises Frame before it runs the action, so the new action first sees Frame 1, the
    // count that its opening step waits for.
    Frame = 0;
    State = 0;
    LastActionNumber = number;
    if (set == 1 && number >= 1 && number <= 7) Bind(kSet1[number - 1]);
    if (set == 2 && number >= 1 && number <= 8) Bind(kSet2[number - 1]);
}

// The tables must be read before PhaseHp[0] is used. Enjoy mode starts her at four fifths of that
// value, so 1000 becomes 800.
void Boss_5World::LoadParameters() {
    ReadBossTables("txt/world05bossHP.txt", "txt/world05bossPiyori.txt");
    Hp = PhaseHp[0];
    if (g_GlobalSave.EnjoyMode == 1) Hp *= 0.8f;
    Lives = 1;
    DrawAngle = 0;
}

// ---- life cycle ----------------------------------------------------------------------------------------

void Boss_5World::UpdateBoss() {
    // Frame advances ahead of the action and outside the stun and hit-stop branches below, so it
    // also counts frames on which the action does not run. Before IntroTalk, Intro does its own
    // counting.
    if (BossState >= static_cast<int>(eBossState::IntroTalk)) ++Frame;
    if (BossState == static_cast<int>(eBossState::Battle)) OnBattleFrame();
    DrawOffsetX = DrawOffsetY = 0;
    DecayStunGauge();
    if (Stunned()) {
        // Tested before UpdateStun touches the timer, so the cry belongs to the moment when the
        // timer still holds the full stun length of this phase.
        if (StunTimer == StunFrames[PhaseSlot()]) PlayLamdaeVoice(kVoiceKituina);
        SetPose(ePose::Stunned, Facing());
        UpdateStun();
        // Asked again after UpdateStun to catch the very frame on which the stun ends. She then
        // goes to the opening action of a set and does not resume the attack that was interrupted.
        if (!Stunned()) {
            if (PhaseIndex == 0) Bind(&Boss_5World::Action1_1);
            if (PhaseIndex == 1) Bind(&Boss_5World::Action2_1);
        }
    } else if (HitStop <= 0) {
        // A copy runs: the routine may bind its successor while it runs.
        const std::function<void()> action = CurrentAction;
        // Calling an empty std::function throws, hence the test.
        if (action) action();
    }
    // Runs after the action so that a speed set this frame already moves her. It also runs while
    // she is stunned or in hit stop, so she goes on moving then.
    MoveWithGravity();
    // Checked last, so her action and movement for this frame are already done. The life-up leaves
    // from her drawn position, aimed at the player, before EndPhase and the switch to Result.
    if (Hp <= 0) {
        g_Camera.StartShake(15, 14);
        cCharacterManagerObj.SpawnObject({.x = DrawX,
                                          .y = DrawY,
                                          .type = kLifeUpType,
                                          .speed = 3.0f,
                                          .angle = static_cast<float>(GetAngleToPlayer(false)),
                                          .startActive = 1.0f});
        EndPhase();
        State = 0;
        g_Player.GrantStarInvincibility(10);
        SetBossState(eBossState::Finished);
        Bind(&Boss_5World::Result);
    }
}

// Waits until she is in view, holds her harmless and standing for the intro frames, then opens the
// battle and hands over to Action1_1.
void Boss_5World::Intro() {
    const float camX = g_Camera.X, camY = g_Camera.Y;
    // The margin widens the left, top and bottom sides but not the right. With the camera at x
    // 1000, she counts as in view from 880 up to, but not including, 2280.
    const bool inView = camX - kViewMargin <= DrawX && DrawX < camX + 1280 &&
                        camY - HalfHeight - kViewMargin <= DrawY &&
                        DrawY < camY + 720 + kViewMargin + HalfHeight;
    if (!inView) return;
    ++Frame;
    NotDamageable = 1;
    g_GameState.NoDamageFlag = 1;
    Vx = 0;
    SetPose(ePose::Stand, 1);
    // Happens once, on the first frame in view, because Frame was raised just above and stays at 0
    // until then.
    if (Frame <= 1) LoadParameters();
    if (Frame < kIntroFrames) return;
    DamageMultiplier = 0.5f;
    // Cleared so that Action1_1 begins its count at 1 on the next update; the frames counted
    // during the intro would otherwise make it skip its first step.
    Frame = 0;
    PhaseIndex = 0;
    SetPose(ePose::Stand, 1);
    Vx = 0;
    SetupPhase(0);
    NotDamageable = 0;
    SetBossState(eBossState::Battle);
    g_Player.ReleaseHold();
    g_Camera.SetMode(eCameraMode::FollowYScrollX);
    PhaseIndex = 1;
    Bind(&Boss_5World::Action1_1);
}

// Runs in three steps: the win pose with its two wipes, the panel that waits for a button, and the
// closing wipe that ends at the title.
void Boss_5World::Result() {
    const int slot = g_SaveData.CurrentSlot();
    if (State == kResultWin) {
        if (Frame <= 1) {
            SetGameSubState(eGameSubState::BossResult);
            const int world = g_StageSelect.World;
            // Progress is only ever raised, so beating this world again on a slot that has gone
            // further does not set it back.
            if (g_SaveData.WorldProgress[slot] < world) g_SaveData.WorldProgress[slot] = world;
            g_Player.HoldForWin();
        }
        if (DrawX > g_Player.PrevX) SetPose(ePose::Stand, 1);
        g_Player.ShowPose(kVictoryPose);
        if (AtFrame(60))
            cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(kWipeLeftFeedWhite));
        if (AtFrame(140)) {
            cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(kWipeNoneWhite));
            State = kResultPanel;
            Frame = AnimCounter = 0;
            AnimFrame = 0;
        }
    } else if (State == kResultPanel) {
        if (Frame <= 1) {
            // 3725 seconds give 1 hour, 2 minutes and 5 seconds. The split is done on entry, and
            // Draw shows the stored parts from then on.
            const int s = g_SaveData.PlaySeconds[slot];
            ClearHours = s / 3600;
            ClearMinutes = s % 3600 / 60;
            ClearSeconds = s % 60;
        }
        // The button is ignored for the first 180 frames, which leaves time for the panel to fade
        // in.
        if (Frame >= 180 && ButtonPressed(eKeySlot::Decide)) {
            State = kResultClose;
            Frame = AnimCounter = 0;
            AnimFrame = 0;
        }
    } else if (State == kResultClose) {
        if (Frame <= 1) cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(kWipeClose));
        // Leaves the closing wipe 300 frames to play before the game goes back to the title.
        if (AtFrame(300)) {
            SetGameSubState(eGameSubState::QuitToTitle);
            g_GameState.ReturnToTitle();
        }
    }
    if (State >= kResultPanel) PostClearTweet(ClearHours, ClearMinutes, ClearSeconds);
}

// ---- drawing -------------------------------------------------------------------------------------------

void Boss_5World::Draw() {
    struct stPose {
        int set;
        int frames;  // 0: the frame is left as it is
        int every;   // counts per frame step
        float dx, dy;
    };
    static const stPose kPoses[9] = {
        {194, 4, 8, 0, 0},    // stand
        {195, 6, 8, 0, -2},   // walk
        {197, 0, 0, 0, 0},    // leap: the action sets the frame
        {196, 4, 8, 0, 0},    // ready
        {198, 0, 0, 0, 10},   // charge: held at frame 1
        {199, 3, 4, 10, 3},   // dash
        {200, 4, 8, 0, -12},  // cast
        {201, 8, 5, 60, -3},  // slash: held at frame 7, then back to standing
        {202, 0, 0, 0, -8},   // stunned: frame 0
    };
    // Dir holds pose and side together, so turning round restarts the step counter just as a new
    // pose does.
    if (Dir != LastPose) AnimCounter = 0;
    LastPose = Dir;
    // Two Dir values, one for each side, share a pose: 14 and 15 both give 7, the slash. The clamp
    // keeps the table index valid for other values.
    const int pose = std::clamp(Dir / 2, 0, 8);
    const stPose& p = kPoses[pose];
    // The slash offset of 60 px follows the side she faces, while the dash keeps its 10 px to the
    // right both ways.
    DrawOffsetX = InPose(ePose::Slash) && Facing() != 0 ? -p.dx : p.dx;
    DrawOffsetY = p.dy;
    if (BossState == static_cast<int>(eBossState::Battle)) DrawBossHud();
    if (pose == 4) {
        AnimFrame = 1;
    } else if (pose == 7) {
        ++AnimCounter;
        // One frame per 5 draws: starting from frame 0, frame 7 is reached at count 35 and held
        // until count 40. The return to standing changes Dir after the table row was picked, so
        // this draw still uses the slash set.
        if (AnimCounter % 5 == 0 && AnimFrame < 7) ++AnimFrame;
        if (AnimCounter >= 40) SetPose(ePose::Stand, Facing());
    } else if (pose == 8) {
        AnimFrame = 0;
    } else if (p.frames > 0) {
        ++AnimCounter;
        // A pose with more frames can leave AnimFrame too high for this one: 7 from the slash is
        // past the 4 frames of standing, so it falls back to 0 before it is drawn.
        if (AnimFrame >= p.frames) AnimFrame = 0;
        if (AnimCounter % p.every == 0) AnimFrame = static_cast<uint16_t>((AnimFrame + 1) % p.frames);
    }
    DrawAnimFrame(p.set);
    if (pose == 8) {
        ++AnimCounter;
        // AnimCounter is free for the stars here because the stunned pose itself stays on frame 0.
        // The four star frames change every 8 draws.
        if (AnimCounter % 8 == 0) StunStarFrame = (StunStarFrame + 1) % 4;
        const stPoint pos{DrawX - g_Camera.X, DrawY - 30 - g_Camera.Y};
        DrawAtlasSpriteEx(kStunStarSet, static_cast<uint32_t>(StunStarFrame), &pos, kStunStarPriority, 0, 0,
                          0.5f, 0.5f, 1.5f, 1.5f, stColor(0xFF404040u), 0, true, 0, 0, 1, 1);
    }
    DrawAura();
    if (BossState == static_cast<int>(eBossState::Finished) && State >= kResultPanel) DrawResultPanel();
}

void Boss_5World::DrawResultPanel() {
    Color[1] = Color[2] = Color[3] = 64;
    PanelSprite(kPanelSet, 0, 0, 0, kBackdropPriority, stColor(0xFF404040u));
    // From 0 the text takes 128 draws to become opaque; the minimum stops the last step from 254
    // at 255.
    ResultAlpha = std::min(ResultAlpha + 2, 255);
    const stColor text(ResultAlpha, 64, 64, 64);
    PanelSprite(kPanelSet, 1, 925, 0, kPanelPriority, text, 36);
    PanelSprite(kPanelSet, 3, 927, 360, kPanelPriority, text);
    TimePart(ClearHours, 1100, 451, text);
    TimePart(ClearMinutes, 1167, 451, text);
    TimePart(ClearSeconds, 1220, 451, text);
    const int slot = g_SaveData.CurrentSlot();
    // Lives: one digit at 1126, more end at 1146.
    const std::string lives = DigitsOf(g_SaveData.Lives[slot]);
    // 12 puts its digits at 1126 and 1146, and 123 starts at 1106, so longer numbers grow to the
    // left.
    const float livesX = lives.size() == 1 ? 1126.0f : 1146.0f - 20.0f * static_cast<float>(lives.size() - 1);
    for (size_t i = 0; i < lives.size(); ++i)
        Digit(lives[i] - '0', livesX + 20.0f * static_cast<float>(i), 498, text);
    const struct {
        int value;
        float y;
    } counts[] = {{g_SaveData.MissCount[slot], 543},
                  {g_SaveData.SlotMoney[slot], 588},
                  {g_SaveData.MoneySpent[slot], 633}};
    // Unlike the lives, these rows start at 1126 and grow to the right: 450 has its digits at
    // 1126, 1146 and 1166.
    for (const auto& c : counts) {
        const std::string digits = DigitsOf(c.value);
        for (size_t i = 0; i < digits.size(); ++i)
            Digit(digits[i] - '0', 1126.0f + 20.0f * static_cast<float>(i), c.y, text);
    }
}

// ---- pieces of the attacks -----------------------------------------------------------------------------

int Boss_5World::TowardHer() const { return g_Player.PrevX <= DrawX ? 1 : 0; }

// At equal x neither branch runs, so she keeps her pose and speed from before.
void Boss_5World::WalkTowardHer(float speed) {
    if (g_Player.PrevX > DrawX) {
        SetPose(ePose::Walk, 0);
        Vx = speed;
    } else if (DrawX > g_Player.PrevX) {
        SetPose(ePose::Walk, 1);
        Vx = -speed;
    }
}

// Y grows downward, so she jumps when the player stands more than rise above her. With rise 120
// and the player at 400, her y must be past 520. A player in the air never sets it off, and her
// own footing is not looked at.
void Boss_5World::JumpRule(float rise, float speed) {
    if (DrawY > g_Player.PrevY + rise && g_Player.OnGround == 1) Vy = speed;
}

void Boss_5World::WindPush(float reach) {
    FadingGlowRing(DrawX, DrawY, 0.3f, 15);
    // The push is away from her: when she stands to the right of the player it is -5, to the left.
    // The ring is drawn even when the player is out of reach.
    if (GetDistanceToPlayer(false) <= reach) g_Player.AddVx(IsRightOfPlayer(false) ? -5.0f : 5.0f);
}

// Breaks the ice pillars that she runs through into shards; ChargeDash calls it on its dash
// frames.
void Boss_5World::Shatter(int shards) {
    for (size_t i = 0; i < cCharacterManagerObj.Objects.size(); ++i) {
        cEnemyObjectBase& o = *cCharacterManagerObj.Objects[i];
        if (o.Kind != kIcePillarKind || !o.IsActive || o.IsDead) continue;
        // Across, the two boxes must meet, with touching edges counted; in height, only her Y has
        // to lie between the pillar's top and bottom.
        if (!(o.Right >= Left && Right >= o.Left && o.Top <= Y && Y <= o.Bottom)) continue;
        const float x = o.DrawX, y = o.DrawY;
        // The shards fly upward in a random fan. The angles run from 44152 to 54152, which is 5000
        // either side of 49152, straight up when 65536 is a full turn.
        for (int k = 0; k < shards; ++k)
            cCharacterManagerObj.CreateEnemyBullet(
                x, y, 4, 1, 10.0f, static_cast<float>(44152 + RandomBelow(10001)), 0, 240, 0, 0, 1.0f);
        // Marks the pillar so that the test above skips it on the next dash frame and it shatters
        // once.
        o.IsDead = 1;
        SeCrystalBreak();
    }
}

void Boss_5World::IceWavePair(float speed, float life) {
    // The two angles are half a turn apart, so a wave leaves on both sides whichever way she
    // faces.
    for (float angle : {32768.0f, 0.0f})
        cCharacterManagerObj.CreateEnemyBullet(DrawX, DrawY + 13, 1, 1, speed, angle, 0, life, 0, 0, 1.0f);
}

void Boss_5World::IcePillar(float x) { Make(x, DrawY - 10, kIcePillarType); }

void Boss_5World::SwordHitBox() {
    // Placed 70 px ahead of her on the side she faces, so the pose must be set before this is
    // called.
    Make(Facing() == 1 ? DrawX - 70 : DrawX + 70, DrawY + 5, kSwordHitBoxType);
}

// ---- action set 1 --------------------------------------------------------------------------------------

void Boss_5World::Action1_1() {
    // ChargeDash turns contact damage on and does not turn it off; its return to the opening
    // action of the set does that here.
    HurtsPlayer = 0;
    Vy += SignF() * Gravity;
    // Direction and jump are decided once, so she keeps walking the same way even if the player
    // runs past her.
    if (AtFrame(1)) {
        WalkTowardHer(2.0f);
        JumpRule(120, -20.0f);
        RaiseDamageMultiplier(0.02f);
    }
    bool chosen = false;
    // A well-filled stun gauge lets her attack from frame 71 and not wait for 90. With a threshold
    // of 240 the gauge must reach 100. One time in four she picks the chasing slashes.
    if (Frame >= 71 && StunGauge >= StunThreshold[PhaseSlot()] / 2.4f) {
        if (RandomBelow(4) == 3) {
            SelectAction(1, 7);
        } else {
            int n = 2 + RandomBelow(3);
            if (n == LastActionNumber) n = 2 + RandomBelow(3);
            SelectAction(1, n);
        }
        chosen = true;
    }
    if (Frame >= 90 && !chosen) {
        // Distance picks the pool: the bounds are 3 and 6 when the player is within 220 px, 4 and
        // 7 when farther off.
        if (GetDistanceToPlayerX() <= 220)
            SelectRandomAction(1, 3, 6);
        else
            SelectRandomAction(1, 4, 7);
    }
    // Comes last so that it overrides an attack chosen above. An attack already under way is not
    // cut short, because its own routine has no such test.
    if (Hp <= MaxHp * 0.5f) SelectAction(2, 1);
}

// A leap across the arena that leads straight into the ice sword of Action1_6.
void Boss_5World::Action1_2() {
    if (State == kLeapReady) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.02f);
            Medals = 10;
            Vx = 0;
        }
        if (AtFrame(30)) {
            Vy = -10.0f;
            // She leaps toward the other half of the arena but faces the opposite way: from x 700
            // she flies left while facing right.
            if (DrawX > 640) {
                Vx = -15.0f;
                SetPose(ePose::Leap, 0);
            } else {
                Vx = 15.0f;
                SetPose(ePose::Leap, 1);
            }
            SeHouki();
            PlayLamdaeVoice(kVoiceAttack05);
            AnimFrame = 0;
            // Must be cleared at take-off; the value left from standing on the ground would end
            // the leap at once.
            Landed = 0;
            SetActionStep(kLeap);
        }
        return;
    }
    if (Landed) {
        Vx = 0;
        AnimFrame = 0;
        SelectAction(1, 6);
    }
}

// Four gusts that push a player within 240 px. The first step only takes the pose; the timeline
// with its warning flash is in the second.
void Boss_5World::Action1_3() {
    if (State == kWindBlastReady) {
        Vx = 0;
        Aura();
        SetPose(ePose::Cast, IsRightOfPlayer(false) ? 1 : 0);
        Medals = 1;
        SetActionStep(kWindBlast);
        return;
    }
    if (AtFrame(30)) Flash();
    if (AtFrame(50)) {
        PlayLamdaeVoice(kVoiceAttack02);
        SeWindSlash();
    }
    if (AtFrame(51, 54, 57, 60)) {
        WindPush(240);
        // She turns with the player at each gust, so changing sides between gusts does not leave
        // her facing the wrong way.
        SetPose(ePose::Walk, IsRightOfPlayer(false) ? 1 : 0);
    }
    if (AtFrame(90)) SelectAction(1, 1);
}

void Boss_5World::Action1_4() {
    if (State == kPillarReady) {
        Vx = 0;
        SetPose(ePose::Cast, IsRightOfPlayer(false) ? 1 : 0);
        Aura();
        SetActionStep(kPillar);
        return;
    }
    if (AtFrame(20)) {
        Flash();
        // Fixed here, 30 frames before the pillar rises, so the sparks mark the exact spot even if
        // the player moves on.
        PillarX() = Facing() == 1 ? DrawX - 50 : DrawX + 50;
        IceFlash(PillarX(), DrawY);
        PlayLamdaeVoice(kVoiceKoorinotate);
    }
    if (AtFrame(50)) {
        IcePillar(PillarX());
        SeFreeze();
    }
    if (AtFrame(90)) SelectAction(1, 1);
}

// Charge, launch and dash, shared by both sets. The strong form charges for 60 frames, not 40, may
// jump first, and breaks pillars into 8 shards, not 5.
void Boss_5World::ChargeDash(bool strong) {
    const int set = strong ? 2 : 1;
    if (State == kDashCharge) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.03f);
            Medals = strong ? 24 : 4;
            Flash();
            Vx = Vy = 0;
            PlayLamdaeVoice(strong ? kVoiceTame02 : kVoiceTame01);
            // The dash direction is settled here, since the launch reads it back through Facing. A
            // player who crosses over during the charge is not followed.
            SetPose(ePose::Charge, TowardHer());
            AnimFrame = 0;
            if (strong) JumpRule(80, -14.0f);
        }
        if (Frame >= 8) AnimFrame = 1;
        if (AtFrame(strong ? 60 : 40)) {
            if (strong) PlayLamdaeVoice(kVoiceAttack08);
            Slashes() = 0;
            SetActionStep(kDashLaunch);
        }
        return;
    }
    if (State == kDashLaunch) {
        // Contact hurts from the launch until the opening action of the set clears this again.
        HurtsPlayer = 1;
        if (!strong) {
            StopLamdaeVoice(kVoiceTame01);
            PlayLamdaeVoice(kVoiceAttack08);
        }
        Vx = Facing() == 1 ? -30.0f : 30.0f;
        if (strong)
            AnimFrame = 0;
        else
            SetPose(ePose::Dash, Facing());
        SeHouki();
        SetActionStep(kDash);
        return;
    }
    // The side is read back from the speed. If something has stopped her and Vx is 0, both forms
    // give 1, left.
    if (strong)
        SetPose(ePose::Dash, Vx <= 0 ? 1 : 0);
    else
        SetPose(ePose::Dash, Vx == 30.0f ? 0 : 1);
    // Repeated on each dash frame, so pillars break as she reaches them along the way.
    Shatter(strong ? 8 : 5);
    if (AtFrame(25)) SelectAction(set, 1);
}

void Boss_5World::Action1_5() { ChargeDash(false); }

// Walks toward the player, readies, slashes and sends out a row of ice waves. The sword argument
// carries what differs between the sets, including which opening action to return to.
void Boss_5World::IceSword(const stIceSword& sword) {
    if (State == kSwordWalk) {
        if (AtFrame(1)) {
            Aura();
            Medals = 3;
            if (DrawX > g_Player.PrevX) {
                SetPose(ePose::Walk, 1);
                Vx = -sword.walkSpeed;
            } else {
                SetPose(ePose::Walk, 0);
                Vx = sword.walkSpeed;
            }
        }
        if (AtFrame(41)) {
            SetPose(ePose::Ready, sword.readyTowardHer ? TowardHer() : Facing());
            SetActionStep(kSwordSlash);
            PlayLamdaeVoice(kVoiceItetuku);
        }
        return;
    }
    Vx = 0;
    if (AtFrame(30)) Flash();
    if (AtFrame(50)) SetPose(ePose::Slash, Facing());
    if (AtFrame(sword.iceFrame)) {
        SeIce();
        if (sword.bladeHits) SwordHitBox();
    }
    const int sinceFirst = Frame - sword.firstWave;
    // With first 54, last 84 and every 6, pairs leave at 54, 60, 66, 72, 78 and 84. The test for 0
    // or more is needed because a negative multiple also has remainder 0: frame 48 would fire
    // otherwise.
    if (sinceFirst >= 0 && Frame <= sword.lastWave && sinceFirst % sword.waveEvery == 0)
        IceWavePair(sword.waveSpeed, sword.waveLife);
    if (AtFrame(sword.endFrame)) SelectAction(sword.set, 1);
}

// The values are matched to the fields by position, so a field added in the middle of stIceSword
// shifts the ones after it.
void Boss_5World::Action1_6() { IceSword({2, false, 54, true, 54, 84, 6, 5, 160, 131, 1}); }

// Walks in, then repeats chase and slash until three slashes are done. With jumping she may leap
// at the swing; without it, whenever she takes aim in the chase.
void Boss_5World::ChasingSlashes(bool jumping) {
    const auto aim = [this] { Vx = DrawX > g_Player.PrevX ? -3.5f : 3.5f; };
    const auto walkPose = [this] { SetPose(ePose::Walk, Vx <= 0 ? 1 : 0); };
    if (State == kChaseWalkIn) {
        if (AtFrame(1)) {
            PlayLamdaeVoice(kVoiceUkete01);
            Aura();
            Medals = 4;
            aim();
            JumpRule(80, -14.0f);
        }
        walkPose();
        if (AtFrame(jumping ? 21 : 41)) {
            Slashes() = 0;
            SetActionStep(kChase);
        }
        return;
    }
    if (State == kChase) {
        // She aims again only at frames 1, 60 and 120, and holds her course between them, so the
        // player can slip past her.
        if (AtFrame(1) || Frame % 60 == 0) {
            aim();
            if (!jumping) JumpRule(80, -14.0f);
        }
        walkPose();
        // She swings within 120 px or after 140 frames at the latest, so a player who keeps away
        // cannot stretch the chase forever.
        if (GetDistanceToPlayerX() <= 120 || Frame >= 140) {
            Vx = 0;
            Flash();
            // Sets the side for the whole slash; the swing and its hit box read it back through
            // Facing.
            SetPose(ePose::Ready, TowardHer());
            SetActionStep(kChaseSlash);
        }
        return;
    }
    if (State == kChaseSlash) {
        if (AtFrame(20)) {
            ++Slashes();
            PlayLamdaeVoice(RandomBelow(5));
            Vx = 0;
            SetPose(ePose::Slash, Facing());
            if (jumping) JumpRule(80, -14.0f);
        }
        // The hit box comes 4 frames after the swing starts, so the pose is seen before it can
        // hit.
        if (AtFrame(24)) {
            SeSword();
            SwordHitBox();
        }
        // The count was raised at the swing, so after slashes 1 and 2 she chases again and after
        // the third she is done.
        if (AtFrame(jumping ? 47 : 50)) SetActionStep(Slashes() <= 2 ? kChase : kChaseOver);
        return;
    }
    SelectAction(jumping ? 2 : 1, 1);
}

void Boss_5World::Action1_7() { ChasingSlashes(false); }

// ---- action set 2 --------------------------------------------------------------------------------------

void Boss_5World::Action2_1() {
    HurtsPlayer = 0;
    Vy += SignF() * Gravity;
    WalkTowardHer(2.0f);
    JumpRule(120, -20.0f);
    RaiseDamageMultiplier(0.02f);
    // Chosen without any wait, so this action lasts a single frame and set 2 goes almost directly
    // from one attack to the next, unlike the 90-frame walk of Action1_1.
    SelectRandomAction(2, 3, 8);
}

void Boss_5World::Action2_3() {
    if (State == kTwinPillarsReady) {
        Vx = 0;
        Aura();
        Medals = 1;
        SetPose(ePose::Cast, TowardHer());
        PlayLamdaeVoice(kVoiceKoorinotate);
        SetActionStep(kTwinPillars);
        return;
    }
    if (AtFrame(20)) {
        Flash();
        // Both places are kept 60 px inside the view as it is now: edges at 1000 and 2280 give
        // 1060 and 2220. If the view scrolls before frame 50, the pillars still rise where the
        // sparks were.
        SetWorkFloat(ActionWork, 3, g_GameState.ViewLeft + 60);
        SetWorkFloat(ActionWork, 4, g_GameState.ViewRight - 60);
        IceFlash(WorkFloat(ActionWork, 3), DrawY);
        IceFlash(WorkFloat(ActionWork, 4), DrawY);
    }
    if (AtFrame(50)) {
        SeFreeze();
        IcePillar(WorkFloat(ActionWork, 3));
        IcePillar(WorkFloat(ActionWork, 4));
    }
    // Goes on to the strong wind of Action2_4 and not to the opening action, so the gusts follow
    // while the pillars are new.
    if (AtFrame(90)) SelectAction(2, 4);
}

// The longer-reaching form of the wind, 280 px against 240. She faces the player at frame 30 and
// does not turn again during the gusts.
void Boss_5World::Action2_4() {
    if (State == kStrongWindReady) {
        Vx = 0;
        Aura();
        Medals = 11;
        SetPose(ePose::Ready, TowardHer());
        PlayLamdaeVoice(kVoiceTame02);
        SetActionStep(kStrongWind);
        return;
    }
    if (AtFrame(30)) {
        Flash();
        SetPose(ePose::Cast, TowardHer());
    }
    if (AtFrame(50)) {
        // The charging line is cut off so that it does not run into the attack line.
        StopLamdaeVoice(kVoiceTame02);
        PlayLamdaeVoice(kVoiceAttack03);
        SeWindSlash();
    }
    if (AtFrame(51, 54, 57, 60)) WindPush(280);
    if (AtFrame(80)) SelectAction(2, 1);
}

void Boss_5World::Action2_5() { ChargeDash(true); }

// Throws a ring of six crystal bits from a point 180 px above her, then moves on to the ice sword
// of Action2_7.
void Boss_5World::Action2_6() {
    if (State == kCrystalRingReady) {
        Vx = 0;
        Aura();
        PlayLamdaeVoice(kVoiceUkete02);
        SetActionStep(kCrystalRing);
        return;
    }
    if (AtFrame(20)) {
        Flash();
        SetPose(ePose::Cast, TowardHer());
        IceFlash(DrawX, DrawY - 180);
        // The loop adds to this word, so it must start at 0; a value left by another action would
        // turn the whole ring.
        ActionWork[0] = 0;
    }
    if (AtFrame(50)) {
        PlayLamdaeVoice(kVoiceNogare);
        for (int k = 1; k <= 6; ++k) {
            // Six steps of 10922 make 65532, almost the full turn of 65536, so the bits sit about
            // 60 degrees apart on a circle of radius 50 and fly outward. Their second parameter
            // rises from 120 to 520 in steps of 80, a different value for each bit.
            ActionWork[0] += 10922;
            const int a = ActionWork[0];
            Make(DrawX + 50 * GetCos(a), DrawY - 180 + 50 * GetSin(a), kCrystalBitType, 8.0f,
                 static_cast<float>(a), static_cast<float>(40 + 80 * k));
        }
        SeFreeze();
    }
    if (AtFrame(100)) SelectAction(2, 7);
}

// Waves leave every 4 frames from 52 to 68, five pairs in all, faster and closer together than in
// Action1_6.
void Boss_5World::Action2_7() { IceSword({3, true, 50, false, 52, 68, 4, 8, 240, 121, 2}); }

void Boss_5World::Action2_8() { ChasingSlashes(true); }
