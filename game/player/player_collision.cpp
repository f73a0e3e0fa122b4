// The heroine's collision: contact flags and the water-exit splash, pushing out of solid objects and map
// chips, slopes, ladders, landing and head hits, falling out of the view, the scroll squeeze and the screen
// edges.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "game/bosses/boss_base.h"
#include "game/core/box_contact.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Settles where the heroine ends up each frame and what she touches. ResetContacts clears the
// contact flags, so it has to run before UpdateCollision fills them again. UpdateCollision then
// walks the boss, the objects and the map chips, and afterwards tests the view bounds. Objects and
// chips both go through CollideWithBox, which tries slopes, then landing, ceiling and sides, and
// hands the result to Land, HitCeiling or PushOutOfSide. The steps share her position and the Box
// edges; with GravitySign -1 "top" is still her head side, now the larger Y, so comparisons come
// in mirrored pairs.
constexpr int kWaterExitCooldown = 27;     // "SE/water02.wav"
constexpr int kLongFallBalloonType = 208;  // ShortMessageObj
constexpr int kLongFallBalloonText = 103;
constexpr int kSqueezeFrames = 140;
constexpr int kStompSoundCooldown = 20;  // "SE/stump.wav"
constexpr int kStompElement = 11;        // the element a stomp or a touch leaves on what it hit

// Her contact with one box, as she is now: the heroine's rules of the shared contact geometry.
stBoxContact Contact(const cPlayer& p, const stContactBox& box, const stContactCells& cells) {
    // Built from her members at the moment of the call, so a reading taken before she was moved is
    // stale; callers ask again after a slope catch or a hit.
    const stContactMover mover{.top = p.BoxTop,
                               .bottom = p.BoxBottom,
                               .left = p.BoxLeft,
                               .right = p.BoxRight,
                               .x = p.X,
                               .y = p.Y,
                               .prevX = p.PrevX,
                               .prevY = p.PrevY,
                               .halfWidth = static_cast<float>(p.HalfWidth),
                               .halfHeight = static_cast<float>(p.HalfHeight),
                               .vy = p.Vy,
                               .sign = g_GameState.GravitySign};
    // The lift is 4 once a slope has caught her since the last ResetContacts and 0 before, so the
    // answer for a box can depend on which boxes came earlier in the pass.
    const stContactRules rules{.angleSlopes = true,
                               .restingOverlaps = true,
                               .topSeamNeeds40 = true,
                               .ceilingByMove = true,
                               .sideTopLift = (p.SlopeUpLeft > 0 || p.SlopeUpRight > 0) ? 4.0f : 0.0f,
                               .strictSideBand = true,
                               .tieIsBothSides = true};
    return BoxContact(mover, box, cells, rules);
}

// A solid object with the same right edge just above the box's top (within her height): the top is an
// inner seam, when she comes from its left side (the object's left edge the box's) or from past its right.
bool SolidObjectOnTop(const cPlayer& p, const stContactBox& box) {
    const int sign = g_GameState.GravitySign;
    const float cxBox = (box.left + box.right) * 0.5f, cyBox = (box.top + box.bottom) * 0.5f;
    // Her full height. With normal gravity, a half height of 30 and a box top at 400, an object
    // whose bottom lies between 340 and 400 counts.
    const float reach = 2 * static_cast<float>(p.HalfHeight);
    for (const auto& other : cCharacterManagerObj.Objects) {
        const cEnemyObjectBase& o = *other;
        // Edges are compared exactly: a difference of a fraction of a pixel means no seam.
        if (!o.IsActive || !o.IsSolid || o.Right != box.right) continue;
        // The box carries no identity, so an object that is itself the box is recognised by its
        // equal centre and skipped.
        if ((o.Left + o.Right) * 0.5f == cxBox && (o.Top + o.Bottom) * 0.5f == cyBox) continue;
        const bool near = sign == -1 ? (o.Bottom >= box.top && o.Bottom <= box.top + reach)
                                     : (o.Bottom <= box.top && o.Bottom >= box.top - reach);
        if (!near) continue;
        // From the left the object must also share the box's left edge. If her previous centre was
        // between the two edges, neither case holds and she may land on the top.
        if ((p.PrevX < box.left && o.Left == box.left) || p.PrevX > box.right) return true;
    }
    return false;
}

