// The effect kinds that draw one sprite of an atlas (generic particles, damage numbers, banners, spell
// screen tints) and the emitters, which draw nothing and spawn other effects. T is Frame, P PauseFrame.
#include <cstdint>

#include "engine/math_util.h"
#include "game/effects/effect.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_parts.h"
#include "game/effects/effect_spawn.h"
#include "game/effects/effect_step_table.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"
#include "platform/kit_core.h"

namespace {

// Atlas draw at the effect's screen position, centred.
void Sprite(const cEffect& e, int set, int64_t entry, stColor colour, int rotation, float scaleX,
            float scaleY, uint16_t priority = kEffectPriority) {
    AtlasDraw(set, entry, ScreenX(e), ScreenY(e), rotation, scaleX, scaleY, colour, priority);
}

// Clear() leaves the tint fields alone, so a reused slot still holds its last colour. The kinds
// that call this do so on frame 1, before their first TintColour draw.
void Tint64(cEffect& e) { e.TintR = e.TintG = e.TintB = 64; }

// The generic particles' fade when AlphaStep is 0: with a life, `withLife` over its last 20 frames;
// without one, `withoutLife` after frame 20.
void DefaultFade(cEffect& e, int t, int withLife, int withoutLife) {
    // A given AlphaStep replaces both fades and applies on every frame, from the first one on.
    if (e.AlphaStep != 0)
        e.AddAlpha(e.AlphaStep);
    else if (e.Life > 0) {
        // Life 60 fades on frames 41 to 60, so a `withLife` of -10 takes off 200 in total. A life
        // of 20 or less fades from the first frame.
        if (int64_t{t} > int64_t{e.Life} - 20) e.AddAlpha(withLife);
    } else if (t > 20) {
        // With the default end at frame 40 this runs on frames 21 to 40: 20 steps, so -5 takes off
        // 100 and -10 takes off 200.
        e.AddAlpha(withoutLife);
    }
}

// Life 0: the kind's default lifetime; a positive life: that many frames; a negative one: never.
void LifeEnd(cEffect& e, int t, int defaultEnd) {
    // The callers run this after their draw, so the last frame is still shown: Life 40 gives 40
    // drawn frames.
    if ((e.Life == 0 && t >= defaultEnd) || (e.Life > 0 && t >= e.Life)) e.Clear();
}

// AlphaStep when given, else -5 after frame 20 whatever the life.
void StepOrLateFade(cEffect& e, int t) {
    // Unlike DefaultFade this does not look at Life. An alpha of 255 with Life 100 reaches 0 on
    // frame 71, after 51 steps of 5, and the effect then stays invisible until its life is up.
    if (e.AlphaStep != 0)
        e.AddAlpha(e.AlphaStep);
    else if (t > 20)
        e.AddAlpha(-5);
}

int Angle(const cEffect& e) { return EffectAngle(e.Angle); }

// True when the effect still is the one that started this step (a crowded pool may hand the object out
// again to one of its own spawns).
bool StillMine(const cEffect& e, int kind, int t) { return e.Kind == kind && e.Frame == t && e.Active; }

// Kind 57: the variant particle of set 85 (v = the spawn's sprite number).
void VariantParticle(cEffect& e, int t) {
    const int64_t v = Trunc64(e.Value2);
    Move(e);
    // UpdateAndDraw raises Frame before it runs the step, so the first step of an effect sees t =
    // 1. The kinds do their set-up there, and a value not set there is what the spawn or the
    // slot's previous user left.
    if (t == 1) {
        e.Alpha = 220;
        // Variants 0 and 2 spin, so they start at a random rotation; the others point along their
        // direction of motion.
        e.Rotation = (v == 0 || v == 2) ? RandomAngle() : EffectAngle(e.Angle);
        RandomTint(e, 15, 96, 0);
        // Each animated variant has its own run of entries in set 85: variant 1 uses 5 to 8 and
        // variant 2 uses 9 to 12. Variant 0 keeps the sprite it came with and stops at 4. The
        // start values here and the `most` limits below must change together.
        if (v == 1) e.Sprite = 5;
        if (v == 2) e.Sprite = 9;
    }
    // Moves on one sprite each `every` frames and holds at `most`, so a long life stays on the
    // last picture instead of running into the next variant's entries. Variant 1 goes from 5 to 8
    // on frames 8, 16 and 24.
    auto stepTo = [&](int every, int most) {
        if (t % every == 0) {
            e.Sprite = static_cast<uint16_t>(e.Sprite + 1);
            if (e.Sprite > most) e.Sprite = static_cast<uint16_t>(most);
        }
    };
    switch (v) {
        case 0:
            e.Rotation = WrapAdd(e.Rotation, -700);
            stepTo(10, 4);
            break;
        case 1:
            stepTo(8, 8);
            break;
        case 2:
            e.Rotation = WrapAdd(e.Rotation, -700);
            stepTo(10, 12);
            break;
        case 3:
            e.Sprite = 13;
            e.Scale = 1;
            // Replaces the 220 of the set-up above, so this variant starts fainter.
            if (t == 1) e.Alpha = 100;
            break;
        case 4:
            e.Sprite = 14;
            e.Scale = 1;
            e.Rotation = EffectAngle(e.Angle);
            break;
        case 5:
            e.Sprite = 15;
            // A new scale is drawn each frame, which makes the width flicker. Only the width uses
            // it: the draw below gives variant 5 a fixed height scale of 1.
            e.Scale = GetRandomFloat(0.1f, 1.0f);
            e.Rotation = EffectAngle(e.Angle);
            break;
        default:
            break;
    }
    // The fade comes before the draw: from 220 the first frame shows 214, and frame 30, the
    // default end, shows 40.
    e.AddAlpha(e.AlphaStep != 0 ? e.AlphaStep : -6);
    if (e.ScaleStep != 0)
        e.Scale += e.ScaleStep;
    else
        e.Scale -= 0.01f;
    // Keeps a shrinking particle from reaching a negative scale when its life outlasts its size.
    if (e.Scale <= 0) e.Scale = 0;
    Sprite(e, 85, e.Sprite, TintColour(e, e.Alpha), e.Rotation, e.Scale, v == 5 ? 1.0f : e.Scale);
    // A positive life is compared with > here, not >= as in LifeEnd, so Life 10 is drawn for 11
    // frames. A negative life does not end the effect.
    if ((e.Life == 0 && t >= 30) || (e.Life > 0 && t > e.Life)) e.Clear();
}

// Kind 153: the grey variant particle of sets 93 and 94.
void GreyParticle(cEffect& e, int t) {
    const int64_t v = Trunc64(e.Value2);
    Move(e);
    if (t == 1) {
        e.Alpha = 220;
        // A slight tilt of at most 1000 units, about 5.5 degrees either way.
        e.Rotation = GetRandomInt(-1000, 1000);
        const int grey = GetRandomInt(64, 106);
        e.TintR = e.TintG = e.TintB = grey;
        if (v == 1) e.Sprite = 5;
        if (v == 2) e.Sprite = 9;
    }
    // Variant 0 loops over sprites 0 to 4 at 6 frames each, and variant 1 over 0 to 3 at 5 frames
    // each. Other variants hold their sprite.
    if (v == 0) {
        if (t % 6 == 0) e.Sprite = static_cast<uint16_t>(e.Sprite + 1);
        if (e.Sprite >= 5) e.Sprite = 0;
    } else if (v == 1) {
        if (t % 5 == 0) e.Sprite = static_cast<uint16_t>(e.Sprite + 1);
        if (e.Sprite >= 4) e.Sprite = 0;
    }
    e.AddAlpha(e.AlphaStep != 0 ? e.AlphaStep : -6);
    if (e.ScaleStep != 0) e.Scale += e.ScaleStep;
    if (e.Scale <= 0) e.Scale = 0;
    Sprite(e, v == 0 ? 93 : 94, e.Sprite, TintColour(e, e.Alpha), e.Rotation, e.Scale, e.Scale);
    // Extra fade on top of the one above: Life 60 adds it from frame 51. With Life 0 the limit is
    // -10, so it runs from the start and the drawn alpha goes 214, 188, 162 when AlphaStep is 0.
    // The 64-bit difference cannot overflow for a Life near the lowest int.
    if (int64_t{t} > int64_t{e.Life} - 10) e.AddAlpha(-20);
    if ((e.Life == 0 && t >= 120) || (e.Life > 0 && t > e.Life)) e.Clear();
}

// Kind 201: the damage number, `Speed` to one decimal, digits 18 pixels apart.
void DamageNumber(cEffect& e, int t) {
    if (t == 1) {
        // Speed is the amount to show, not a motion, and a larger amount jumps higher: 10 starts
        // at -8 pixels a frame.
        e.Vy = -6 - e.Speed * 0.2f;
        e.Scale = 0.2f;
        // Value2 becomes the sideways drift per frame, drawn once so that the number keeps one
        // course.
        e.Value2 = GetRandomFloat(-1, 1);
        e.Alpha = 255;
    }
    e.Scale += 0.08f;
    if (e.Scale > 1) e.Scale = 1;
    e.Vy += 0.25f;
    // The bounce depends on the fall speed alone; no floor is tested. An amount of 10 starts at
    // -8, gains 0.25 a frame and turns on frame 56.
    if (e.Vy >= 6) e.Vy = -5;  // a bounce
    e.Y += e.Vy;
    e.X += e.Value2;
    // The amount in whole tenths: 12.5 becomes 125 and draws the digits 1, 2 and 5.
    const int64_t n = Trunc64(e.Speed * 10);
    // Angle serves as a switch between two digit sets here, since this kind does not move along
    // it.
    const int set = e.Angle == 1.0f ? 238 : 236;
    // Room for four digits, the most the tests below can store. Higher ones are dropped: 1234.5
    // becomes 12345 and draws 2345.
    int64_t digits[4];
    int count = 0;
    if (n >= 1000) digits[count++] = (n / 1000) % 10;
    if (n >= 100) digits[count++] = (n / 100) % 10;
    if (n >= 10) digits[count++] = (n / 10) % 10;
    digits[count++] = n % 10;  // a negative value gives a negative digit, which draws nothing
    float x = ScreenX(e);
    for (int i = 0; i < count; ++i, x += 18)
        AtlasDraw(set, digits[i], x, ScreenY(e), 0, e.Scale, e.Scale, Grey64(e.Alpha), 38769, false);
    // The draw came first, so frames 75 to 89 take 15 steps of 18, enough to bring 255 to 0 before
    // the last frame.
    if (t >= 75) e.AddAlpha(-18);
    if (t >= 90) e.Clear();
}

// Kinds 150-152: falling shards; 152 falls with the stage's gravity. Vy is read before the first frame
// resets it (the slot's previous value).
void FallingShard(cEffect& e, int t, float scaleY) {
    Move(e);
    // Only the droplet follows GravitySign, and it stops gaining speed once past 20 either way.
    // The other shards accelerate toward larger Y under both gravities, without a limit.
    if (e.Kind == EffectKind::Droplet) {
        if (g_GameState.GravitySign == 1 && e.Vy <= 20) e.Vy += 0.4f;
        if (g_GameState.GravitySign == -1 && e.Vy >= -20) e.Vy -= 0.4f;
    } else {
        e.Vy += 0.25f;
    }
    e.Y += e.Vy;
    if (t == 1) {
        e.Vy = 0;
        e.Alpha = 170;
        e.Sprite = static_cast<uint16_t>(GetRandomInt(0, 4));
        e.Scale = GetRandomFloat(0.15f, 0.6f);
    }
    Sprite(e, 72, e.Sprite, Grey64(e.Alpha), Angle(e), e.Scale, e.Scale * scaleY);
    // Value2 is the lifetime in frames: with 50 the fade starts on frame 40 and the effect ends on
    // frame 50. A value of 0 ends it after a single draw.
    if (static_cast<float>(t) >= e.Value2 - 10) e.AddAlpha(-10);
    if (static_cast<float>(t) >= e.Value2) e.Clear();
}

// A spinning piece that falls ever faster. The step has no time limit and does not call Clear, so
// its end has to come from outside.
void BlockPiece(cEffect& e, int t) {
    if (t == 1) {
        e.Rotation = RandomAngle();
        e.Scale = GetRandomFloat(0.3f, 1.0f);
    }
    e.Vy += 0.2f;
    e.Y += e.Vy;
    Move(e);
    e.Rotation = WrapAdd(e.Rotation, 1800);
    Sprite(e, 159, e.Sprite, Grey64(255), e.Rotation, e.Scale, e.Scale, 39767);
}

// A glow drawn 10 pixels above the effect's position for 30 frames. At 3000 units a frame it makes
// a full turn in about 22 frames.
void SpinGlow(cEffect& e, int t) {
    e.Rotation = WrapAdd(e.Rotation, -3000);
    AtlasDraw(80, 2, ScreenX(e), ScreenY(e) - 10, e.Rotation, 1, 1, Grey64(120));
    if (t >= 30) e.Clear();
}

// Shrinks from scale 0.5 to nothing, then grows until frame 30. Value1 is the phase: 0 while
// shrinking, 1 while growing.
void PulseGlow(cEffect& e, int t) {
    if (t == 1) {
        e.Alpha = 160;
        e.Scale = 0.5f;
        e.Value1 = 0;
    }
    if (e.Value1 == 0) {
        e.Scale -= 0.1f;
        if (e.Scale <= 0) e.Value1 = 1;
    }
    // This is no else branch: the frame that ends the shrinking also grows by 0.1, so a scale that
    // has just dipped below 0 is lifted again before the draw.
    if (e.Value1 == 1) e.Scale += 0.1f;
    e.AddAlpha(-2);
    e.Rotation = WrapAdd(e.Rotation, -3000);
    AtlasDraw(81, 3, ScreenX(e), ScreenY(e) - 10, e.Rotation, e.Scale, e.Scale, Grey64(e.Alpha));
    if (t >= 30) e.Clear();
}

// Kinds 26 and 56: a glint of set 75 that grows as it fades.
void GrowingGlint(cEffect& e, int t) {
    // The move comes before the new angle is drawn, so the first step still follows the spawn's
    // angle and the later ones the random one.
    Move(e);
    if (t == 1) {
        e.Angle = static_cast<float>(RandomAngle());
        e.Scale = 0.2f;
    }
    e.Scale += 0.08f;
    // Alpha is worked out from the frame number, not stepped, so the factors and the end frames
    // below belong together: the small glint ends on 240 - 14 * 15 = 30, the other on 240 - 12 *
    // 20 = 0.
    Sprite(e, 75, e.Kind == EffectKind::SmallGlint ? 1 : 0,
           Grey64(e.Kind == EffectKind::SmallGlint ? 240 - 14 * t : 240 - 12 * t), Angle(e), e.Scale,
           e.Scale);
    if (t >= (e.Kind == EffectKind::SmallGlint ? 15 : 20)) e.Clear();
}

// A mote that drifts upward in cycles of 241 frames. Each cycle draws a new colour, speed and size
// but keeps the position, so the mote goes on from where it faded out.
void RisingMote(cEffect& e, int t) {
    if (t == 1) {
        RandomTint(e, 0, 190, 60);
        // Speed is the sideways drift in this kind, from -0.2 to 0.2 pixels a frame, and Vy the
        // rise, from -1 to -1.7.
        e.Speed = 0.1f * RandomWhole(0, 4) - 0.2f;
        e.Vy = -1 - 0.1f * RandomWhole(0, 7);
        e.Scale = GetRandomFloat(0.2f, 0.6f);
    }
    // A cycle adds only about 0.24, so even the slowest mote still rises at about -0.76 when the
    // set-up draws Vy again.
    if (e.Vy < 2.5f) e.Vy += 0.001f;
    e.Y += e.Vy;
    e.X += e.Speed;
    // Rises from 11 to 130 on frame 120, then falls to 10 on frame 240, so the jump to new values
    // happens while the mote is faint.
    e.Alpha = t <= 120 ? t + 10 : 250 - t;
    if (t > 240) e.Frame = 0;  // the set-up runs again next frame
    Sprite(e, 87, 2, TintColour(e, e.Alpha), Angle(e) + 16384, e.Scale, e.Scale);
    // The position is the one thing that ends a mote: 1100 pixels below the camera's top edge, or
    // 100 pixels above the top of the world.
    if (e.Y >= g_Camera.Y + 1100 || e.Y <= -100) e.Clear();
}

// The sprite moves on at frames 7, 14 and 21, and the end at 27 comes just before a fourth change
// at 28.
void Flame(cEffect& e, int t) {
    Move(e);
    if (t == 1) e.Scale = GetRandomFloat(0.3f, 0.9f);
    if (t % 7 == 0) e.Sprite = static_cast<uint16_t>(e.Sprite + 1);
    Sprite(e, 76, e.Sprite, Grey64(255), Angle(e) + 16384, e.Scale, e.Scale);
    if (t >= 27) e.Clear();
}

void Spark(cEffect& e, int t) {
    Move(e);
    if (t == 1) {
        Tint64(e);
        e.Rotation = EffectAngle(e.Angle);
        // Sprite 100 is a request, not an entry to draw: it asks for sprite 3 in a random tint. It
        // has to be replaced here, before the first draw.
        if (e.Sprite == 100) {
            RandomTint(e, 20, 70, 0);
            e.Sprite = 3;
        }
    }
    e.Scale += e.ScaleStep;
    DefaultFade(e, t, -10, -10);
    // Sprite 5 keeps the direction it was thrown in. The others spin faster the faster they fly:
    // Speed 10 turns them by 500 units a frame.
    if (e.Sprite != 5) e.Rotation = EffectAngle(static_cast<float>(e.Rotation) + e.Speed * 50);
    Sprite(e, 78, e.Sprite, TintColour(e, e.Alpha), e.Rotation, e.Scale, e.Scale);
    LifeEnd(e, t, 40);
}

// A flash 0.4 times as high as it is wide. From 120 the alpha reaches 0 on frame 18, shortly
// before the end.
void FlatFlash(cEffect& e, int t) {
    if (t == 1) e.Alpha = 120;
    e.Scale += 0.05f;
    e.AddAlpha(-7);
    Sprite(e, 80, 1, Grey64(e.Alpha), 0, e.Scale, e.Scale * 0.4f);
    if (t >= 20) e.Clear();
}

// Rises 80 pixels over 40 frames, stands still until frame 59, then fades to 38 by the last frame.
void CheckpointMark(cEffect& e, int t) {
    if (t <= 40) {
        e.Y -= 2;
        e.Alpha = 255;
    }
    if (t >= 60) e.AddAlpha(-7);
    Sprite(e, 83, 1, Grey64(e.Alpha), 0, e.Scale, e.Scale);
    if (t >= 90) e.Clear();
}

// Alpha reaches 0 on frame 24, so the last frames up to 30 show nothing.
void GrowingPuff(cEffect& e, int t) {
    Move(e);
    if (t == 1) {
        e.Alpha = 240;
        e.Scale = 0.3f;
    }
    e.AddAlpha(-10);
    e.Scale += 0.03f;
    Sprite(e, 83, 0, Grey64(e.Alpha), 0, e.Scale, e.Scale);
    if (t >= 30) e.Clear();
}

void BurstRing(cEffect& e, int t) {
    if (t == 1) {
        e.Alpha = 140;
        e.Scale = 0.1f;
    }
    e.AddAlpha(-8);
    e.Scale += 0.08f;
    if (e.Scale < 0) e.Scale = 0;
    Sprite(e, 81, 0, Grey64(e.Alpha), Angle(e), e.Scale, e.Scale);
    if (t >= 15) e.Clear();
}

// Grows by 0.1 a frame to its limit of 1.5 on frame 14, while the fade is already running from
// frame 10.
void SmokeRing(cEffect& e, int t) {
    if (t == 1) {
        Tint64(e);
        e.Alpha = 240;
        e.Scale = 0.1f;
    }
    if (t >= 10) e.AddAlpha(-20);
    e.Scale += 0.1f;
    if (e.Scale > 1.5f) e.Scale = 1.5f;
    Sprite(e, 82, 4, TintColour(e, e.Alpha), Angle(e), e.Scale, e.Scale);
    if (t >= 20) e.Clear();
}

void Twinkle(cEffect& e, int t) {
    if (t == 1) {
        Tint64(e);
        e.Sprite = static_cast<uint16_t>(GetRandomInt(0, 3));
    }
    e.Angle += 400;  // a spin; it does not move
    // Three ways to fade: the given step; with a life, +2 over the first 20 frames and -4 over the
    // last 20; without one, +4 up to frame 9 and -4 after. The fade-out is tested first, so Life
    // 30 brightens only on frames 1 to 9.
    if (e.AlphaStep != 0) {
        e.AddAlpha(e.AlphaStep);
    } else if (e.Life > 0) {
        if (int64_t{t} >= int64_t{e.Life} - 20)
            e.AddAlpha(-4);
        else if (t <= 20)
            e.AddAlpha(2);
    } else {
        e.AddAlpha(t >= 10 ? -4 : 4);
    }
    Sprite(e, 84, e.Sprite, TintColour(e, e.Alpha), Angle(e), e.Scale, e.Scale);
    LifeEnd(e, t, 20);
}

// At 7 a frame even the brightest start of 240 is gone by frame 35, before the end at 40.
void CoinGlitter(cEffect& e, int t) {
    Move(e);
    if (t == 1) {
        e.Alpha = GetRandomInt(120, 240);
        e.Scale = GetRandomFloat(0.3f, 1.0f);
        e.Sprite = 0;
    }
    if (t % 10 == 0) e.Sprite = static_cast<uint16_t>(e.Sprite + 1);
    e.AddAlpha(-7);
    Sprite(e, 86, e.Sprite, stColor(e.Alpha, 74, 74, 24), Angle(e), e.Scale, e.Scale);
    if (t >= 40) e.Clear();
}

// Kinds 102, 106, 108 and 128: the animated swirls and blooms of sets 77, 89 and 91.
void AnimatedBloom(cEffect& e, int t) {
    Move(e);
    if (t == 1) {
        // Four kinds share this step, and their differences are picked by Kind here and below.
        // Alpha is set once and not faded, so the animation's end is also the visible end.
        e.Alpha = e.Kind == EffectKind::Swirl || e.Kind == 128 ? 200
                  : e.Kind == EffectKind::CastBloom            ? 255
                                                               : 120;
        // The slow bloom keeps the scale from its spawn. For CastBloom, Value2 is the scale, and 0
        // stands for 1.
        if (e.Kind != EffectKind::CastBloomSlow)
            e.Scale = e.Kind == EffectKind::CastBloom && e.Value2 != 0 ? e.Value2 : 1.0f;
        e.Sprite = e.Kind == EffectKind::Swirl || e.Kind == 128 ? 1 : 0;
    }
    const int every = e.Kind == EffectKind::CastBloomSlow ? 6 : e.Kind == 128 ? 8 : 4;
    if (t >= 3 && t % every == 0) e.Sprite = static_cast<uint16_t>(e.Sprite + 1);
    if (e.Kind == 128 && e.Sprite >= 4) e.Sprite = 0;
    const int set = e.Kind == EffectKind::Swirl ? 77 : e.Kind == 128 ? 91 : 89;
    Sprite(e, set, e.Sprite, e.Kind == EffectKind::Swirl ? stColor(e.Alpha, 104, 104, 168) : Grey64(e.Alpha),
           Angle(e), e.Scale, e.Scale);
    if (t >= (e.Kind == EffectKind::CastBloomSlow ? 24 : 16)) e.Clear();
}

// Kinds 105 and 107: a streak that stretches as it flies.
void StretchingStreak(cEffect& e, int t) {
    Move(e);
    // Adding her velocity makes the streak keep pace with the heroine on top of its own motion.
    if (e.Kind == EffectKind::HeroineStreak) {
        e.X += g_Player.Vx;
        e.Y += g_Player.Vy;
    }
    if (t == 1) {
        e.Alpha = e.Kind == EffectKind::HeroineStreak ? GetRandomInt(80, 200) : GetRandomInt(80, 150);
        e.Sprite = 1;
    }
    // Only the length grows. Dividing by 6.0 keeps the fraction, so it grows each frame instead of
    // each sixth: at frame 12 the factor is 3 for the heroine's streak and 4 for the other.
    Sprite(e, 87, 1, stColor(e.Alpha, 45, 45, 90), Angle(e) + 16384, e.Scale,
           e.Scale * static_cast<float>((e.Kind == EffectKind::HeroineStreak ? 1 : 2) + t / 6.0));
    if (t > 20) e.AddAlpha(-5);
    if (e.Kind == EffectKind::HeroineStreak) {
        if (t >= 40) e.Clear();
    } else {
        LifeEnd(e, t, 40);
    }
}

// The upright counterpart of FlatFlash: the width is 0.4 times the height, and alpha is down to 15
// when it ends.
void TallFlash(cEffect& e, int t) {
    if (t == 1) {
        e.Scale = 0.6f;
        e.Alpha = 120;
    }
    e.Scale += 0.05f;
    e.AddAlpha(-7);
    Sprite(e, 80, 1, Grey64(e.Alpha), 0, e.Scale * 0.4f, e.Scale);
    if (t >= 15) e.Clear();
}

void HurtTint(cEffect& e, int t) {
    // Read again each frame, so a change of her health during the effect switches the curve. Above
    // 1 the alpha climbs from 10 to 50 and is gone after frame 16; otherwise it climbs from 100 to
    // 180 and reaches 0 on frame 40.
    const bool healthy = g_Player.Hp > 1;
    if (t == 1) {
        e.Alpha = healthy ? 10 : 100;
        e.Sprite = static_cast<uint16_t>(Trunc64(e.Value2));
    }
    // X and Y are used as screen pixels here, without the camera, so the tint stays put while the
    // view scrolls.
    AtlasDraw(88, e.Sprite, e.X, e.Y, 0, 4, 4, Grey64(e.Alpha), kEffectPriority, false);
    e.AddAlpha(t <= (healthy ? 10 : 20) ? 4 : -9);
    if (t >= 40) e.Clear();
}

void CrumbleCloud(cEffect& e, int t) {
    Move(e);
    if (t == 1) {
        e.Scale = 1.5f;
        e.Alpha = 255;
        e.Rotation = RandomAngle();
    }
    if (t >= 3 && t % 5 == 0) e.Sprite = static_cast<uint16_t>(e.Sprite + 1);
    Sprite(e, 68, e.Sprite, Grey64(e.Alpha), e.Rotation, e.Scale, e.Scale);
    if (t % 5 == 0) {
        const float x = e.X + RandomWhole(-30, 30);
        const float y = e.Y + RandomWhole(-30, 30);
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::Smoke});
        // The smoke may have been given this very slot. Going on would then change or clear the
        // new effect, so the step has to stop here. The other emitters test for the same reason.
        if (!StillMine(e, EffectKind::CrumbleCloud, t)) return;
    }
    if (t >= 20) e.Clear();
}

