// The world-6 boss's last stand: due once her HP falls below the last phase's max HP / 1.8, a way to the
// centre, then the aura, the timed gravity flips and the five bullet spirals with the bubbles, water balls
// and chains between them until she is beaten.
#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/bosses/boss_6world.h"
#include "game/bosses/boss_6world_kit.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/state/game_state.h"

using namespace coela;

// The compare is strict and in float: with a MaxHp of 1800 the limit is 1000, so 1000 HP is not
// yet due and 999 is. A true result means the action has already been switched, so a caller should
// do no more work for the old one.
bool Boss_6World::LastStandDue() {
    if (!(Hp < MaxHp / 1.8f)) return false;
    SelectAction(4, 8);
    return true;
}

void Boss_6World::Action4_8() {
    // On the call where the way ends, LastStandArrived has already stepped the state on and
    // returns true, so the first volley frame runs in that same call.
    if (State == kLastStandWay && !LastStandArrived()) return;
    LastStandVolleys();
}

bool Boss_6World::LastStandArrived() {
    if (Frame <= 1) {
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::BossBanner});
        DamageMultiplier = 0.3f;
        PlayCoelaVoice(7);
        // LastStandGravity picks its schedule by the current sign, so the fight has to enter it
        // with the sign at 1 for the first flip to be the one at frame 3000.
        if (g_GameState.GravitySign == -1) g_GameState.SetGravitySign(1);
        BreakUpBurst(DrawX, DrawY, {});
        PlaySound(g_SeBossbrake);
    }
    // The dead zones, 12 wide and 20 high, are wider than one step of 3, so she cannot hop back
    // and forth across them. The way ends when both speeds are 0, or at frame 420 wherever she is.
    Vx = DrawX < 794 ? 3.0f : DrawX > 806 ? -3.0f : 0.0f;
    Vy = DrawY < 550 ? 3.0f : DrawY > 570 ? -3.0f : 0.0f;
    const bool arrived = Vx == 0 && Vy == 0;
    if (!arrived && Frame < 420) {
        SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        return false;
    }
    Step(kLastStandVolleys);
    SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
    return true;
}

void Boss_6World::LastStandVolleys() {
    AuraFrames = 200;
    AuraAlpha = 150;
    if (Frame % 120 == 0) RaiseDamageMultiplier(0.01f);
    if (Frame <= 1) {
        ActionWork[0] = RandomAngle();
        ActionWork[1] = ActionWork[0] + 3000;
        ActionWork[2] = ActionWork[0] + 1000;
        // Spirals four and five keep their angles here, the first three in ActionWork[0..2]. All
        // five start at fixed offsets from one random angle.
        SpiralAngles[0] = ActionWork[0] + 5000;
        SpiralAngles[1] = ActionWork[0] + 7000;
        SetPose(ePose::Chant, Facing());
        Aura();
        PlayCoelaVoice(12);
    }
    LastStandGravity();
    LastStandSpirals();
}

void Boss_6World::LastStandGravity() {
    // The timed gravity flips: a warning from 200 frames before each.
    const bool normal = g_GameState.GravitySign == 1;
    // Sign and frame together pick the next flip: 3000 (to -1), 4500 (back to 1), 7500 and 9000.
    // Right after the flip at 4500 this gives 2800 again, which is past, so nothing happens until
    // 7300.
    const int warn = normal ? (Frame >= 7300 ? 7300 : 2800) : (Frame >= 8800 ? 8800 : 4300);
    if (AtFrame(warn)) PlaySound(g_SeCoelaGravity);
    if (Frame >= warn && Frame <= warn + 200) Light(100, 660, normal ? 0x4000 : 0xC000, 80, 0.2f, 80);
    if (AtFrame(warn + 200)) {
        g_GameState.SetGravitySign(normal ? -1 : 1);
        PlaySoundCooled(g_SeGravitychange, 24, 10);
        PlayCoelaVoice(10);
    }
}

void Boss_6World::LastStandSpirals() {
    // The five spirals: each angle word grows by its step just before each volley.
    struct stSpiral {
        int* word;
        int every, from, step, shots, kind;
        float speed, rate, turn;
        bool small;
    };
    const stSpiral spirals[5] = {
        {&ActionWork[0], 50, 0, 3600, 2, 8, 2.0f, 80.0f, 200.0f, true},
        {&ActionWork[1], 67, 440, 5777, 4, 9, 4.0f, 40.0f, 320.0f, true},
        {&ActionWork[2], 46, 1040, 7777, 1, 36, 3.0f, 80.0f, 110.0f, false},
        {&SpiralAngles[0], 63, 1840, 5000, 2, 46, 1.5f, 44.0f, 355.0f, false},
        {&SpiralAngles[1], 31, 2640, 2300, 1, 45, 2.0f, 33.0f, 295.0f, true},
    };
    // A volley takes the first `shots` entries, so two shots fly opposite ways and four form a
    // cross.
    static const int kOffsets[4] = {0, 0x8000, 0x4000, 0xC000};
    for (const stSpiral& s : spirals) {
        // Each spiral counts from its own start: the second fires at 440, 507, 574 and so on.
        if (Frame < s.from || (Frame - s.from) % s.every != 0) continue;
        *s.word += s.step;
        for (int k = 0; k < s.shots; ++k)
            Shot(DrawX, DrawY - 2, kTurning, s.kind, s.speed, static_cast<float>(*s.word + kOffsets[k]),
                 s.rate, 0, s.turn, 1);
        if (s.small)
            PlaySoundCooled(g_SeShotS, 0, 5);
        else
            PlaySoundCooled(g_SeShotM2, 1, 5);
    }
    if (Frame % 600 == 0) {
        // Ten steps of 6553 make 65530 of the 65536 in a full turn, an even ring. It starts from
        // the first spiral's angle, already advanced this frame because 600 is a multiple of 50.
        for (int i = 0; i < 10; ++i)
            Make(DrawX, DrawY - 2, kBubbleType, 0, 4.0f, static_cast<float>(ActionWork[0] + 6553 * i));
    }
    if (Frame >= 220 && Frame % 1900 == 0) {
        PlaySoundCooled(g_SeShotM, 2, 5);
        Make(DrawX, DrawY, kWaterBallType, 3, 0.6f, static_cast<float>(GetAngleToPlayer(false)));
    }
    // The first multiple of 1650 past 5040 is 6600, so the chains start there and not at 5040.
    if (Frame >= 5040 && Frame % 1650 == 0) {
        PlaySoundCooled(g_SeFreeze, 22, 8);
        const int a = GetAngleToPlayer(false);
        Make(DrawX + 30 * GetCos(a), DrawY + 30 * GetSin(a), kChainType, RandomBelow(4), 0,
             static_cast<float>(a), 40.0f);
    }
}
