// The breakable, ice, hidden, item and chip-look blocks.
#include "game/gimmicks/reactive_blocks.h"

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
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Solid blocks, and a few passable ones, test each frame what has touched them and change State,
// Param or solidity in answer. The breakable family shares one collision pass: shot tests, then
// the subclass's ApplyRules, then the break test. The others walk the shot lists of
// cCharacterManagerObj or compare the heroine's previous position and speed with their own edges.
// Drawing reads the resulting state and picks the sprite from it, with smoke or flame timed by
// AnimCounter. ItemBlock and IcePall also send new objects, coins or bullets back into the
// manager.
constexpr int kBlockOpenSlot = 23;
constexpr int kFreezeSlot = 22;
constexpr int kLifeUpType = 430;
constexpr int kOneUpType = 15;
constexpr int kMedalType = 13;
constexpr int kSwallowedShotKind = 1;

// Atlas frame `frame` of set `set` centred on the object's draw position.
void DrawCentred(const cEnemyObjectBase& o, int set, int frame, float scale, uint16_t priority,
                 float dy = 0) {
    // The position is the sprite's centre, in screen space once the camera is taken off. A
    // negative dy lifts the picture without moving the hit box.
    const stPoint pos{o.DrawX - g_Camera.X, o.DrawY + dy - g_Camera.Y};
    if (!OnScreenish(pos.x, pos.y)) return;
    DrawAtlasSpriteEx(set, static_cast<uint32_t>(frame), &pos, priority, 0, 0, 0.5f, 0.5f, scale, scale,
                      Tint(o), 0, true, 0, 0, 1, 1);
}

// A live player shot of element `a` or `b` within its radius + extra of the object's draw position.
bool ShotOfElementNear(const cEnemyObjectBase& o, int a, int b, float extra) {
    for (const cPlayerBullet* s : cCharacterManagerObj.PlayerShots) {
        // Passing the same element twice, as the icy block does with 4, narrows the test to that
        // one.
        if (!s->Active || (s->Element != a && s->Element != b)) continue;
        // The limit itself counts as near: with a shot radius of 10 and an extra of 40, a shot
        // exactly 50 px away is a match. Callers add the block's own Radius to extra themselves.
        if (std::hypot(s->X - o.DrawX, s->Y - o.DrawY) <= s->Radius + extra) return true;
    }
    return false;
}

}  // namespace

// --- BrakeBlock and its two kin -------------------------------------------------------------------

BrakeBlock::BrakeBlock() { ApplyBrakeBlockRow(*this); }

// HitElement is read both by ApplyRules and by the break test, so the shot tests come first. A
// burning or icy block hit by element 8 or 9 breaks whatever its State is.
void BrakeBlock::CheckCollision() {
    HitTestPlayerShots();
    HitTestEnemyShots();
    ApplyRules();
    if (HitElement == 8 || HitElement == 9) Break();
}

// IsDead is set and the grid cell emptied before UpdateMapHitObjectEdges runs, so the edges are
// worked out with the block already gone. Swapping the order would leave the neighbours' edges
// based on the old grid.
void BrakeBlock::Break() {
    if (g_SeBrakeblock) g_SeBrakeblock->Play();
    IsDead = 1;
    g_GameState.SetGridCell(BlockGridCell(DrawX), BlockGridCell(DrawY), eGridCell::Empty);
    cCharacterManagerObj.UpdateMapHitObjectEdges();
    for (int k = 0; k < 4; ++k)
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::BlockPiece,
                     .speed = 5,
                     .angle = RandomAngle(),
                     .sprite = m_Pieces});
}

void BrakeBlock::Draw() { DrawCentred(*this, 159, 0, Scale, 39767); }

// The protected base constructor sets the piece sprite and nothing else, so the plain block's row
// is not applied before this class's own.
BrakeBlock_Fire::BrakeBlock_Fire() : BrakeBlock(4) { ApplyBrakeBlock_FireRow(*this); }

