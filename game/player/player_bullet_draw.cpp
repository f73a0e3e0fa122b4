// The player shot's picture by draw style: glows from the effect sheet, atlas sprites of the magic sets,
// the axe's wave from the heroine's sheet, and the hit radius some styles set.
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
const stColor kNeutral(255, 64, 64, 64);

// The glow, w x h, centred on the screen point and turned by angle.
void Glow(float sx, float sy, float w, float h, int angle, stColor tint) {
    const stRect src{550, 190, 100, 100};
    const stRect dst{sx - w / 2, sy - h / 2, w, h};
    SheetDraw(kGlowSet, src, dst, tint, angle & 0xFFFF, kGlowPriority);
}

void Sprite(int set, int entry, float sx, float sy, int angle, float scaleX, float scaleY,
            stColor colour = kNeutral) {
    AtlasDraw(set, entry, sx, sy, angle & 0xFFFF, scaleX, scaleY, colour, kShotPriority);
}

// AnimFrame advances on the 3rd draw and every 4th after it.
bool AnimTick(int drawCounter) { return drawCounter % 4 == 3; }

}  // namespace

void cPlayerBullet::Draw() {
    ++DrawCounter;
    const float sx = X - g_Camera.X;
    const float sy = Y - g_Camera.Y;
    switch (Style) {
        case ShotStyle::Fireball: {
            if (DrawCounter > 10) DrawCounter = 0;
            Glow(sx, sy, 100, 100, Angle, stColor(255, 255, 100, 80));
            const int frame = DrawCounter / 4;
            const stRect src{static_cast<float>(457 + 78 * frame), 216, 78, 52};
            const stRect dst{sx - 39, sy - 26, 78, 52};
            SheetDraw(kFireSet, src, dst, stColor(Alpha, 255, 255, 255), Angle & 0xFFFF, kShotPriority);
            if (DrawCounter % 3 == 0) {
                const float ex = X + 9 + RandomWhole(-20, 20);
                const float ey = Y + 6 + RandomWhole(-20, 20);
                const int angle = Angle + 0x8000 + GetRandomInt(-1000, 1000);
                SpawnEffect({.x = ex, .y = ey, .kind = EffectKind::TrailSpark, .angle = angle});
            }
            Radius = 20;
            break;
        }
        case ShotStyle::Arrow:
            Glow(sx, sy, 100, 40, Angle,
                 Damage >= 10 ? stColor(255, 255, 255, 100) : stColor(255, 160, 160, 255));
            Sprite(74, 0, sx, sy, Angle, 1, 1);
            Radius = 10;
            break;
        case ShotStyle::IceShard:
            Glow(sx, sy, 60, 60, Angle, stColor(255, 100, 140, 255));
            Spin -= 900;
            Sprite(99, 0, sx, sy, Spin, 1, 1, stColor(205, 84, 84, 94));
            Radius = 20;
            break;
        case ShotStyle::Bubble: {
            const bool large = Param == 1;
            const float scale = large ? 1.2f : 1.0f;
            Sprite(73, 0, sx, sy, 0, scale, scale);
            Radius = large ? 45.0f : 35.0f;
            break;
        }
        case ShotStyle::Bolt: {
            if (AnimTick(DrawCounter)) AnimFrame = AnimFrame >= 4 ? 1 : static_cast<uint16_t>(AnimFrame + 1);
            const stColor colour(Alpha, 80, 80, 35);
            Sprite(77, AnimFrame, sx, sy, 0, 1.0f, 0.7f, colour);
            // The second bolt, one step behind in the cycle: 1 -> 3, 2 -> 4, 3 -> 1, 4 -> 2.
            const int second = AnimFrame == 0 ? 0 : (AnimFrame + 1) % 4 + 1;
            Sprite(77, second, sx, sy - 20 * GetSin(Angle), 0, 1.0f, 0.7f, colour);
            break;
        }
        case ShotStyle::BeachBall: {
            Glow(sx, sy, 60, 60, Angle, stColor(255, 100, 140, 255));
            Spin += static_cast<int>(Speed * GetCos(Angle) * 180);
            const stRect src{1077, 0, 58, 58};
            const stRect dst{sx - 29, sy - 29, 58, 58};
            SheetDraw(kBeachBallSet, src, dst, kNeutral, Spin & 0xFFFF, kShotPriority);
            Radius = 25;
            break;
        }
        case ShotStyle::Crawler:
            PulseScale += 0.2f;
            if (PulseScale >= 1.2f) PulseScale = 0.2f;
            Sprite(75, 0, sx, sy, 0, PulseScale, PulseScale, stColor(150, 47, 50, 64));
            IgnoresWalls = 1;  // the crawler meets walls in its own step
            Radius = 19;
            break;
        case ShotStyle::WaterJet:
            Spin = GetAngleF(Speed * GetCos(Angle), Speed * GetSin(Angle) + Vy);
            Sprite(72, 0, sx, sy, Spin, 1.6f, 0.7f);
            break;
        case ShotStyle::Droplet:
            Spin = GetAngleF(Speed * GetCos(Angle), Speed * GetSin(Angle) + Vy);
            Sprite(72, GetRandomInt(0, 3), sx, sy, Spin, 1, 1);
            break;
        case ShotStyle::Star:
            Spin += 700;
            Sprite(78, 2, sx, sy, Spin, 1, 1);
            break;
        case ShotStyle::Ring:
            Spin += 4500;
            Sprite(73, 1, sx, sy, Spin, 1, 1);
            Radius = 30;
            break;
        case ShotStyle::Cutter:
            Sprite(73, 2, sx, sy, Spin, 1, 1);
            break;
        case ShotStyle::AxeWave: {
            if (AnimTick(DrawCounter) && AnimFrame < 5) ++AnimFrame;
            const bool reversed = g_GameState.GravitySign == -1;
            const stRect src{static_cast<float>(120 * AnimFrame), 2960, 120, 160};
            const stRect dst{sx - 60, sy - (reversed ? 40.0f : 120.0f), 120, 160};
            const int flip = (g_Player.Facing() == 1 ? 1 : 0) | (reversed ? 2 : 0);
            SheetDraw(kHeroineSheet, src, dst, stColor(255, 64, 64, 64), 0, kShotPriority, flip);
            break;
        }
        case ShotStyle::BigWave:
            Sprite(72, 0, sx, sy, Angle, 4, 3);
            Spin += 5000;
            if (DrawCounter % 2 == 0) {
                // Two trails 60 px behind, swaying 90 px across the motion.
                const float bx = X - 60 * GetCos(Angle);
                const float by = Y - 60 * GetSin(Angle);
                const float sway = 90 * GetSin(Spin);
                const float nx = -GetSin(Angle), ny = GetCos(Angle);
                for (const float side : {1.0f, -1.0f}) {
                    SpawnEffect({.x = bx + side * sway * nx,
                                 .y = by + side * sway * ny,
                                 .kind = EffectKind::Shard,
                                 .speed = 40,
                                 .angle = Angle + 0x8000,
                                 .alpha = 240,
                                 .alphaStep = -3});
                }
            }
            break;
        default:  // Sword, Invisible: nothing drawn
            break;
    }
}
