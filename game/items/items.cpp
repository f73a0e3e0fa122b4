// The ring bumper, the extra life, the heal and the hidden moon: their motion, what touching them does,
// their pictures.
#include "game/items/items.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "frontend/achievements.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_parts.h"
#include "game/items/sheet_pickup.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Runs four objects that react to the heroine's touch. Act moves them, CheckCollision measures her
// distance and applies the effect, and Draw paints them and steps the glow, moon and beam
// animation, so those run with drawn frames. The ring throws her off and stays; the other three
// give their gift and set IsDead. The extra life and the heal share one motion and one touch test,
// differing in what PickUp gives and Look returns. The moon checks the save slot's flags but
// counts its taking in g_GameState.
constexpr int kSheetSet = 39;   // the object sheet
constexpr int kEffectSet = 57;  // the effect sheet: the glow behind the pick-ups
constexpr int kRingSet = 131;
constexpr uint16_t kRingPriority = 40262;
constexpr uint16_t kItemPriority = 39767;
constexpr uint16_t kGlowPriority = 39769;
constexpr float kRingSpritePx = 160;
constexpr int kBumperCooldown = 21;  // "SE/bane.wav"
constexpr int kHealCooldown = 17;    // "SE/hpkaihuku.wav"
constexpr int kHealVoice = 8;
constexpr int kFirstTakenFrame = 3;

// NextRandom halved: the game's small random numbers.

constexpr uint16_t kMoonPriority = 40267;
constexpr uint16_t kBeamPriority = 38767;
constexpr int kMoonBanner = 1;      // "星のカケラをゲット！いいことあるかも！"
constexpr int kCollectionFlag = 3;  // progress flag of the first moon ever (its banner comes with it)

// The moon flags of the stage being played, or null outside the per-stage tables.
int (*StageMoonFlags())[kSaveMoonCount] {
    return StageTableEntry(g_SaveData.MoonFlags[Slot()], g_StageSelect.World, g_StageSelect.Stage);
}

// The recorded flag of moon `number`: 0 when the number or the stage has no place in the tables.
int MoonFlag(int number) {
    if (number < 0 || number >= kSaveMoonCount) return 0;
    const auto* flags = StageMoonFlags();
    return flags ? (*flags)[number] : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// UkiwaBound

UkiwaBound::UkiwaBound() { ApplyUkiwaBoundRow(*this); }

void UkiwaBound::Act() {
    // A value other than 0 or 1 matches neither branch: the ring then keeps its flags and picture
    // and gets no motion here.
    if (Hangs() == 0) {
        AnimFrame = 0;
        MoveWithGravity();
        NoContact = 0;
    } else if (Hangs() == 1) {
        AnimFrame = 1;
        NoContact = 1;
        IgnoresPlatforms = 1;
        IsSolidBlock = 1;
    }
    // The spin follows the sideways speed; only the low 16 bits matter to the sprite.
    DrawAngle = ObjectAngleIndex(static_cast<float>(DrawAngle) + Vx * 200.0f);
}

void UkiwaBound::CheckCollision() {
    // Angle is a diameter, so 160 gives a Radius of 80. This has to precede the distance test and
    // the effects below, which read Radius.
    Radius = HalfWidth = HalfHeight = Angle * 0.5f;
    cPlayer& p = g_Player;
    if (GetDistanceToPlayer(true) <= static_cast<float>(p.HitRadius) + Radius && !p.Returning) {
        if (p.OnLadder) {
            p.DropLadder();
            p.SetPose(p.Facing() == 0 ? 8 : 9);
        }
        g_SoundCooldown.PlaySeWithCooldown(kBumperCooldown);
        // The direction runs from the ring to her, and the vertical part is cut to 0.8: with a
        // ThrowSpeed of 20 she leaves at 20 sideways but at 16 straight up or down.
        const int a = GetAngleToPlayer(true);
        p.SetVx(GetCos(a) * ThrowSpeed());
        p.SetVy(GetSin(a) * ThrowSpeed() * 0.8f);
        p.LockActions(6);
        p.ClearFall();
        if (!p.OnGround) p.EndHeldJump();  // the held jump ends
        SpawnEffect({.x = DrawX + GetCos(a) * Radius,
                     .y = DrawY + GetSin(a) * Radius,
                     .kind = EffectKind::BounceFlash,
                     .angle = a + 32768});
        const float rim = Radius - 20;
        for (int i = 0; i < 14; ++i) {
            // The particles fan out up to 6000 units, about 33 degrees, to either side of the
            // throw, at speeds 13 to 22, starting 20 pixels inside the rim.
            const int angle = a - 6000 + static_cast<int>(RandomBelow(12001));
            const float speed = static_cast<float>(RandomBelow(10)) + 13.0f;
            SpawnEffect({.x = DrawX + GetCos(a) * rim,
                         .y = DrawY + GetSin(a) * rim,
                         .kind = EffectKind::VariantParticle,
                         .speed = speed,
                         .angle = angle});
        }
    }
    if (Hangs() == 0) CollideWithObjects();
}

void UkiwaBound::Draw() {
    HalfWidth = HalfHeight = Angle * 0.5f;
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    // The picture is 160 pixels wide, so a ring of diameter 80 is drawn at scale 0.5.
    const float scale = HalfWidth * 2 / kRingSpritePx;
    DrawAtlasSpriteEx(kRingSet, AnimFrame, &pos, kRingPriority, DrawAngle, 0, 0.5f, 0.5f, scale, scale,
                      stColor(0xFF404040u), 0, true, 0, 0, 1, 1);
}

// ---------------------------------------------------------------------------------------------------------
// OneUP and LifeUP

void cPickupItem::Act() {
    // The starting speed is given only at the start; setting it on later passes would undo what
    // gravity has added to Vy.
    if (Frame <= 1) Vy = Angle;
    FallOrHang(*this, Hangs());
}

void cPickupItem::CheckCollision() {
    const cPlayer& p = g_Player;
    // The test is between centres and ignores the boxes: a HitRadius of 10 and a Radius of 16
    // reach 26 pixels, that distance included.
    if (Frame >= kFirstTakenFrame && !p.Returning &&
        std::hypot(p.X - DrawX, p.Y - DrawY) <= static_cast<float>(p.HitRadius) + Radius) {
        PickUp();
    }
    // This still runs in the pass that took the item, because PickUp only marks it dead and
    // returns here.
    if (Hangs() == 0) CollideWithObjects();
}

void cPickupItem::SparkleRing() {
    // Eight angles an eighth of a turn apart; the loop stops at 57344 because 65536 would repeat
    // angle 0.
    for (int a = 0; a <= 57344; a += 8192)
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::StarGlint, .speed = 4.0f, .angle = a});
}