void BrakeBlock_Fire::ApplyRules() {
    // A water or ice shot need not touch the block: passing within its Radius plus 20 px is
    // enough.
    if (State == kBurning && ShotOfElementNear(*this, 5, 6, Radius + 20)) PutOut();
    // State is tested again because the line above may just have put the fire out.
    if (State == kBurning) {
        const int spell = g_Player.SelectedSpell();
        // Worked out anew on each call, so changing the selected spell takes effect at once.
        HurtsPlayer = spell == MagicKind::Ball || spell == MagicKind::AquaBall ? 0 : 1;
        if (HitElement == 5 || HitElement == 6 || SparkleHold) PutOut();
    }
    // This comes last to override the value chosen above. On a direct hit by element 5,
    // HurtsPlayer may first become 1, then PutOut changes State, and this line makes it 0 in the
    // same call.
    if (State == kPutOut) HurtsPlayer = 0;
}

void BrakeBlock_Fire::PutOut() {
    State = kPutOut;
    // Six puffs about 60 degrees apart: a full turn is 65536 units, and a sixth of it, cut to a
    // whole number, is 10922.
    static constexpr int kAngles[6] = {0, 10922, 21844, 32766, 43688, 54610};
    for (int angle : kAngles)
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::Smoke, .speed = 2, .angle = angle});
}

void BrakeBlock_Fire::Draw() {
    // Frame 0 is the plain block's picture, so a block that has been put out looks like an
    // ordinary breakable one.
    DrawCentred(*this, 159, State == kBurning ? 1 : 0, 1, 39767);
    if (State == kBurning && AnimCounter % 10 == 0) {
        // RandomBelow(31) gives 0 to 30, so the flame starts within 15 px of the centre on both
        // axes.
        const float x = DrawX - 15 + static_cast<float>(RandomBelow(31));
        const float y = DrawY - 15 + static_cast<float>(RandomBelow(31));
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::Flame, .speed = 1, .angle = 49152});
    }
}

BrakeBlock_Ice::BrakeBlock_Ice() : BrakeBlock(5) { ApplyBrakeBlock_IceRow(*this); }

void BrakeBlock_Ice::ApplyRules() {
    // Either a near miss by a fire shot or a recorded hit of element 4 thaws it. Nothing here sets
    // kFrozen again, unlike IceBlock_melt.
    if (State == kFrozen && (ShotOfElementNear(*this, 4, 4, Radius + 18) || HitElement == 4)) State = kMelted;
    if (State == kMelted) Slippery = 0;
}

void BrakeBlock_Ice::Draw() {
    DrawCentred(*this, 159, State == kFrozen ? 2 : 0, 1, 39767);
    if (State == kFrozen && AnimCounter % 20 == 0) {
        const float x = DrawX + static_cast<float>(RandomBelow(31) - 15);
        const float y = DrawY + static_cast<float>(RandomBelow(31) - 15);
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::Smoke, .speed = 0.5f, .angle = RandomAngle()});
    }
}

// --- IceBlock_melt --------------------------------------------------------------------------------

IceBlock_melt::IceBlock_melt() { ApplyIceBlock_meltRow(*this); }

// Later tests overwrite earlier ones: enemy bullets, then the heroine's shots, then HitElement. If
// an enemy ice bullet and her fire shot are both in reach in one frame, the block ends up thawed.
// Within one list the last match decides.
void IceBlock_melt::CheckCollision() {
    for (const EnemyBullet* b : cCharacterManagerObj.EnemyBullets) {
        // The filter must let through just 4 and 5, because the assignment below treats whatever
        // is not 4 as ice.
        if (!b->IsActive || (b->Element != 4 && b->Element != 5)) continue;
        if (std::hypot(b->DrawX - DrawX, b->DrawY - DrawY) > Radius + b->Radius + 15) continue;
        State = b->Element == 4 ? kMelted : kFrozen;
    }
    for (const cPlayerBullet* s : cCharacterManagerObj.PlayerShots) {
        if (!s->Active || (s->Element != 4 && s->Element != 5)) continue;
        if (std::hypot(s->X - DrawX, s->Y - DrawY) > Radius + s->Radius + 15) continue;
        State = s->Element == 4 ? kMelted : kFrozen;
    }
    if (HitElement == 4) State = kMelted;
    // Derived from State on each call, so freezing the block again also makes it slippery again.
    Slippery = State == kFrozen ? 1 : 0;
}

