// The spells (eMagicKind): the ids of the magic slots, the shop's items 1-40, the weapon numbers of player
// shots and the rows of the heroine's damage and stun tables.
#pragma once

namespace MagicKind {
enum eMagicKind : int {
    None = 0,
    Fire = 1,
    Wind = 2,
    Ice = 3,
    MagicalSword = 4,
    Minimum = 5,
    DashBroom = 6,
    Blank7 = 7,
    Ball = 8,
    Light = 9,
    AirBound = 10,
    MagicalBomb = 11,
    Spark = 12,
    MagicalArrow = 13,
    MagicalBeachBall = 14,
    GroundSpark = 15,
    Thunder = 16,
    Blank17 = 17,
    ChargeWater = 18,
    Stop = 19,
    SpeedUp = 20,
    Slow = 21,
    TeaTime = 22,
    CrashStar = 23,
    MagicalAxe = 24,
    Invincible = 25,
    Blank26 = 26,
    Swim = 27,
    ControlBubble = 28,
    Warp = 29,
    Blank30 = 30,
    AquaBubble = 31,
    WaterHover = 32,
    AquaBall = 33,
    Decoy = 34,
    Splash = 35,
    RollingNeedle = 36,
    AquaParasol = 37,
    PetitStar = 38,
    ForceRing = 39,
    WindCutter = 40,
    BasicShotLarge = 41,
    BasicShot = 42,
};
}  // namespace MagicKind
using eMagicKind = MagicKind::eMagicKind;

// The highest spell id; ids outside 0 to kMagicKindMax bind nothing.
constexpr int kMagicKindMax = 42;

// The ball spells, Ball and AquaBall: she rolls as a ball while one is selected.
inline bool IsBallSpell(int spell) { return spell == MagicKind::Ball || spell == MagicKind::AquaBall; }