// Kinds 122 and 127: a fragment of set 87 or 90 (sprite = which), scaled by its step.
void FlyingFragment(cEffect& e, int t) {
    Move(e);
    e.Scale += e.ScaleStep;
    StepOrLateFade(e, t);
    if (e.Kind == 122)
        Sprite(e, 87, e.Sprite, Grey64(e.Alpha), Angle(e) + 16384, e.Scale, e.Scale);
    else
        Sprite(e, 90, e.Sprite, stColor(e.Alpha, 128, 128, 128), Angle(e), e.Scale, e.Scale);
    LifeEnd(e, t, 40);
}

void GlowRing(cEffect& e, int t) {
    Move(e);
    e.Scale += e.ScaleStep;
    DefaultFade(e, t, -10, -5);
    Sprite(e, 81, e.Sprite, Grey64(e.Alpha), Angle(e), e.Scale, e.Scale);
    LifeEnd(e, t, 40);
}

// Kind 124: a ring of set 81 drawn at the heroine, scaled by its step.
void HeroineGlowRing(cEffect& e, int t) {
    // Drawn at the heroine; its own moving position is never shown.
    Move(e);
    e.Scale += e.ScaleStep;
    DefaultFade(e, t, -10, -10);
    // The camera is subtracted by hand because ScreenX and ScreenY would use the effect's own
    // position.
    AtlasDraw(81, e.Sprite, g_Player.PrevX - g_Camera.X, g_Player.PrevY - g_Camera.Y, Angle(e) + 16384,
              e.Scale, e.Scale, Grey64(e.Alpha));
    LifeEnd(e, t, 40);
}

