// The player shot's picture by draw style: glows from the effect sheet, atlas sprites of the magic sets,
// the axe's wave from the heroine's sheet, and the hit radius some styles set.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_parts.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr uint16_t kGlowPriority = 39762;
constexpr uint16_t kShotPriority = 38767;
constexpr int kGlowSet = 57;       // the glow: the 100 x 100 cell at (550, 190)
constexpr int kFireSet = 40;       // the fireball strip
constexpr int kBeachBallSet = 37;  // the beach ball cell
constexpr int kHeroineSheet = 33;  // the axe's wave cells
// The first component is alpha: other looks pass the shot's own Alpha in that place.
const stColor kNeutral(255, 64, 64, 64);

// The glow, w x h, centred on the screen point and turned by angle.
void Glow(float sx, float sy, float w, float h, int angle, stColor tint) {
    const stRect src{550, 190, 100, 100};
    const stRect dst{sx - w / 2, sy - h / 2, w, h};
    // The mask keeps the low 16 bits, one full turn being 0x10000, so an angle that ran below zero
    // or past a turn is still drawn correctly: -900 becomes 64636.
    SheetDraw(kGlowSet, src, dst, tint, angle & 0xFFFF, kGlowPriority);
}

void Sprite(int set, int entry, float sx, float sy, int angle, float scaleX, float scaleY,
            stColor colour = kNeutral) {
    AtlasDraw(set, entry, sx, sy, angle & 0xFFFF, scaleX, scaleY, colour, kShotPriority);
}

// AnimFrame advances on the 3rd draw and every 4th after it.
bool AnimTick(int drawCounter) { return drawCounter % 4 == 3; }

void FireballLook(cPlayerBullet& s, float sx, float sy) {
    // The counter runs 0 to 10 here, which gives strip frames 0, 1 and 2 (source x 457, 535 and
    // 613). Without the wrap the source rectangle would run on past the third cell.
    if (s.DrawCounter > 10) s.DrawCounter = 0;
    Glow(sx, sy, 100, 100, s.Angle, stColor(255, 255, 100, 80));
    const int frame = s.DrawCounter / 4;
    const stRect src{static_cast<float>(457 + 78 * frame), 216, 78, 52};
    const stRect dst{sx - 39, sy - 26, 78, 52};
    SheetDraw(kFireSet, src, dst, stColor(s.Alpha, 255, 255, 255), s.Angle & 0xFFFF, kShotPriority);
    // Counts 0, 3, 6 and 9 each shed a spark. Its position comes from the shot's world
    // coordinates, not from sx and sy, and it heads back against the flight within 1000 angle
    // units.
    if (s.DrawCounter % 3 == 0) {
        const float ex = s.X + 9 + RandomWhole(-20, 20);
        const float ey = s.Y + 6 + RandomWhole(-20, 20);
        const int angle = s.Angle + 0x8000 + GetRandomInt(-1000, 1000);
        SpawnEffect({.x = ex, .y = ey, .kind = EffectKind::TrailSpark, .angle = angle});
    }
    // player_shots::HitTest reads Radius, so for the styles that set it the collision size comes
    // from drawing. Changing the number here changes what the shot hits, not just its look.
    s.Radius = 20;
}

void ArrowLook(cPlayerBullet& s, float sx, float sy) {
    Glow(sx, sy, 100, 40, s.Angle,
         s.Damage >= 10 ? stColor(255, 255, 255, 100) : stColor(255, 160, 160, 255));
    Sprite(74, 0, sx, sy, s.Angle, 1, 1);
    s.Radius = 10;
}

void IceShardLook(cPlayerBullet& s, float sx, float sy) {
    Glow(sx, sy, 60, 60, s.Angle, stColor(255, 100, 140, 255));
    // The picture turns through Spin, about 73 draws a turn, while Angle keeps the direction of
    // flight. The low 16 bits are taken when the sprite is drawn, so Spin itself needs no wrap.
    s.Spin -= 900;
    Sprite(99, 0, sx, sy, s.Spin, 1, 1, stColor(205, 84, 84, 94));
    s.Radius = 20;
}

void BubbleLook(cPlayerBullet& s, float sx, float sy) {
    // Param picks the size of both picture and collision: scale 1.2 with radius 45, or scale 1
    // with radius 35.
    const bool large = s.Param == 1;
    const float scale = large ? 1.2f : 1.0f;
    Sprite(73, 0, sx, sy, 0, scale, scale);
    s.Radius = large ? 45.0f : 35.0f;
}