void IceBlock_melt::Draw() {
    // This is the top left corner of the 40 px tile, not the centre that DrawCentred uses, which
    // is why the sprite call below passes false where DrawCentred passes true.
    const float sx = DrawX - 20 - g_Camera.X, sy = DrawY - 20 - g_Camera.Y;
    if (!OnScreenish(sx, sy)) return;
    if (State == kFrozen) {
        const stPoint pos{sx, sy};
        DrawAtlasSpriteEx(165, 0, &pos, 39767, 0, 0, 0.5f, 0.5f, 1, 1, Tint(*this), 0, false, 0, 0, 1, 1);
        if (AnimCounter % 30 == 0) {
            const float x = DrawX + static_cast<float>(RandomBelow(21) - 10);
            const float y = DrawY + static_cast<float>(RandomBelow(21) - 10);
            SpawnEffect({.x = x, .y = y, .kind = EffectKind::Smoke, .speed = 0.5f, .angle = RandomAngle()});
        }
        return;
    }
    // The thawed look is cut from image 26, the same sheet FakeBlock_Move draws its chips from.
    const stRect src{480, 160, 40, 40};
    const stRect dst{static_cast<float>(Trunc(DrawX - 20)) - g_Camera.X,
                     static_cast<float>(Trunc(DrawY - 20)) - g_Camera.Y, 40, 40};
    ::DrawImageRect(26, &src, &dst, 40767, stColor(0xFFFFFFFFu));
}

// --- IcePall --------------------------------------------------------------------------------------

IcePall::IcePall() {
    ApplyIcePallRow(*this);
    // Set after the row so that these values win over whatever it filled in.
    MaxHp = 18.0f;
    IsSolid = 0;
}

void IcePall::CheckCollision() {
    // Cleared on each call, so ShotHit tells of this frame's hits alone.
    ShotHit = 0;
    for (cPlayerBullet* s : cCharacterManagerObj.PlayerShots) {
        if (!s->Active || s->Element <= 0) continue;
        const float r = s->Radius;
        // The box is 10 px wider on the left and right but not at the top or bottom. With Left at
        // 100 and a shot radius of 8, a shot coming from the left counts once its X is above 82.
        if (!(s->X + r > Left - 10 && Right + 10 > s->X - r && s->Y + r > Top && Bottom > s->Y - r)) continue;
        HitElement = s->Element;
        if (Damageable) s->HitsLeft -= 1;
        ShotHit = 1;
        HitX = s->X;
        HitY = s->Y;
        KnockAngle = GetAngleF(DrawX - s->X, DrawY - s->Y);
        TakeDamage(s->Damage);
        // While Invincible is still running, a further shot does not tint the pillar or restart
        // the timer, though TakeDamage has already been called for it.
        if (Invincible <= 0) {
            SetColor(150, 128, 128);
            Invincible = s->HitInvincibleTime;
        }
    }
    auto& bullets = cCharacterManagerObj.EnemyBullets;
    // Walked by index because the body launches a bullet into the same pool.
    for (size_t i = 0; i < bullets.size(); ++i) {
        EnemyBullet& b = *bullets[i];
        // The age test gives a shot launched from inside the pillar time to leave before it could
        // be swallowed.
        if (!b.IsActive || b.Dir != kSwallowedShotKind || b.Frame <= 20) continue;
        const float r = b.Radius;
        if (!(b.DrawX + r > Left - 10 && Right + 10 > b.DrawX - r && Top < b.DrawY && b.DrawY < Bottom))
            continue;
        PlaySoundCooled(g_SeFreeze, kFreezeSlot, 8);
        // The swallowed shot goes back to the pool first: the launch may take that very slot.
        b.End();
        // The angle runs from 32768 to 65536, the upper half turn from left through up to right.
        cCharacterManagerObj.CreateEnemyBullet(DrawX, DrawY + 13, 1, kSwallowedShotKind, 5,
                                               static_cast<float>(32768 + RandomBelow(32769)), 0, 420, 0, 0,
                                               1.0f);
    }
}

void IcePall::Draw() { DrawCentred(*this, 167, 0, Scale, 39767, -14); }

// --- KakusiBlock ----------------------------------------------------------------------------------

KakusiBlock::KakusiBlock() {
    ApplyKakusiBlockRow(*this);
    IsSolid = 0;
    Damageable = 0;
    // Found() is Param, so a new block starts hidden unless Param is written afterwards.
    Found() = 0;
}