// Grows to scale 1.52 over 11 frames, twice as high as wide, and ends at full alpha without a
// fade.
void ShockwaveDust(cEffect& e, int t) {
    Move(e);
    if (t == 1) {
        e.Scale = 0.2f;
        e.Alpha = 240;
    }
    e.Scale += 0.12f;
    Sprite(e, 75, 1, stColor(e.Alpha, 64, 50, 30), 0, e.Scale, 2 * e.Scale);
    if (t >= 11) e.Clear();
}

void FloatingMote(cEffect& e, int t) {
    if (t == 1) {
        RandomTint(e, 0, 190, 60);
        e.Speed = GetRandomFloat(-0.5f, -0.2f);
        e.Vy = GetRandomFloat(-2, -1);
        e.Alpha = 10;
        e.Scale = GetRandomFloat(0.1f, 0.5f);
    }
    if (e.Vy < 2.5f) e.Vy += 0.001f;
    e.Y += e.Vy;
    e.X += e.Speed;
    // Climbs from 10 to 130 on frame 40 and is back at 10 on frame 80, the default end. With a
    // longer life it is invisible from frame 84 on.
    e.AddAlpha(t <= 40 ? 3 : -3);
    Sprite(e, 87, 2, TintColour(e, e.Alpha), Angle(e) + 16384, e.Scale, e.Scale);
    LifeEnd(e, t, 80);
}

