// One pooled player shot (cPlayerBullet): the record every spell's shot lives in, its weapon rows, its
// per-frame motion, walls, end, hit sparks and drawing.
#pragma once

#include <cstdint>

// Draw styles of a shot (cPlayerBullet::Style).
namespace ShotStyle {
constexpr int Sword = -1;
constexpr int Invisible = 0;
constexpr int Fireball = 1;
constexpr int Arrow = 2;
constexpr int IceShard = 3;
constexpr int Bubble = 4;
constexpr int Bolt = 5;
constexpr int BeachBall = 6;
constexpr int Crawler = 7;
constexpr int WaterJet = 8;
constexpr int Droplet = 9;
constexpr int Star = 10;
constexpr int Ring = 11;
constexpr int Cutter = 12;
constexpr int AxeWave = 100;
constexpr int BigWave = 101;
}  // namespace ShotStyle
using eShotStyle = int;

// Elements of player and enemy shots; the object hit keeps the last one (cEnemyObjectBase::HitElement).
namespace Element {
constexpr int None = 0;
constexpr int Basic = 1;
constexpr int BasicLarge = 2;
constexpr int Blade = 3;
constexpr int Fire = 4;
constexpr int Ice = 5;
constexpr int Water = 6;
constexpr int Thunder = 7;
constexpr int Ball = 8;
constexpr int Blast = 9;
constexpr int Star = 10;
}  // namespace Element
using eElement = int;

// Weapon numbers of shots that are no spell: the axe's wave and BasicShotLarge's wave.
constexpr int kWeaponAxeWave = 100;
constexpr int kWeaponBigWave = 101;

// The shot's crawl directions (cPlayerBullet::Direction of the GroundSpark crawler).
namespace CrawlDirection {
constexpr int Fall = 0;  // along gravity
constexpr int Down = 2;
constexpr int Left = 4;
constexpr int Right = 6;
constexpr int Up = 8;
}  // namespace CrawlDirection

class cPlayerBullet {
public:
    virtual ~cPlayerBullet() = default;

    // Puts the shot at (*x, *y), world pixels: spawn point, position and previous position, and the box of
    // Radius around it (top above the centre).
    virtual void SetPosition(const float* x, const float* y);

    // Fills this shot for a launch: the defaults, the weapon's row, then the common values (Frame 0, Active,
    // Kind, X, Y, Speed = a, Angle = (int)b, Param = (int)c). Damage and Stun start from the heroine's
    // tables for weapons 0-69; any other weapon starts from 0 and takes what its row sets.
    void Launch(float x, float y, int weapon, float a, float b, float c);

    // One play frame of a live shot: Frame + 1, motion along Angle (the crawler moves itself), the weapon's
    // own step, water, the end by Life or hits, and on the first update the damage scaling. Called after
    // the objects have acted.
    void Update();
    // Walls, after the objects' hit tests: clears SpeedFieldDone, then (unless IgnoresWalls) the solid
    // objects and the solid map chips it touches, each calling HitWall.
    void CheckHits();
    // The shot met a wall: the steered bubble steps back and loses a hit, the aqua bubble ends, everything
    // else bursts and ends.
    void HitWall();
    // Ends the shot (bubbles and the beach ball burst first). Kind, Frame, Style, Direction, Speed and Vy
    // go to 0; the entry is free for the next launch.
    void Vanish();
    // Five sparks behind the shot, on every damaging hit on an object.
    void SpawnHitSparks();
    // The crawler's step: moves along Direction, then turns by what it touched (map chips and solid
    // objects). Ends the shot once it leaves the map.
    void MoveByDirection();
    // Queues the shot's picture by Style (screen position = world minus the camera). Some styles also
    // set the hit Radius, which the hit tests read from the next frame on.
    void Draw();

    int Kind = 0;         // weapon number: an eMagicKind, or 100 AxeWave, 101 BigWave; 0 once ended
    int Frame = 0;        // frames since launch; +1 at the start of every update
    int DrawCounter = 0;  // +1 at every draw
    int Color[3] = {255, 255, 255};  // not read
    int HitsLeft = 1;                // hits it may still deal; the shot ends at 0
    uint8_t Active = 0;              // live: update, draw and every hit test skip the others
    int Life = 999;                  // the shot ends when Frame reaches it
    int HitInvincibleTime = 10;      // invincibility frames given to an object it damages
    uint16_t AnimFrame = 0;
    float SpawnX = 0, SpawnY = 0;
    float X = 0, Y = 0;  // world pixels
    float PrevX = 0, PrevY = 0;
    int HitStopTime = 5;           // hit-stop frames given to an object it damages
    float TrailX = 0, TrailY = 0;  // the sword's trail point
    float Damage = 1.0f;           // per hit; scaled on the first update
    float Stun = 50.0f;            // handed to bosses
    eElement Element = Element::None;
    float Spare1 = 1.0f;      // not read
    float Speed = 0;          // pixels per frame along Angle (may be negative)
    float Vy = 0;             // pixels per frame, added to Y every update
    float Spare2 = 0;         // not read
    int Angle = 0;            // 16-bit direction of motion; the crawler's winding (0 or 1)
    int Direction = 0;        // crawl direction, sword stage, or bubble wobble phase
    int Spare3 = 0;           // not read
    int Param = 0;            // the launch's third value as an int; the water cutter's spin phase
    float PulseScale = 1.0f;  // the crawler's pulsing scale
    eShotStyle Style = ShotStyle::Invisible;
    int Alpha = 255;
    int Spin = 0;                                    // 16-bit draw angle of some styles
    uint8_t InWater = 0;                             // set by a Water object while the shot is inside it
    float Radius = 15.0f;                            // hit circle, pixels
    uint8_t Spare4 = 0;                              // not read
    float Top = 0, Left = 0, Right = 0, Bottom = 0;  // box; top and bottom exchanged under reversed gravity
    uint8_t SpeedFieldDone = 0;                      // a speed field moved it this frame
    uint8_t IgnoresWalls = 0;                        // CheckHits leaves it alone
    uint8_t WaterSparkDone = 0;                      // a thunder shot has electrified water once, or must not

private:
    // The steps of Update, in the order it runs them.
    // The weapon's own step (life, element, hit stop and its motion); it may end the shot.
    void StepWeapon();
    // In water: a thunder shot electrifies it once, fire burns out four times as fast, ice freezes into a
    // block and ends (false).
    bool MeetWater();
    // The weapons' steps that StepWeapon hands on.
    void UpdateForceRing();
    void UpdateWindCutter();
    void UpdateChargeWater();
    void UpdateAquaBubble();
    void UpdateControlBubble();
    void UpdateSwing();
    void UpdateAxeOrbit();
    void UpdateSwordSweep();
    // Rebuilds Top/Left/Right/Bottom from X, Y and Radius (top and bottom exchanged under reversed gravity).
    void RefreshBox();
};