void BoltLook(cPlayerBullet& s, float sx, float sy) {
    // Entry 0 shows only until the first tick; after that the cycle is 1, 2, 3, 4 and back to 1.
    if (AnimTick(s.DrawCounter)) s.AnimFrame = s.AnimFrame >= 4 ? 1 : static_cast<uint16_t>(s.AnimFrame + 1);
    const stColor colour(s.Alpha, 80, 80, 35);
    Sprite(77, s.AnimFrame, sx, sy, 0, 1.0f, 0.7f, colour);
    // The second bolt, one step behind in the cycle: 1 -> 3, 2 -> 4, 3 -> 1, 4 -> 2.
    const int second = s.AnimFrame == 0 ? 0 : (s.AnimFrame + 1) % 4 + 1;
    // The offset depends on the sine of the flight angle: a level shot draws both bolts on the
    // same point, a vertical one draws the second 20 px behind the first.
    Sprite(77, second, sx, sy - 20 * GetSin(s.Angle), 0, 1.0f, 0.7f, colour);
}

void BeachBallLook(cPlayerBullet& s, float sx, float sy) {
    Glow(sx, sy, 60, 60, s.Angle, stColor(255, 100, 140, 255));
    // The ball rolls with its horizontal speed: 5 px to the right adds 900, the same to the left
    // takes 900 away, and purely vertical flight does not turn it.
    s.Spin += Trunc(s.Speed * GetCos(s.Angle) * 180);
    const stRect src{1077, 0, 58, 58};
    const stRect dst{sx - 29, sy - 29, 58, 58};
    SheetDraw(kBeachBallSet, src, dst, kNeutral, s.Spin & 0xFFFF, kShotPriority);
    s.Radius = 25;
}

void CrawlerLook(cPlayerBullet& s, float sx, float sy) {
    // The scale climbs by 0.2 a draw and drops back to 0.2 on reaching 1.2, so the sprite swells
    // over and over.
    s.PulseScale += 0.2f;
    if (s.PulseScale >= 1.2f) s.PulseScale = 0.2f;
    Sprite(75, 0, sx, sy, 0, s.PulseScale, s.PulseScale, stColor(150, 47, 50, 64));
    s.IgnoresWalls = 1;  // the crawler meets walls in its own step
    s.Radius = 19;
}

void WaterJetLook(cPlayerBullet& s, float sx, float sy) {
    // The picture points along Speed at Angle with Vy added, so it tilts as Vy changes while Angle
    // stays put. Speed 10 at angle 0 with Vy 10 gives an eighth of a turn, 0x2000.
    s.Spin = GetAngleF(s.Speed * GetCos(s.Angle), s.Speed * GetSin(s.Angle) + s.Vy);
    Sprite(72, 0, sx, sy, s.Spin, 1.6f, 0.7f);
}

void DropletLook(cPlayerBullet& s, float sx, float sy) {
    s.Spin = GetAngleF(s.Speed * GetCos(s.Angle), s.Speed * GetSin(s.Angle) + s.Vy);
    // The atlas entry is drawn at random on each call, so the droplet flickers between pictures.
    Sprite(72, GetRandomInt(0, 3), sx, sy, s.Spin, 1, 1);
}

void StarLook(cPlayerBullet& s, float sx, float sy) {
    s.Spin += 700;
    Sprite(78, 2, sx, sy, s.Spin, 1, 1);
}

void RingLook(cPlayerBullet& s, float sx, float sy) {
    s.Spin += 4500;
    Sprite(73, 1, sx, sy, s.Spin, 1, 1);
    s.Radius = 30;
}

// Drawing does not advance Spin here, unlike the ring and the star; the sprite shows whatever
// angle Spin holds.
void CutterLook(cPlayerBullet& s, float sx, float sy) { Sprite(73, 2, sx, sy, s.Spin, 1, 1); }