// Kinds 131 and 132: an animated burst of set 217 or 216 that ends with its last frame.
void AnimatedBurst(cEffect& e, int t) {
    Move(e);
    if (t == 1) e.Alpha = 255;
    e.Scale += e.ScaleStep;
    Sprite(e, e.Kind == 131 ? 217 : 216, e.Sprite, Grey64(e.Alpha), Angle(e) + 16384, e.Scale, e.Scale);
    // The draw comes before this step and the end test after it, so the last sprite gets its full
    // 9 frames and the number past it is not drawn. From sprite 0, kind 131 lasts 45 frames and
    // kind 132 lasts 72.
    if (t % 9 == 0) e.Sprite = static_cast<uint16_t>(e.Sprite + 1);
    if (e.Sprite >= (e.Kind == 131 ? 5 : 8)) e.Clear();
}

void SpellTint(cEffect& e, int t) {
    // The spell tint over the whole screen: time stop, Slow or the SpeedUp cast.
    constexpr int kSpeedUp = 20;
    // The sprite tells which spell the tint belongs to and is looked up again on each of the first
    // three frames. Later tests win: a SpeedUp cast over Slow, and Slow over a time stop.
    if (t <= 3) {
        e.Keep = 1;
        if (g_GameState.TimeStopFrames > 0) e.Sprite = 5;
        if (g_GameState.SlowFrames > 0) e.Sprite = 3;
        const int slot = g_Player.SelectedMagicSlot;
        // The slot range is tested first, since it indexes EquippedMagic.
        if (slot >= 0 && slot < 2 && g_Player.EquippedMagic[slot] == kSpeedUp && g_Player.CastState == 1)
            e.Sprite = 4;
    }
    if (t == 1) e.Alpha = 140;
    AtlasDraw(88, e.Sprite, e.X, e.Y, 0, 4, 4, Grey64(e.Alpha), kEffectPriority, false);
    if (e.Sprite == 5 || e.Sprite == 3) {
        // The tint lives as long as its spell: it rises from 140 to 255 by frame 12, holds, and
        // loses 15 a frame once fewer than 10 spell frames are left.
        const int left = e.Sprite == 5 ? g_GameState.TimeStopFrames : g_GameState.SlowFrames;
        if (t < 15) e.AddAlpha(10);
        if (left < 10) e.AddAlpha(-15);
    } else if (e.Sprite == 4) {
        if (g_Player.SpeedUpTime < 1) e.AddAlpha(-10);
    }
    // Alpha alone ends the tint; there is no frame limit.
    if (e.Alpha <= 0) e.Clear();
}