void KakusiBlock::CheckCollision() {
    // The edges are refreshed before the early return, so a revealed block keeps an up-to-date box
    // too.
    Left = DrawX - HalfWidth;
    Right = DrawX + HalfWidth;
    Top = DrawY - HalfHeight;
    Bottom = DrawY + HalfHeight;
    cPlayer& p = g_Player;
    if (Found() != 0 || g_GameState.GravitySign != 1 || p.OnGround != 0) return;
    // Her centre must have been under the block; a shoulder under its edge does not count.
    const bool below = DrawX - HalfWidth <= p.PrevX && p.PrevX <= DrawX + HalfWidth;
    // She must be rising, with her head between Bottom - 5 + Vy and Bottom. For Bottom 200 and Vy
    // -8 that is 187 to 200; the band grows with her speed so that a fast jump does not skip it.
    if (!below || !(p.Vy < 0) || !(Bottom - 5 + p.Vy <= p.BoxTop && p.BoxTop <= Bottom)) return;
    PlaySoundCooled(g_SeBlockopen, kBlockOpenSlot, 3);
    Found() = 1;
    SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::FlashRing});
    // The argument is the centre height that puts her head level with Bottom: 224 for Bottom 200
    // and HalfHeight 24. She is placed there before the block turns solid, so it does not close
    // around her.
    p.HitCeiling(Bottom + static_cast<float>(p.HalfHeight));
    IsSolid = 1;
}

void KakusiBlock::Draw() {
    // The 40 px picture is lined up with the right edge of the hit box; with HalfWidth 20 this
    // equals DrawX - 20.
    const float sx = DrawX + HalfWidth - 40 - g_Camera.X;
    const float sy = WholePixel(DrawY) - 20 - g_Camera.Y;
    if (!OnScreenish(sx, sy)) return;
    const stRect src{280, 360, 40, 40};
    // A hidden block is still sent to the draw call, with a tint whose alpha is 0.
    const stRect dst{sx, sy, 40, 40};
    ::DrawImageRect(39, &src, &dst, 40267, Found() != 0 ? stColor(0xFFFFFFFFu) : stColor(0x00FFFFFFu));
}

// --- ItemBlock ------------------------------------------------------------------------------------

ItemBlock::ItemBlock() {
    ApplyItemBlockRow(*this);
    Damageable = 0;
}

void ItemBlock::CheckCollision() {
    if (State != kClosed) return;
    const cPlayer& p = g_Player;
    const float hw = static_cast<float>(p.HalfWidth), hh = static_cast<float>(p.HalfHeight);
    const bool spans = Right > p.PrevX - hw && p.PrevX + hw > Left;
    bool opened = false;
    if (Sign() == 1) {
        // Her head is tested one step ahead: Y 230, half height 24 and Vy -8 give 198, which opens
        // a block whose Bottom is 200. The PrevY test keeps out a heroine above the block, who
        // would pass the Bottom test as well.
        opened =
            spans && p.PrevY + hh > Top && Bottom >= p.Y - hh + p.Vy && p.Y <= p.PrevY && p.OnGround == 0;
    } else {
        opened =
            spans && Top > p.PrevY - hh && p.Y + hh + p.Vy >= Bottom && p.Y >= p.PrevY && p.OnGround == 0;
    }
    for (const cPlayerBullet* s : cCharacterManagerObj.PlayerShots) {
        if (opened) break;
        opened = s->Active && s->Kind == 0 && std::hypot(s->X - DrawX, s->Y - DrawY) <= s->Radius + 10;
    }
    if (!opened) return;
    // State changes before the contents come out, and the check at the top then keeps the block
    // from giving twice. Open itself does not test State.
    State = kOpened;
    Frame = 0;
    Open();
}