// A solid object of the same height right of the box: its right side is an inner seam.
bool SolidObjectBeside(const stContactBox& box) {
    for (size_t i = 0; i < cCharacterManagerObj.Objects.size(); ++i) {
        const cEnemyObjectBase& o = *cCharacterManagerObj.Objects[i];
        // Right neighbour of exactly the same height, edge to edge. PushOutOfSide uses this to
        // leave her alone at a side she could not really reach from.
        if (o.IsSolid && o.Left == box.right && o.Top == box.top && o.Bottom == box.bottom) return true;
    }
    return false;
}

}  // namespace

// InWater is tested here before it is cleared further down. Clearing it first would make any frame
// in the water look like leaving it.
void cPlayer::ResetContacts() {
    if (!InWater && WaterFrames > 0) {
        // Out of the water since last frame: droplets fanned around the surface's upward direction, tilted by
        // her horizontal speed, one splash, the sound and the music's first layer.
        const int64_t tilt = Trunc(static_cast<double>(Vx) * 1000.0);
        // Angles run 65536 to the turn and Y grows downward, so the surface angle less 16384
        // points out of the water. The fan is 6000 wide around that: surface 0 and Vx 3 give a
        // tilt of 3000 and a range of -16384 to -10384, from straight up toward the right.
        const int64_t lo = WaterSurfaceAngle - 19384 + tilt;
        const int64_t hi = WaterSurfaceAngle - 13384 + tilt;
        for (int i = 0; i < 7; ++i) {
            const float x = PrevX + RandomWhole(0, 60) - 30;
            const float y = Y + RandomWhole(0, 10) - 5;
            const float speed = static_cast<float>(5 + GetRandomInt(0, 7));
            const int angle = static_cast<int>(lo + GetRandomInt(0, static_cast<int>(hi - lo)));
            SpawnEffect(
                {.x = x, .y = y, .kind = EffectKind::Droplet, .speed = speed, .angle = angle, .sprite = 90});
        }
        // The splash exists for the four right-angled surfaces; at another angle she gets droplets
        // and sound without it.
        switch (WaterSurfaceAngle) {
            case 0:
                SpawnEffect(
                    {.x = PrevX, .y = Y + 35, .kind = EffectKind::Splash, .speed = 140.0f, .alpha = 0});
                break;
            case 0x8000:
                SpawnEffect({.x = PrevX,
                             .y = Y - 35,
                             .kind = EffectKind::Splash,
                             .speed = 140.0f,
                             .angle = 0x8000,
                             .alpha = 0});
                break;
            case 0x4000:
                SpawnEffect({.x = PrevX - 20,
                             .y = Y,
                             .kind = EffectKind::Splash,
                             .speed = 140.0f,
                             .angle = 0x4000,
                             .alpha = 0});
                break;
            case 0xC000:
                SpawnEffect({.x = PrevX,
                             .y = Y,
                             .kind = EffectKind::Splash,
                             .speed = 140.0f,
                             .angle = 0xC000,
                             .alpha = 0});
                break;
            default:
                break;
        }
        // Together with the test at the top this makes the exit fire once, not on each frame out
        // of the water.
        WaterFrames = 0;
        PlaySeWithCooldown(kWaterExitCooldown);
        if (!g_BgmPlayer.Layers.empty()) {
            g_BgmPlayer.CrossFade(0.005f, 0, 0);
            g_BgmPlayer.RequestedLayer = 0;
            g_BgmPlayer.ActiveLayer = 0;
        }
    }
    Friction = NormalFriction;
    // OnLadder is left out on purpose of the list's meaning: it lasts across frames until
    // CollideWithObjects finds no ladder under her, or a ball landing ends it.
    OnGround = OnIce = OnConveyor = SideContact = PushedLeft = PushedRight = Embedded = InWater = 0;
    SlopeUpLeft = SlopeUpRight = 0;
    SlopeStep = 0;
    ReturnDistance = 9999.0f;
}