void BossBanner(cEffect& e, int t) {
    // The boss banner: slides in from the right, flashes white, fades.
    if (t == 1) {
        e.X = 1280;
        e.Y = 80;
        e.Alpha = 255;
        Tint64(e);
    }
    // The way from 1280 to 372 is 908 pixels, so at 60 a frame the banner arrives on frame 16, the
    // frame of the flash below. A new slide speed needs a new flash frame.
    if (e.X > 372) e.X -= 60;
    if (e.X <= 372) e.X = 372;
    if (t == 16) e.TintR = e.TintG = e.TintB = 200;
    if (t > 16) {
        // Each channel falls from 200 back to 64 in 14 steps, by frame 30. The fade-out from frame
        // 45 then takes 11 steps.
        e.TintR = e.TintR - 10 < 64 ? 64 : e.TintR - 10;
        e.TintG = e.TintG - 10 < 64 ? 64 : e.TintG - 10;
        e.TintB = e.TintB - 10 < 64 ? 64 : e.TintB - 10;
    }
    if (t > 44) e.AddAlpha(-25);
    if (e.Alpha <= 0) e.Alpha = 0;
    AtlasDraw(239, e.Sprite, e.X, e.Y, 0, 1, 1, TintColour(e, e.Alpha), 33267, false);
    if (e.Alpha <= 0) e.Clear();
}

