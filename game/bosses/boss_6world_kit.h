// The pieces of the world-6 boss Coela that more than one of her files use: the object types and shot move
// modes she makes, her object and shot spawns, the steering of her glides and the falling lights of her
// phase ends and gravity casts.
#pragma once

namespace coela {

// Object types the boss makes.
constexpr int kJellyfishType = 1;
constexpr int kMedalMakerType = 10;
constexpr int kRedFishType = 85;
constexpr int kSwordfishType = 106;
constexpr int kStarCannonType = 123;
constexpr int kBirdType = 189;
constexpr int kHintBalloonType = 208;
constexpr int kBigBubbleType = 216;
constexpr int kWallType = 217;
constexpr int kWindType = 406;
constexpr int kThunderType = 411;
constexpr int kWaterBallType = 412;
constexpr int kCrystalType = 424;
constexpr int kScrewLaserType = 426;
constexpr int kReflectingShotType = 427;
constexpr int kHomingShotType = 431;
constexpr int kChainType = 432;
constexpr int kBubbleType = 506;

// Enemy shot move modes.
constexpr int kStraight = 1;
constexpr int kAccelerating = 7;
constexpr int kTurning = 12;

// An object made active at (x, y) with the spawn values the boss passes; the rest 0.
void Make(float x, float y, int type, int param, float speed, float angle, float param2 = 0,
          float alwaysActive = 0);

// An enemy shot made at power 1.
void Shot(float x, float y, int move, int kind, float speed, float angle, float rate, float life, float turn,
          int flag);

// `v` moved by `step` toward 0, and 0 once it is within `within`.
float Settle(float v, float step, float within);

// Vy steering her into the band of y from `low` to `high`: 0.2 a frame while outside it, up to `top`, and
// settled (Settle by `step` within `within`) inside it.
float SteerIntoBand(float y, float vy, float low, float high, float top, float step, float within);

// One light effect 203 over the screen: x 0..1280, y top..top + span.
void Light(float top, float span, int angle, int alpha, float scaleBase, int life);

}  // namespace coela