void cPlayer::UpdateCollision() {
    if (Returning) return;  // she flies through everything
    // Both pushes fade by 0.4 a frame, and a rest within 0.4 becomes exactly 0 so it cannot swing
    // back and forth around zero: 1.0, 0.6, 0.2, 0.
    for (float* push : {&PushVx, &PushVy}) {
        if (*push > 0.4f) {
            *push -= 0.4f;
        } else if (*push < -0.4f) {
            *push += 0.4f;
        } else {
            *push = 0;
        }
    }
    // Runs before the view tests, so the screen edges have the last word on X unless a wall has
    // pushed her.
    CollideWithObjects();

    const float cx = g_Camera.X, cy = g_Camera.Y;
    if (g_GameState.SubState == eGameSubState::Play) {
        const bool easy = g_GlobalSave.EnjoyMode == 1;
        if (g_GameState.GravitySign == -1) {
            // The sides use her box, 100 px beyond the 1280 px wide view, while the height uses
            // last frame's PrevY. With reversed gravity she falls out at the top, so that is the
            // edge tested here.
            if (BoxLeft <= cx - 100 || BoxRight >= cx + 1380 || PrevY <= cy - 100) {
                if (easy) {
                    Returning = 1;
                    TakeHit(5);
                } else {
                    // TakeHit returns at once while either timer runs, so both are cleared or an
                    // invincible heroine would survive the fall.
                    StarInvincibleTime = DamageInvincibleTime = 0;
                    TakeHit(1000);
                }
            }
        } else {
            if (BoxLeft <= cx - 100 || BoxRight >= cx + 1380 || PrevY >= cy + 820) {
                // In the easy mode a fall while invincible flies her back without a hit (the hit is refused).
                if (easy) {
                    Returning = 1;
                    TakeHit(1000);
                } else {
                    StarInvincibleTime = DamageInvincibleTime = 0;
                    TakeHit(1000);
                }
            }
            // A downward auto-scroll that leaves her above the view squeezes her out.
            const int mode = static_cast<int>(g_Camera.Mode);
            // Downward means a positive sine, as Y grows downward. When the scroll is not going
            // down the counter is neither raised nor cleared.
            if ((mode == 1 || mode == 2) &&
                g_AutoScroll.Speed * 0.5f * GetSin(g_AutoScroll.Angle & 0xFFFF) > 0) {
                if (PrevY < g_GameState.ViewTop - 40) {
                    // Equality fires on the 140th counted frame and not again: the count runs on
                    // past it until she is back within 40 px of the view's top, which sets it to
                    // 0.
                    if (++ScrollSqueezeFrames == kSqueezeFrames) TakeHit(1000);
                } else {
                    ScrollSqueezeFrames = 0;
                }
            }
        }
    }

    // With a wall contact the edge stays out of it, as moving her back into the view could put her
    // inside the wall that pushed her.
    if (!SideContact) {
        // She is set 4 px inside the edge, so the test does not hold again next frame: camera at 0
        // and half width 20 give X = 24. Just the outward speed is cancelled, leaving her free to
        // walk away from the edge.
        if (BoxLeft <= cx) {
            X = cx + static_cast<float>(HalfWidth) + 4;
            if (Vx < 0) Vx = 0;
        }
        if (BoxRight >= cx + 1280) {
            X = cx + 1280 - static_cast<float>(HalfWidth) - 4;
            if (Vx > 0) Vx = 0;
        }
    }
    // X may have changed here or in a side push, neither of which touches the Box edges.
    RefreshHitBox();
}