// The step table takes functions of an effect and its frame, so each shard kind gets a wrapper
// that supplies FallingShard's height factor.
void Shard(cEffect& e, int t) { FallingShard(e, t, 1.0f); }

void FlatShard(cEffect& e, int t) { FallingShard(e, t, 0.5f); }

void Droplet(cEffect& e, int t) { FallingShard(e, t, 1.0f); }

// Kind 160: a mark of set 96 turned with the gravity, 40 frames.
void GravityMark(cEffect& e, int t) {
    // The tint is never set at normal gravity: the slot's previous colour.
    AtlasDraw(96, 0, ScreenX(e) - 20, ScreenY(e), 0, 1, 1, TintColour(e, 255), 40268, false,
              g_GameState.GravitySign == -1 ? 2 : 0);
    if (t >= 40) e.Clear();
}

// Drifts 2 pixels a frame in the direction of gravity, which is read each frame, so a flip also
// turns the arrows in flight. Alpha climbs from 20 to 80 by frame 30 and reaches 0 on frame 50.
void GravityArrow(cEffect& e, int t) {
    e.Y += 2.0f * static_cast<float>(g_GameState.GravitySign);
    if (t == 1) e.Alpha = 20;
    e.AddAlpha(t <= 30 ? 2 : -4);
    if (g_GameState.GravitySign == 1) {
        e.Rotation = 0;
    } else {
        e.Rotation = 32768;
        e.TintR = 70;
        e.TintG = 50;
        e.TintB = 45;
    }
    AtlasDraw(98, 1, ScreenX(e), ScreenY(e), e.Rotation, 1, 1, TintColour(e, e.Alpha), 42367, false);
    if (t >= 90) e.Clear();
}