void cPickupItem::Draw() {
    const stLook look = Look();
    const float sx = TwinkleSheetX(*this, look.width);
    const float x = DrawX - g_Camera.X, y = DrawY - g_Camera.Y;
    stRect src, dst;
    src.Set(sx, look.sheetY, look.width, look.height);
    dst.Set(x - look.width / 2, y - look.height / 2, look.width, look.height);
    ::DrawImageRect(kSheetSet, &src, &dst, kItemPriority, stColor(0xFFFFFFFFu));
    // The glow's corner sits half its size (rounded down) up and left of the centre.
    src.Set(943, 158, 58, 68);
    // LifeUP's glow is 87 wide, so its corner lies 43 pixels left of the centre, not 43.5.
    dst.Set(x - std::floor(look.glowW / 2), y - std::floor(look.glowH / 2), look.glowW, look.glowH);
    DrawImageRectEx(kEffectSet, &src, &dst, kGlowPriority, GlowTurn(), 0.5f, 0.5f, stColor(50, 255, 255, 255),
                    0);
    // At 160 units a draw a full turn takes about 410 drawn frames; LifeUP's negative step turns
    // the glow the other way.
    GlowTurn() =
        WrapAdd(GlowTurn(), look.glowTurn);  // a turn counter: a stage's start value may sit near the top
    if (AnimCounter % 10 == 0) {
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::StarGlint,
                     .speed = 2,
                     .angle = static_cast<int>(RandomBelow(65536))});
    }
}

OneUP::OneUP() { ApplyOneUPRow(*this); }

void OneUP::PickUp() {
    SparkleRing();
    SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::BonusLabel});
    AddPlayerLives(1);  // "SE/1UP.wav" through its cooldown; at most 999
    IsDead = 1;
}

LifeUP::LifeUP() { ApplyLifeUPRow(*this); }

void LifeUP::PickUp() {
    SparkleRing();
    cPlayer& p = g_Player;
    // A quarter turn against gravity: -16384 points toward smaller y when GravitySign is 1, and
    // 16384 toward larger y when it is -1.
    const int up = -16384 * g_GameState.GravitySign;
    for (int i = 0; i < 14; ++i) {
        const float dy = static_cast<float>(RandomBelow(61));
        const float dx = static_cast<float>(RandomBelow(51)) - 25.0f;
        SpawnEffect({.x = p.PrevX + dx,
                     .y = p.PrevY + dy,
                     .kind = EffectKind::HeroineStreak,
                     .speed = 3.0f,
                     .angle = up,
                     .sprite = 1,
                     .alpha = 0,
                     .scale = 0.2f});
    }
    g_SoundCooldown.PlaySeWithCooldown(kHealCooldown);
    // The voice test has to come before GainHp, which can fill her up. With MaxHp 100 and Hp 95
    // she speaks and gains 5, not 10; at full Hp she gains 0 in silence, and the item is still
    // used up.
    if (p.Hp < p.MaxHp) p.PlayVoice(kHealVoice);
    p.GainHp(std::min(p.MaxHp / 10, p.MaxHp - p.Hp));
    SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::HealLabel});
    IsDead = 1;
}