// A harmful touch is noted in hit and damage and applied at the end. TakeHit puts her back at her
// previous position, and applying it in mid-pass would let later boxes push her off again.
void cPlayer::CollideWithObjects() {
    const int sign = g_GameState.GravitySign;
    CharacterManager& cm = cCharacterManagerObj;
    bool ladderTouched = false;
    // The first harmful touch of the pass: one hit after the map, with the damage d.
    bool hit = false;
    int damage = 0;
    if (g_Boss && g_Boss->IsActive && g_Boss->BossState == static_cast<int>(eBossState::Battle)) {
        TouchBoss(*g_Boss, hit, damage);
    }
    // Walked by index with the size read again: a stomp's defeat may append its drops during the pass.
    for (size_t i = 0; i < cm.Objects.size(); ++i) {
        cEnemyObjectBase& o = *cm.Objects[i];
        // A respawning object is left out until its Frame reaches 1.
        if (!o.IsActive || (o.Respawns && o.Frame < 1)) continue;
        if (o.IsSolid || o.IsPlatformBlock) {
            // Land reads this member to decide whether to store the safe point, so it has to be
            // set before the box is handled.
            OnSafeGround = o.SafeGround;
            CollideWithBox(o.Top, o.Bottom, o.Left, o.Right, o.IsSolid, o.IsPlatformBlock, o.SlopeA, o.SlopeB,
                           o.GridCol, o.GridRow, o.Slippery, o.HurtsPlayer, o.Vy);
        }
        if (o.IsLadder) {
            const bool horizontal = BoxLeft <= o.Right && BoxRight >= o.Left;
            // The vertical overlap is mirrored, since Top and Bottom swap their order in Y when
            // gravity is reversed.
            const bool vertical = sign == -1 ? (BoxTop >= o.Bottom && BoxBottom <= o.Top)
                                             : (BoxTop <= o.Bottom && BoxBottom >= o.Top);
            if (horizontal && vertical) {
                ladderTouched = true;
                // Touching is not enough to grab: up or down must be held and no action lock
                // running. Once on, she stays on by touch alone.
                if ((ButtonHeld(eKeySlot::Up) || ButtonHeld(eKeySlot::Down)) && ActionLockTime < 1) {
                    OnLadder = 1;
                    for (int slot = 0; slot < 2; ++slot) {
                        if (EquippedMagic[slot] == MagicKind::AirBound && MagicCooldown[slot] > 0)
                            MagicCooldown[slot] = 0;
                    }
                }
            }
        }
        // Comes before the touch test so that landing on a harmful object does not also hurt her.
        // Under the star StompObject refuses, and TouchObject is asked even about harmless objects
        // because she rams them.
        const bool stomped = StompObject(o);
        if ((o.HurtsPlayer && !stomped) || StarInvincibleTime > 0) {
            // The first accepted touch ends the walk, so objects further down the list are not
            // handled this frame; the map still is.
            if (TouchObject(o, hit, damage)) break;
        }
    }
    if (OnLadder && !ladderTouched) {
        OnLadder = 0;
        // Poses come in pairs, the even one facing right and the odd one left, which is why
        // Facing() is simply added.
        ActionState = (SelectedSpell() == MagicKind::Minimum ? 88 : 6) + Facing();
    }

    // The map: landing on a chip always records the safe point. Platform chips take part as well as the
    // solid ones on an edge (the edge pass sets Collides only for solid chips).
    OnSafeGround = 1;
    for (size_t i = 0; i < cm.MapHitObjects.size(); ++i) {
        const cMapHitObjectBase& c = *cm.MapHitObjects[i];
        if (!(c.Collides || c.IsPlatform)) continue;
        // A chip that is neither solid nor a platform still takes part if it has a slope on either
        // side.
        if (!(c.IsSolid || c.IsPlatform || c.SlopeAngleA > 0 || c.SlopeAngleB > 0)) continue;
        CollideWithBox(c.Top, c.Bottom, c.Left, c.Right, c.IsSolid, c.IsPlatform, c.SlopeAngleA,
                       c.SlopeAngleB, c.Column, c.Row, 0, 0, 0);
        // Slope catches and side pushes move X and Y without updating all the edges, and the next
        // chip must be tested against her new place.
        RefreshHitBox();
    }
    OnSafeGround = 0;
    // d x 20, kept inside the int range (a contact damage near the int limit would overflow).
    if (hit) TakeHit(static_cast<int>(std::clamp<int64_t>(int64_t{damage} * 20, INT32_MIN, INT32_MAX)));
}

void cPlayer::StompSparks(int count) {
    const int sign = g_GameState.GravitySign;
    // One random start, then each spark is turned on by at least 5500, about 30 degrees, so they
    // spread around her instead of bunching.
    int angle = RandomAngle();
    for (int i = 0; i < count; ++i) {
        const float speed = GetRandomFloat(4, 9);
        SpawnEffect({.x = PrevX,
                     .y = PrevY + static_cast<float>(sign) * 30,
                     .kind = EffectKind::Spark,
                     .speed = speed,
                     .angle = angle,
                     .sprite = 1,
                     .alpha = 120,
                     .alphaStep = -3,
                     .scale = 0.5f,
                     .life = 30});
        angle += 5500 + RandomBelow(4501);
    }
}

void cPlayer::RechargeAirBound(bool bothSlots) {
    // A slot holding another spell keeps its cooldown running.
    if (EquippedMagic[0] == MagicKind::AirBound) MagicCooldown[0] = 0;
    if (bothSlots && EquippedMagic[1] == MagicKind::AirBound) MagicCooldown[1] = 1;
}