void ItemBlock::Open() {
    const float g = static_cast<float>(Sign());
    // The contents fly away from her: to the right when the block is level with her or to her
    // right, otherwise to the left.
    const float s = DrawX >= g_Player.X ? 1.0f : -1.0f;
    PlaySoundCooled(g_SeBlockopen, kBlockOpenSlot, 3);
    for (int k = 0; k < 16; ++k)
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::Twinkle,
                     .angle = RandomAngle(),
                     .alpha = 30,
                     .scale = 0.5f});
    for (int k = 0; k < 15; ++k) {
        const float x = DrawX + static_cast<float>(RandomBelow(41) - 20);
        const float y = DrawY + static_cast<float>(RandomBelow(41) - 20);
        const float speed = static_cast<float>(4 + RandomBelow(9));
        // Sparks fill the half turn on the side the contents leave by, stopping 3000 units short
        // of horizontal at both ends: 35768 to 62536 upward, 3000 to 29768 downward.
        if (g > 0) {
            SpawnEffect({.x = x,
                         .y = y,
                         .kind = EffectKind::Spark,
                         .speed = speed,
                         .angle = 35768 + RandomBelow(26769),
                         .sprite = 1,
                         .alpha = 130,
                         .alphaStep = -4,
                         .scaleStep = -0.02f});
        } else {
            SpawnEffect({.x = x,
                         .y = y,
                         .kind = EffectKind::Spark,
                         .speed = speed,
                         .angle = 3000 + RandomBelow(26769),
                         .sprite = 1,
                         .alpha = 160,
                         .alphaStep = -3,
                         .scaleStep = -0.02f});
        }
    }
    CharacterManager& cm = cCharacterManagerObj;
    const float lift = s > 0 ? 55.0f : 50.0f;
    switch (Content()) {
        case 0:
            cm.DropCoin(DrawX, DrawY - lift * g, 0, s, -7 * g);
            break;
        case 1:
            for (int k = 0; k < 10; ++k) {
                const float vx = -2.0f + 4.0f * RandomUnit();
                // RandomBelow(6) - 11 gives -11 to -6, so the ten coins rise at different speeds;
                // g flips them under reversed gravity.
                const float vy = g * static_cast<float>(RandomBelow(6) - 11);
                cm.DropCoin(DrawX, DrawY - 55 * g, 0, vx, vy);
            }
            break;
        case 2:
        case 3:
            cm.SpawnObject({.x = DrawX,
                            .y = DrawY - lift * g,
                            .type = Content() == 2 ? kLifeUpType : kOneUpType,
                            .speed = 0.5f * s,
                            .angle = -7 * g,
                            .startActive = 1.0f});
            break;
        case 10:
            // Vx is not a speed here: its whole part is the spell the medal carries.
            cm.SpawnObject({.x = DrawX,
                            .y = DrawY - 55 * g,
                            .type = kMedalType,
                            .param = Trunc(Vx),
                            .speed = 5 * s,
                            .angle = -7 * g,
                            .paramG = 600.0f,
                            .startActive = 1.0f});
            break;
        default:
            break;
    }
}

// A closed block holding a medal has its own frame, so it can be told apart before it is opened.
void ItemBlock::Draw() { DrawCentred(*this, 173, State != kClosed ? 0 : Content() == 10 ? 2 : 1, 1, 40267); }

// --- FakeBlock_Move -------------------------------------------------------------------------------

bool FakeBlockChipRect(int chip, float& x, float& y, float& w, float& h) {
    // The bound keeps the row index within the 20 table entries. On false the outputs are left as
    // they were.
    if (chip < 1 || chip >= 400) return false;
    static constexpr int kRowY[20] = {0,   40,  120, 180, 240, 300, 340, 420,  480,  540,
                                      600, 640, 720, 780, 840, 900, 940, 1020, 1080, 1140};
    static constexpr int kRowH[20] = {40, 60, 40, 40, 40, 40, 60, 40, 40, 40,
                                      40, 60, 40, 40, 40, 40, 60, 40, 40, 60};
    const int row = chip / 20;
    // Columns are 60 px apart though 40 px are used. Chip 25 is row 1, column 5: x 300, y 40,
    // height 60.
    x = static_cast<float>(60 * (chip % 20));
    y = static_cast<float>(kRowY[row]);
    w = 40;
    h = static_cast<float>(kRowH[row]);
    return true;
}

FakeBlock_Move::FakeBlock_Move() {
    ApplyFakeBlock_MoveRow(*this);
    Damageable = 0;
}

void FakeBlock_Move::Act() { RefreshHitBox(); }

void FakeBlock_Move::Draw() {
    float x = 0, y = 0, w = 0, h = 0;
    if (!FakeBlockChipRect(ChipLook(), x, y, w, h)) return;
    const float sx = static_cast<float>(Trunc(DrawX) - 30) - g_Camera.X;
    const float sy = static_cast<float>(Trunc(DrawY) - 30) - g_Camera.Y;
    if (!OnScreenish(sx, sy)) return;
    const stRect src{x, y, w, h};
    // The target is 40 px high even for the 60 px rows, so those chips are squeezed to fit.
    const stRect dst{sx, sy, 40, 40};
    ::DrawImageRect(26, &src, &dst, 40767, stColor(0xFFFFFFFFu));
}