// ---------------------------------------------------------------------------------------------------------
// SecretMoon

SecretMoon::SecretMoon() { ApplySecretMoonRow(*this); }

void SecretMoon::Act() {
    if (Angle != 0) MoveWithGravity();
}

void SecretMoon::CheckCollision() {
    cPlayer& p = g_Player;
    if (!p.Returning && std::hypot(p.X - DrawX, p.Y - DrawY) <= static_cast<float>(p.HitRadius) + Radius) {
        CharacterManager& cm = cCharacterManagerObj;
        PlayNamedSound(g_SeSecretmoon);
        for (int a = 0; a <= 0xE000; a += 0x2000)
            SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::StarGlint, .speed = 4.0f, .angle = a});
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::BonusLabel});
        // The flag comes from the save slot, while a taking only raises MoonsTaken below, so a
        // moon taken but not yet recorded still counts as new here.
        if (MoonFlag(MoonNumber()) == 1) {
            // Recorded on an earlier visit: coins instead.
            for (int i = 0; i < 7; ++i) {
                const float vx = GetRandomFloat(-1, 1);
                // Vertical speeds run from -11 to -6, so the coins fly toward smaller y before
                // kind 0 lets them fall.
                const float vy = static_cast<float>(RandomBelow(6) - 11);
                cm.DropCoin(DrawX, DrawY - 35, 0, vx, vy);
            }
        }
        g_GameState.ShowBanner(kMoonBanner);
        // The range check keeps a stage's odd moon number from writing outside MoonsTaken.
        if (MoonNumber() >= 0 && MoonNumber() < kSaveMoonCount) g_GameState.MoonsTaken[MoonNumber()] += 1;
        for (int i = 0; i < 18; ++i) {
            const float speed = GetRandomFloat(6, 11);
            const int angle = RandomAngle();
            SpawnEffect({.x = DrawX,
                         .y = DrawY,
                         .kind = EffectKind::Spark,
                         .speed = speed,
                         .angle = angle,
                         .sprite = 1,
                         .alpha = 200,
                         .alphaStep = -3,
                         .life = 200});
            const float x = DrawX + GetRandomFloat(-30, 30);
            const float y = DrawY + GetRandomFloat(-30, 30);
            SpawnEffect({.x = x, .y = y, .kind = EffectKind::RisingMote});
        }
        // Tested first so that the flag, and the banner that comes with it, is raised only while
        // it is still 0.
        if (g_GlobalSave.ProgressFlags[kCollectionFlag] == 0) SetProgressFlag(kCollectionFlag);
        IsDead = 1;
    }
    if (Angle != 0) CollideWithObjects();
}

void SecretMoon::Draw() {
    // A recorded moon is drawn with 100 instead of 255 in the first colour component, which tells
    // it apart from a new one.
    Color[0] = MoonFlag(MoonNumber()) == 1 ? 100 : 255;
    // Pictures 0 to 8 take turns, changing when AnimCounter reaches a multiple of 8.
    if (AnimCounter % 8 == 0) {
        ++AnimFrame;
        if (AnimFrame >= 9) AnimFrame = 0;
    }
    const stPoint pos = ScreenOf(*this);
    AtlasSprite(153, AnimFrame, pos, kMoonPriority, 0, Scale, Scale,
                stColor(Color[0], Color[1], Color[2], Color[3]));
    if (Frame % 6 == 0) {
        const float x = DrawX + static_cast<float>(RandomBelow(41) - 20);
        const float y = DrawY + static_cast<float>(RandomBelow(31) - 10);
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::FloatingMote});
    }
    Angle16 += 200;
    DrawAngle += 333;
    // The sine swings the beams' second scale between -0.7 and 0.7, so they thin to nothing, flip
    // and widen again while Angle16 turns them. The mask keeps the growing DrawAngle within one
    // circle.
    const float squash = 0.7f * GetSin(DrawAngle & 0xFFFF);
    // The same beam is drawn twice, a quarter turn apart, to form a cross.
    for (int angle : {Angle16, Angle16 + 0x4000})
        AtlasSprite(81, 3, pos, kBeamPriority, angle, 0.7f, squash, stColor(0x785A5A28u));
}