// Reports a touch through hit and damage and leaves TakeHit to the caller. The touch and the stomp
// are tested separately, so both can happen in one frame.
void cPlayer::TouchBoss(cBossBase& boss, bool& hit, int& damage) {
    const int sign = g_GameState.GravitySign;
    const float reach = static_cast<float>(HitRadius) + boss.Radius;
    // Two circles around the draw position and her centre, touching counted as a hit.
    if (reach >= std::hypot(X - boss.DrawX, Y - boss.DrawY) && DamageInvincibleTime <= 0 &&
        boss.HurtsPlayer && boss.Hp > 0) {
        boss.HitElement = kStompElement;
        hit = true;
        damage = Trunc(boss.ContactDamage);
        // Ramming under the star costs the boss half her AttackPower, 10 for a power of 20. The
        // hit noted above stays set, but TakeHit refuses it while the star lasts.
        if (StarInvincibleTime > 0) {
            boss.ReceiveDamage(AttackPower * 0.1f * 5, 20.0f);
            if (boss.Invincible <= 0) boss.Invincible = 10;
        }
    }
    // A stomp: her feet came down onto its top this frame.
    const float feet = PrevY + static_cast<float>(sign) * static_cast<float>(HalfHeight - 20);
    const float t = boss.Top;
    const bool across = BoxRight > boss.DrawX - boss.HalfWidth && boss.DrawX + boss.HalfWidth > BoxLeft;
    const bool onto = (t >= feet && BoxBottom > t) || (feet >= t && t > BoxBottom);
    // A recent hit blocks stomping until its invincibility has run down to 70.
    if (!boss.IsRideable || boss.Hp <= 0 || StarInvincibleTime > 0 || !across || !onto ||
        DamageInvincibleTime > 70) {
        return;
    }
    RechargeAirBound(true);
    JumpFrame = 0;
    FallFrames = 0;
    // Take-off is against gravity, and Y moves by the same JumpSpeed at once, so she leaves the
    // top in the frame of the stomp.
    Vy = -(static_cast<float>(sign) * JumpSpeed);
    // Added to, not set anew as StompObject does, so successive bounces on the boss build up.
    JumpFrameMax += 2;
    Y -= static_cast<float>(sign) * JumpSpeed;
    StompSparks(9);
    if (ButtonHeld(eKeySlot::Jump)) Jumping = 1;
    PlaySeWithCooldown(kStompSoundCooldown);
    // While small she still bounces but neither damages nor freezes it.
    if (!SmallSize) {
        if (boss.Stompable) boss.ReceiveDamage(AttackPower * 0.1f * 2, 2.0f);
        boss.Frozen = 1;
    }
    RechargeAirBound(false);
}

// True means she bounced, and the caller then drops this object's touch damage for the frame.
bool cPlayer::StompObject(cEnemyObjectBase& o) {
    const int sign = g_GameState.GravitySign;
    if (!o.IsRideable || o.Hp <= 0 || StarInvincibleTime > 0 || DamageInvincibleTime > 70) return false;
    if (!(BoxRight > o.DrawX - o.HalfWidth && o.DrawX + o.HalfWidth > BoxLeft)) return false;
    const float t = o.Top;
    const float half = static_cast<float>(HalfHeight);
    // The same 20 px allowance as for the boss, chosen by gravity; the reversed case lets her feet
    // stop up to 2 px short of the top.
    const bool onto = sign == -1 ? (PrevY - half + 20 >= t && t > BoxBottom - 2)
                                 : (t >= PrevY + half - 20 && BoxBottom > t);
    if (!onto) return false;
    RechargeAirBound(true);
    // The bounce carries the fall: a longer fall gives a faster take-off and a longer held lift.
    JumpFrame = 0;
    // The first 31 fall frames add nothing: a fall of 51 frames gives JumpFrameBase + 20.
    JumpFrameMax = std::max(0, FallFrames - 31) + JumpFrameBase;
    // Whole-number division, capped at 20: 51 frames add 4 to the speed, 220 or more add 20.
    // FallFrames feeds both lines, so it is cleared after them.
    Vy = -(static_cast<float>(std::min(20, FallFrames / 11)) + JumpSpeed) * static_cast<float>(sign);
    FallFrames = 0;
    Y -= static_cast<float>(sign) * JumpSpeed;
    if (ButtonHeld(eKeySlot::Jump)) Jumping = 1;
    PlaySeWithCooldown(kStompSoundCooldown);
    if (SmallSize) {
        StompSparks(4);
    } else {
        if (o.Stompable) {
            o.TakeDamage(AttackPower * 0.1f * 2);
            o.HitElement = kStompElement;
            // Counts defeats by stomping since she last landed; Land sets it back to 0.
            if (o.Hp <= 0) ++StompCount;
            StompSparks(9);
            SpawnEffect(
                {.x = PrevX, .y = PrevY + static_cast<float>(sign) * 30, .kind = EffectKind::StompRing});
        } else {
            StompSparks(4);
        }
        // Frozen even when the object cannot be damaged by a stomp.
        o.Frozen = 1;
    }
    RechargeAirBound(false);
    return true;
}