// Kinds 200 and 203: a sprite of set 231 or 95, scaled by its step.
void ScaledSprite(cEffect& e, int t) {
    Move(e);
    if (e.Kind == EffectKind::KeptSprite && t == 1) e.Keep = 1;
    e.Scale += e.ScaleStep;
    DefaultFade(e, t, -10, -5);
    // Both kinds use X and Y as screen pixels. Only kind 200 is turned by its angle.
    if (e.Kind == 200)
        AtlasDraw(231, e.Sprite, e.X, e.Y, Angle(e), e.Scale, e.Scale, stColor(e.Alpha, 200, 200, 200),
                  33267);
    else
        AtlasDraw(95, e.Sprite, e.X, e.Y, 0, e.Scale, e.Scale, Grey64(e.Alpha), 33267);
    LifeEnd(e, t, 40);
}

// A band that holds alpha 70 for 89 frames, then loses 5 a frame and ends on frame 103. Speed is
// its width scale, not a motion.
void DarkBand(cEffect& e, int t) {
    // Value1 (the height scale) is never set by the spawner.
    if (t == 1) e.Alpha = 70;
    if (t >= 90) e.AddAlpha(-5);
    AtlasDraw(231, 0, ScreenX(e), ScreenY(e), 0, e.Speed, e.Value1, stColor(e.Alpha, 80, 32, 32), 40267,
              false);
    if (t >= 90 && e.Alpha <= 0) e.Clear();
}

// Emitters draw nothing: they spawn other effects into the effect pool.

// Kinds 10, 16 and 30 (emitters): a ring of stars at once and two flash rings.
void StarBurst(cEffect& e, int t) {
    // Position and kind are copied first because a spawn may reuse this slot and overwrite them
    // while the loop still needs them.
    const float x = e.X, y = e.Y;
    const int kind = e.Kind;
    if (t == 1) {
        for (int k = 0; k < (kind == 10 ? 12 : 8); ++k) {
            // Kind 10 spreads 12 stars by 5461 units, a twelfth of a turn, and kind 30 spreads 8
            // stars by 8192, an eighth. Kind 16 throws 8 sparks in random directions.
            if (kind == 10)
                SpawnEffect(
                    {.x = x, .y = y, .kind = EffectKind::SpinStar, .speed = 5, .angle = 5461 * (k + 1)});
            else if (kind == 16)
                SpawnEffect(
                    {.x = x, .y = y, .kind = EffectKind::TumbleSpark, .speed = 12, .angle = RandomAngle()});
            else
                SpawnEffect(
                    {.x = x, .y = y, .kind = EffectKind::BlueStar, .speed = 5, .angle = 11192 + 8192 * k});
        }
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::FlashRing});
    }
    if (t == 5) SpawnEffect({.x = x, .y = y, .kind = EffectKind::FlashRing});
    if (t >= 5 && StillMine(e, kind, t)) e.Clear();
}

// Kind 19 (emitter): slides sideways leaving wide rings, 6 frames.
void RingTrail(cEffect& e, int t) {
    const int kind = e.Kind;
    // A quarter turn from its own angle, 6 pixels a frame. The rings on frames 2, 4 and 6
    // therefore lie 12 pixels apart, and each is given the original angle.
    MoveAlong(e, EffectAngle(e.Angle) + 16384, 6);
    if (t % 2 == 0) {
        SpawnEffect({.x = e.X, .y = e.Y, .kind = EffectKind::WideRing, .angle = Trunc(e.Angle)});
        if (!StillMine(e, kind, t)) return;
    }
    if (t >= 6) e.Clear();
}

// Kind 31 (emitter): strips and a puff at the heroine's feet every other frame, 24 frames.
void HeroineStripBurst(cEffect& e, int t) {
    if (t % 2 == 0) {
        // The position is taken from the heroine each time, so the burst follows her; the
        // emitter's own X and Y are not used.
        const float px = g_Player.PrevX, py = g_Player.PrevY + 15;
        const float a = px - 30 + static_cast<float>(KitRand() % 10);
        SpawnEffect({.x = a, .y = py, .kind = EffectKind::StripPair, .angle = 1});
        const float b = px - 30 - static_cast<float>(KitRand() % 10);
        SpawnEffect({.x = b, .y = py, .kind = EffectKind::StripPair});
        const float c = px - 30 + static_cast<float>(KitRand() % 50);
        SpawnEffect({.x = c, .y = py, .kind = EffectKind::BreakPuff, .angle = 1});
        if (!StillMine(e, 31, t)) return;
    }
    if (t >= 24) e.Clear();
}

// Throws everything on its first frame: a glow, a puff, 15 sparks and two swirls that leave in
// opposite directions, half a turn apart.
void MedalBurst(cEffect& e, int t) {
    const float x = e.X, y = e.Y;
    if (t == 1) {
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::PulseGlow});
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::GrowingPuff});
        for (int i = 0; i < 15; ++i) {
            const float px = x + RandomWhole(-20, 20);
            const float py = y + RandomWhole(-20, 20);
            const float speed = GetRandomFloat(4, 12);
            const int angle = RandomAngle();
            SpawnEffect(
                {.x = px, .y = py, .kind = EffectKind::Spark, .speed = speed, .angle = angle, .sprite = 5});
        }
        const int r = RandomAngle();
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::Swirl, .speed = 3, .angle = r});
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::Swirl, .speed = 3, .angle = r + 32768});
    }
    // Never ends by itself.
}