void AxeWaveLook(cPlayerBullet& s, float sx, float sy) {
    // The wave plays once: AnimFrame stops at 5 and the last cell stays up.
    if (AnimTick(s.DrawCounter) && s.AnimFrame < 5) ++s.AnimFrame;
    const bool reversed = g_GameState.GravitySign == -1;
    const stRect src{static_cast<float>(120 * s.AnimFrame), 2960, 120, 160};
    // The cell reaches 120 px above the shot's point and 40 below it; under reversed gravity the
    // two swap, to match the vertical flip.
    const stRect dst{sx - 60, sy - (reversed ? 40.0f : 120.0f), 120, 160};
    // Bit 1 mirrors sideways, bit 2 upside down. The facing is the heroine's at the moment of
    // drawing, not one stored in the shot.
    const int flip = (g_Player.Facing() == 1 ? 1 : 0) | (reversed ? 2 : 0);
    SheetDraw(kHeroineSheet, src, dst, stColor(255, 64, 64, 64), 0, kShotPriority, flip);
}

void BigWaveLook(cPlayerBullet& s, float sx, float sy) {
    Sprite(72, 0, sx, sy, s.Angle, 4, 3);
    // Spin does not turn this sprite, which follows Angle. It is the phase of the trails' sway,
    // about 13 draws a cycle.
    s.Spin += 5000;
    if (s.DrawCounter % 2 == 0) {
        // Two trails 60 px behind, swaying 90 px across the motion.
        const float bx = s.X - 60 * GetCos(s.Angle);
        const float by = s.Y - 60 * GetSin(s.Angle);
        const float sway = 90 * GetSin(s.Spin);
        // The unit vector across the motion. With Angle 0 it is (0, 1), so at full sway one trail
        // lies 90 px below the path and the other 90 px above it.
        const float nx = -GetSin(s.Angle), ny = GetCos(s.Angle);
        for (const float side : {1.0f, -1.0f}) {
            SpawnEffect({.x = bx + side * sway * nx,
                         .y = by + side * sway * ny,
                         .kind = EffectKind::Shard,
                         .speed = 40,
                         .angle = s.Angle + 0x8000,
                         .alpha = 240,
                         .alphaStep = -3});
        }
    }
}
using ShotLook = void (*)(cPlayerBullet& s, float sx, float sy);

// The look of each draw style (sx, sy: the shot's screen position); a style without a row draws nothing
// (Sword, Invisible).
struct stShotLookRow {
    eShotStyle style;
    ShotLook look;
};

// The order of rows is free, since the table below is indexed by style. A new look needs its row
// here.
constexpr stShotLookRow kShotLookRows[] = {
    {ShotStyle::Fireball, FireballLook}, {ShotStyle::Arrow, ArrowLook},
    {ShotStyle::IceShard, IceShardLook}, {ShotStyle::Bubble, BubbleLook},
    {ShotStyle::Bolt, BoltLook},         {ShotStyle::BeachBall, BeachBallLook},
    {ShotStyle::Crawler, CrawlerLook},   {ShotStyle::WaterJet, WaterJetLook},
    {ShotStyle::Droplet, DropletLook},   {ShotStyle::Star, StarLook},
    {ShotStyle::Ring, RingLook},         {ShotStyle::Cutter, CutterLook},
    {ShotStyle::AxeWave, AxeWaveLook},   {ShotStyle::BigWave, BigWaveLook},
};

// BigWave has to stay the highest style that has a row. A row for a higher one would index past
// the array while the table is built at compile time, and the build would stop.
constexpr int kShotStyleLimit = ShotStyle::BigWave + 1;
using ShotLookTable = std::array<ShotLook, kShotStyleLimit>;

constexpr ShotLookTable MakeShotLookTable() {
    // Value initialisation leaves each slot null, and Draw relies on that to recognise a style
    // without a look.
    ShotLookTable table{};
    for (const stShotLookRow& row : kShotLookRows) table[static_cast<size_t>(row.style)] = row.look;
    return table;
}
constexpr ShotLookTable kShotLooks = MakeShotLookTable();

}  // namespace

void cPlayerBullet::Draw() {
    // Counted before the style is tested, so the counter also advances for shots that draw
    // nothing, and a look sees the count with the current draw included.
    ++DrawCounter;
    // The range tests must come before the lookup: a negative style cast to size_t would index far
    // outside the table.
    if (Style < 0 || Style >= kShotStyleLimit || kShotLooks[static_cast<size_t>(Style)] == nullptr) return;
    kShotLooks[static_cast<size_t>(Style)](*this, X - g_Camera.X, Y - g_Camera.Y);
}