// True ends the caller's walk. Damage is handed back, not applied, and under the star the object
// is struck here.
bool cPlayer::TouchObject(cEnemyObjectBase& o, bool& hit, int& damage) {
    // Only near the view: 20 px beside it, none above or below (an object wider than the view always).
    const float left = g_Camera.X, top = g_Camera.Y;
    const bool near = o.DrawX + o.HalfWidth >= left - 20 &&
                      (o.DrawX - o.HalfWidth <= g_GameState.ViewRight + 20 || o.HalfWidth > 640) &&
                      o.DrawY + o.HalfHeight >= top && o.DrawY - o.HalfHeight <= g_GameState.ViewBottom;
    if (!near || !TouchesShape(o)) return false;
    // The 10 frames of invincibility set here keep a lasting contact from striking it each frame.
    // A strike is worth 0.8 of her AttackPower.
    if (StarInvincibleTime > 0 && o.Hp > 0 && o.Damageable && o.Invincible <= 0) {
        g_GameState.HitStopFrames = 2;
        g_Camera.StartShake(12, 6);
        o.TakeDamage(AttackPower * 0.1f * 8);
        o.Invincible = 10;
    }
    // Hp is read after the star's strike, so an object just defeated by it no longer counts as a
    // touch.
    if (DamageInvincibleTime > 0 || o.Hp <= 0) return false;
    damage = Trunc(o.ContactDamage);
    if (hit) return false;  // the boss's touch came first: its damage is replaced, the pass goes on
    hit = true;
    return true;
}

// The shapes are tried in a fixed order, box, segment, rotated box, circle, and the first flag set
// decides alone.
bool cPlayer::TouchesShape(cEnemyObjectBase& o) {
    const float px = X, py = Y;
    const float r = static_cast<float>(HitRadius);
    // Her centre must be strictly inside; her radius plays no part for this shape.
    if (o.BoxHit) {
        if (!(o.Left < px && px < o.Right)) return false;
        return g_GameState.GravitySign == -1 ? (o.Bottom < py && py < o.Top) : (o.Top < py && py < o.Bottom);
    }
    if (o.ContactFlagA) {
        // A segment from its draw position to (AuxX, AuxY); beyond either end the end counts.
        const float ax = o.DrawX, ay = o.DrawY, bx = o.AuxX, by = o.AuxY;
        const float dx = bx - ax, dy = by - ay;
        const float lengthSquared = dx * dx + dy * dy;
        // Share of the way along the segment nearest to her. A segment of no length gives 0
        // instead of dividing by zero. From (0,0) to (100,0) with her at (130,40), u is 1.3,
        // clamped to 1, and the distance is 50.
        float u = lengthSquared > 0 ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0;
        u = std::clamp(u, 0.0f, 1.0f);
        return std::hypot(px - (ax + u * dx), py - (ay + u * dy)) <= r + o.Radius;
    }
    if (o.RotatedBoxHit)
        return RotatedBoxGap(px, py, o.DrawX, o.DrawY, o.Angle16, o.HalfWidth, o.HalfHeight) <= r;
    return o.GetDistanceToPlayer(true) <= r + o.Radius;
}