// Six rounds, on the even frames 2 to 12, each with two strips and a puff. The position is copied
// before the first spawn, so one ownership test after the three spawns is enough.
void StripBurst(cEffect& e, int t) {
    const float x = e.X, y = e.Y;
    if (t % 2 == 0) {
        const float a = x + RandomWhole(-20, 20);
        SpawnEffect({.x = a, .y = y, .kind = EffectKind::StripPair, .angle = 1});
        const float b = x + RandomWhole(-20, 20);
        SpawnEffect({.x = b, .y = y, .kind = EffectKind::StripPair});
        const float c = x + RandomWhole(-10, 10);
        SpawnEffect({.x = c, .y = y, .kind = EffectKind::BreakPuff, .angle = 1});
        if (!StillMine(e, EffectKind::StripBurst, t)) return;
    }
    if (t >= 12) e.Clear();
}

void CirclingSparks(cEffect& e, int t) {
    const float x = e.X, y = e.Y;
    if (t % 20 == 0) {
        SpawnEffect({.x = x, .y = y, .kind = EffectKind::SmallRing});
        // Tested here as well as below, because the next block writes Angle and must not do so to
        // a new owner of the slot.
        if (!StillMine(e, EffectKind::CirclingSparks, t)) return;
    }
    if (t % 4 == 0) {
        // Each pair sits on opposite sides of a circle of radius 30 and moves on 2000 units every
        // 4 frames. Fifteen pairs cover nearly half a turn, and with their opposites nearly the
        // whole circle.
        e.Angle += 2000;
        const int a = EffectAngle(e.Angle);
        SpawnEffect({.x = x + 30 * GetCos(a), .y = y + 30 * GetSin(a), .kind = EffectKind::SmallGlint});
        SpawnEffect({.x = x + 30 * GetCos(a + 32768),
                     .y = y + 30 * GetSin(a + 32768),
                     .kind = EffectKind::SmallGlint});
        if (!StillMine(e, EffectKind::CirclingSparks, t)) return;
    }
    if (t >= 60) e.Clear();
}

void GravityFlip(cEffect& e, int t) {
    if (t == 1) {
        const float left = g_GameState.ViewLeft, top = g_GameState.ViewTop;
        // Five columns 250 pixels apart in three rows, 15 arrows in all, with the middle row
        // shifted by half a column. They are placed from the view's corner at this moment and do
        // not follow it later.
        for (int i = 0; i <= 1000; i += 250) {
            SpawnEffect(
                {.x = left + static_cast<float>(i), .y = top + 100, .kind = EffectKind::GravityArrow});
            SpawnEffect(
                {.x = left + 125 + static_cast<float>(i), .y = top + 400, .kind = EffectKind::GravityArrow});
            SpawnEffect(
                {.x = left + static_cast<float>(i), .y = top + 700, .kind = EffectKind::GravityArrow});
        }
        if (!StillMine(e, EffectKind::GravityFlip, t)) return;
    }
    if (t >= 20) e.Clear();
}

// Ties each kind number to its step. Kinds that share a function are told apart inside it by Kind,
// so a new row for a shared step needs its branches checked too. UpdateAndDraw stops before the
// tables for numbers outside 1 to 300.
constexpr stEffectStepRow kAtlasRows[] = {
    {EffectKind::BlockPiece, BlockPiece},
    {EffectKind::SpinGlow, SpinGlow},
    {EffectKind::PulseGlow, PulseGlow},
    {EffectKind::SmallGlint, GrowingGlint},
    {EffectKind::Glint, GrowingGlint},
    {EffectKind::RisingMote, RisingMote},
    {EffectKind::Flame, Flame},
    {EffectKind::Spark, Spark},
    {EffectKind::FlatFlash, FlatFlash},
    {EffectKind::CheckpointMark, CheckpointMark},
    {EffectKind::GrowingPuff, GrowingPuff},
    {EffectKind::VariantParticle, VariantParticle},
    {EffectKind::BurstRing, BurstRing},
    {EffectKind::SmokeRing, SmokeRing},
    {EffectKind::Twinkle, Twinkle},
    {EffectKind::CoinGlitter, CoinGlitter},
    {EffectKind::Swirl, AnimatedBloom},
    {EffectKind::CastBloom, AnimatedBloom},
    {EffectKind::CastBloomSlow, AnimatedBloom},
    {128, AnimatedBloom},
    {EffectKind::HeroineStreak, StretchingStreak},
    {EffectKind::Streak, StretchingStreak},
    {EffectKind::TallFlash, TallFlash},
    {EffectKind::HurtTint, HurtTint},
    {EffectKind::CrumbleCloud, CrumbleCloud},
    {122, FlyingFragment},
    {EffectKind::Shrapnel, FlyingFragment},
    {EffectKind::GlowRing, GlowRing},
    {124, HeroineGlowRing},
    {EffectKind::ShockwaveDust, ShockwaveDust},
    {EffectKind::FloatingMote, FloatingMote},
    {131, AnimatedBurst},
    {132, AnimatedBurst},
    {EffectKind::SpellTint, SpellTint},
    {EffectKind::BossBanner, BossBanner},
    {EffectKind::Shard, Shard},
    {EffectKind::FlatShard, FlatShard},
    {EffectKind::Droplet, Droplet},
    {EffectKind::GreyVariantParticle, GreyParticle},
    {160, GravityMark},
    {EffectKind::GravityArrow, GravityArrow},
    {200, ScaledSprite},
    {EffectKind::KeptSprite, ScaledSprite},
    {EffectKind::DamageNumber, DamageNumber},
    {EffectKind::DarkBand, DarkBand},
    {10, StarBurst},
    {16, StarBurst},
    {30, StarBurst},
    {19, RingTrail},
    {31, HeroineStripBurst},
    {EffectKind::MedalBurst, MedalBurst},
    {EffectKind::StripBurst, StripBurst},
    {EffectKind::CirclingSparks, CirclingSparks},
    {EffectKind::GravityFlip, GravityFlip},
};
static_assert(EffectStepRowsValid(kAtlasRows));

constexpr EffectStepTable kAtlasSteps = MakeEffectStepTable(kAtlasRows);

}  // namespace

// UpdateAndDraw comes here only when RunImageEffectKind returned false, so a number with a step in
// both places would run the image step alone.
bool RunAtlasEffectKind(cEffect& e) { return RunEffectStep(kAtlasSteps, e); }