// Handles one box with at most one of landing, ceiling or side push. The order matters: a slope
// catch or a hit moves her, so the contact is read again after either.
void cPlayer::CollideWithBox(float top, float bottom, float left, float right, uint8_t solid,
                             uint8_t platform, int slopeUpRight, int slopeUpLeft, int column, int row,
                             uint8_t icy, uint8_t hurts, float boxVy) {
    // Neither touching nor overlapping without meeting her sideways: most boxes of a pass end here.
    if (right < BoxLeft || BoxRight < left) return;
    const int sign = g_GameState.GravitySign;
    const stContactBox box{.top = top,
                           .bottom = bottom,
                           .left = left,
                           .right = right,
                           .solid = solid != 0,
                           .platform = platform != 0,
                           .slopeUpRight = slopeUpRight,
                           .slopeUpLeft = slopeUpLeft,
                           .vy = boxVy};
    const stBoxContact first = Contact(*this, box, {});
    // Slopes go first, without neighbouring cells, because they set the height at which the other
    // tests must see her.
    const bool onSlope = first.slopes && first.touches;
    if (onSlope) CatchOnSlopes(box, first, icy);
    // Catching a slope may have moved her; otherwise the first reading still holds.
    if (!(onSlope ? Contact(*this, box, {}) : first).overlaps) return;
    const stContactCells cells = ContactCellsAround(column, row, sign, right - left);
    stBoxContact c = Contact(*this, box, cells);
    // Her previous centre was already inside: the box moved into her.
    if (solid && c.flat && c.prevInside) Embedded = 1;
    if (hurts) {
        TouchHazard(box);
        c = Contact(*this, box, cells);  // a hit puts her back where she was
    }
    // A top covered by another solid object is no floor. She does not land there, and the ceiling
    // and side tests still get their turn.
    if (c.landsOnTop && !SolidObjectOnTop(*this, box)) {
        Y = c.landY;
        if (icy) OnIce = 1;
        // Y must already hold the landing height: Land derives her box and the safe point from it.
        Land();
        return;
    }
    if (c.hitsCeiling) {
        HitCeiling(c.ceilingY);
        return;
    }
    // Embedded holds until the next ResetContacts, so once a box has moved into her, later boxes
    // of the pass do not push her sideways either.
    if (c.meetsSide && !Embedded) PushOutOfSide(box, c);
}

void cPlayer::CatchOnSlopes(const stContactBox& box, const stBoxContact& first, uint8_t icy) {
    // Ground rising to the right: the surface under her right (leading uphill) edge.
    if (box.slopeUpRight > 0 && Vy >= -5) CatchOnSlope(box.slopeUpRight, first.upRight, false, icy);
    // Rising to the left (read again: catching the first slope may have moved and landed her).
    if (box.slopeUpLeft > 0 && Vy >= -5) {
        CatchOnSlope(box.slopeUpLeft, Contact(*this, box, {}).upLeft, true, icy);
    }
}

void cPlayer::CatchOnSlope(int slope, const stSlopeContact& s, bool upLeft, uint8_t icy) {
    // Stored before the catch is decided, so a slope that does not hold her leaves its rise here
    // too.
    SlopeStep = s.rise;
    if (!s.catches) return;
    (upLeft ? SlopeUpLeft : SlopeUpRight) = slope;
    Y = s.y;
    // Has to come before Land, which reverses or clears the Vy used here. On a 30 slope rising to
    // the left, Vy 10 adds 6 to Vx; at 45 it adds 9.
    if (Vy >= 3 && IsBallSpell(SelectedSpell())) {
        // The ball is deflected down the slope.
        MoveLockTime = 13;
        if (slope == 30) {
            if (upLeft) {
                Vx += Vy * 0.6f;
            } else {
                Vx -= Vy * 0.6f;
            }
        } else if (slope == 45) {
            if (upLeft) {
                Vx += Vy * 0.9f;
            } else {
                Vx -= Vy * 0.9f;
            }
        } else {
            // Other slopes are read as angles of 65536 to the turn: 0x1000 leaves 0x1000, a sine
            // of about 0.38.
            Vx += GetSin((0x2000 - slope) & 0xFFFF) * Vy;
        }
    }
    // Skipped when she already stands, so following a slope does not replay the landing effects.
    if (!OnGround) Land();
    if (icy) OnIce = 1;
    OnGround = 1;
}

void cPlayer::TouchHazard(const stContactBox& box) {
    const int sign = g_GameState.GravitySign;
    const float halfWidth = static_cast<float>(HalfWidth);
    // Uses last frame's column: she must have been above or below the hazard already, so walking
    // against its side does not hurt.
    const bool inColumn = box.right > PrevX - halfWidth && box.left < PrevX + halfWidth;
    const bool vertical = sign == -1 ? (BoxTop >= box.bottom && box.top >= BoxBottom)
                                     : (box.bottom >= BoxTop && BoxBottom >= box.top);
    if (inColumn && vertical) TakeHit(g_GameState.HazardLevel * 20);
}

// SideContact also switches off the screen-edge correction in UpdateCollision.
void cPlayer::PushOutOfSide(const stContactBox& box, const stBoxContact& c) {
    SideContact = 1;
    const bool ball = IsBallSpell(SelectedSpell());
    const float halfWidth = static_cast<float>(HalfWidth);
    // Speed changes just when she is heading into the wall; a ball comes back with nine tenths of
    // it, 10 becoming -9.
    if (c.wallOnRight) {
        PushedLeft = 1;
        X = box.left - halfWidth;
        if (Vx >= 0) Vx = ball ? Vx * -0.9f : 0;
    }
    // When both sides are reported, this assignment of X comes last and wins.
    if (c.wallOnLeft && !SolidObjectBeside(box)) {
        PushedRight = 1;
        X = box.right + halfWidth;
        if (Vx <= 0) Vx = ball ? Vx * -0.9f : 0;
    }
}

void cPlayer::Land() {
    const int sign = g_GameState.GravitySign;
    const float half = static_cast<float>(HalfHeight);
    // The callers changed Y alone, so the vertical edges are brought in line here before the next
    // box is tested.
    BoxTop = sign == -1 ? Y + half : Y - half;
    BoxBottom = sign == -1 ? Y - half : Y + half;
    // Gravity is stored with the position, as the point is a foothold for that direction alone.
    if (OnSafeGround) {
        SafeX = X;
        SafeY = Y;
        SafeGravity = sign;
    }
    if (!OnWaterSurface) {
        int& pose = ActionState;
        // Airborne poses facing right become 0 and those facing left 1. Other poses, such as an
        // attack, go on undisturbed.
        const bool right = pose == 8 || pose == 6 || pose == 52 || pose == 54;
        const bool left = pose == 9 || pose == 7 || pose == 53 || pose == 55;
        if (right || left) {
            pose = right ? 0 : 1;
            // Vy still holds the falling speed, since it is cleared further down; a drop slower
            // than 3 changes the pose without puff or sound.
            if (Vy >= 3) {
                SpawnEffect(
                    {.x = PrevX + 5, .y = PrevY + 30, .kind = EffectKind::LandingPuff, .speed = 5.0f});
                SpawnEffect({.x = PrevX - 5,
                             .y = PrevY + 30,
                             .kind = EffectKind::LandingPuff,
                             .speed = 5.0f,
                             .angle = 0x8000});
                PlayNamedSound(g_SeChakuti);
            }
        } else if (pose == 90 || pose == 88) {
            pose = 80;
        } else if (pose == 91 || pose == 89) {
            pose = 81;
        }
    }
    if (IsBallSpell(SelectedSpell()) && g_GameState.SubState == eGameSubState::Play) {
        // A ball bounces back with nine tenths of its speed until it lands at 2 or less.
        if ((sign != -1 && Vy > 2) || (sign == -1 && Vy < -2)) {
            PlayNamedSound(g_SeBall);
            BallSquash = 0.5f;
            Vy *= -0.9f;
        }
        OnGround = 1;
        JumpFrame = 0;
        OnLadder = 0;
        if (FallFrames > 100 && g_GameState.BalloonOpen == 0) {
            cCharacterManagerObj.SpawnObject({.x = PrevX,
                                              .y = PrevY,
                                              .type = kLongFallBalloonType,
                                              .param = kLongFallBalloonText,
                                              .startActive = 1.0f});
        }
        // Tests Vy after the bounce: a landing at 2.2 turns into -1.98 and comes to rest, while 10
        // turns into -9 and keeps going.
        if (Vy >= -2 && Vy <= 2) {
            Jumping = 0;
            Vy = 0;
        }
    } else {
        JumpFrame = 0;
        // Must precede the clearing of Vy, which it reads as the landing speed.
        if ((sign != -1 && Vy >= 5) || (sign == -1 && Vy <= -5)) PushVy = 0;  // a hard landing
        Jumping = 0;
        OnGround = 1;
        Vy = 0;
    }
    StompCount = 0;
    OnWaterSurface = 0;
    if (EquippedMagic[0] == MagicKind::AirBound) MagicCooldown[0] = 0;
    if (EquippedMagic[1] == MagicKind::AirBound) MagicCooldown[1] = 1;
}

void cPlayer::HitCeiling(float y) {
    const int sign = g_GameState.GravitySign;
    // Puts the jump past its maximum so that holding the button cannot press her against the
    // ceiling.
    JumpFrame = JumpFrameMax + 3;
    // Just movement toward the ceiling is stopped; a fall already under way keeps its speed.
    if (static_cast<float>(sign) * Vy < 0) Vy = 0;
    // One pixel clear of the contact height, on the side away from the ceiling.
    Y = sign == -1 ? y - 1 : y + 1;
    const float half = static_cast<float>(HalfHeight);
    BoxTop = sign == -1 ? Y + half : Y - half;
    BoxBottom = sign == -1 ? Y - half : Y + half;
}
