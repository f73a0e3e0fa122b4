// The base of every stage object that is not the heroine: enemies, shots, gimmicks, items, coins, events,
// talk balloons, world-map objects and the bosses. Its data, its hook table and the end-of-frame status step.
#pragma once

#include <climits>
#include <cstdint>

#include "engine/draw_types.h"

struct stSlopeContact;

// Units throughout: stage pixels (y grows downwards), pixels per frame, frames, and angles in 16-bit units
// (65536 = one turn, 0 = +x, 16384 = +y).
//
// Life of an object: the factory constructs the class, stores the spawn values, calls SetPosition and then
// ScaleByLevel once. CharacterManager switches it on and off around the camera and advances its Frame. While
// it is active the in-game scene calls, per frame: Act (Hp > 0, HitStop <= 0, no time stop, and a respawning
// object only once its Frame is 1 or more), CheckCollision (the manager's collision pass), UpdateStatus, and
// in the draw pass Draw, then DrawHpBar and DrawExtra for damageable objects, then EmitMedalSparkle. An
// object ends by setting IsDead; the manager's sweep deletes it.
//
// The sine-table index of a float angle in 16-bit units: the whole part (64-bit), its low 16 bits. Angles
// of the turning and homing movers grow without bound, so this is defined for any float; NaN gives 0.
int ObjectAngleIndex(float angle);
// counter + 1, held at the int's top rather than overflowing: a frame count that a stage file starts at
// 2^31 - 1 reads as long past every wait.
inline void CountUp(int& counter) {
    if (counter < INT_MAX) ++counter;
}

// Field order and defaults are part of the game's data: subclasses and spawn tables rely on them. Fields
// without a comment on their default start at 0.
class cEnemyObjectBase {
public:
    cEnemyObjectBase() = default;
    cEnemyObjectBase(const cEnemyObjectBase&) = delete;
    cEnemyObjectBase& operator=(const cEnemyObjectBase&) = delete;

    // Hook table, in slot order 1 to 54. Empty in the base unless said otherwise.
    virtual ~cEnemyObjectBase();                             // 1
    virtual void EmptyHookA();                               // 2
    virtual void UpdateWithFreeze();                         // 3: nothing calls it
    virtual void Act();                                      // 4: per-frame behaviour; base: RefreshHitBox
    virtual void UpdateStatus();                             // 5: end-of-frame step, after all collisions
    virtual void MoveHorizontal();                           // 6
    virtual void MoveWithGravity();                          // 7
    virtual void MoveShuttleAlongAngle(float acceleration);  // 8
    virtual void MoveShuttleVertical(float acceleration);    // 9
    virtual void MoveWalkAndFall(float jumpSpeed);           // 10
    virtual void MoveWave();                                 // 11
    virtual void MoveAlongAngleBouncing();                   // 12
    virtual void MoveHoming(int turn);                       // 13: turn, 16-bit units a frame
    virtual void MoveAlongAngleTurning(int turn);            // 14
    virtual void MoveSlideAndFall();                         // 15
    virtual void MoveFall();                                 // 16
    virtual void Defeat();                                   // 17: one step a frame until IsDead
    virtual void Respawn();                                  // 18
    virtual void DefeatMidBoss();                            // 19
    virtual void FallFrozen();                               // 20: nothing calls it
    virtual void MoveByDirection();                          // 21: EnemyBullet's own shot motion
    virtual void MoveAlongAngle();                           // 22
    virtual void MoveWithScroll();                           // 23: ActivateScroll objects, in the window
    virtual void MoveToward(float screenX, float screenY, float speed);  // 24
    virtual void SetColor(int red, int green, int blue);                 // 25: tint, alpha untouched
    virtual void EmptyHookB(int value);                                  // 26
    virtual void CheckCollision();                                       // 27
    virtual void ClearContactFlags();                                    // 28: before every collision pass
    virtual void HitTestPlayerShots();                                   // 29
    virtual void HitTestEnemyShots();                                    // 30
    virtual bool IsAtLedge();                                            // 31
    virtual void ScaleByLevel();                                         // 32: once, by the factory
    virtual float GetDistanceToPlayer(bool plain);                       // 33: pixels
    virtual float GetDistanceToPlayerX();                                // 34
    virtual float GetDistanceToPlayerY();                                // 35
    virtual bool IsRightOfPlayer(bool plain);                            // 36
    virtual int GetAngleToPlayer(bool plain);                            // 37: 16-bit angle
    virtual void CollideWithObjects();                                   // 38
    virtual void LandAtY(float y);                                       // 39
    virtual void LandAndBounce();                                        // 40
    virtual void RefreshHitBox();                // 41: box from position and half sizes
    virtual void EmitSparkle();                  // 42
    virtual void TakeDamage(float damage);       // 43
    virtual void DrawWithBlink();                // 44: nothing calls it
    virtual void Draw();                         // 45: every visible class overrides it
    virtual void DrawImageRect(int imageSet);    // 46
    virtual void DrawAnimFrame(int imageSet);    // 47
    virtual void DrawBossHud();                  // 48
    virtual void DrawEmote();                    // 49
    virtual void SetEmote(int emote);            // 50
    virtual void DrawHpBar();                    // 51
    virtual void DrawExtra();                    // 52: after DrawHpBar, damageable objects
    virtual void EmitMedalSparkle();             // 53
    virtual void SetPosition(float x, float y);  // 54: also the home position and the box

    // State := state; Frame, AnimCounter and AnimFrame := 0.
    void SetState(int state);
    // Pushes this object out of one box (edges in world pixels, Top the edge against gravity): slopes (45
    // or 30 degrees, normal gravity only), landing, ceiling and walls. col/row is the box's grid cell
    // (-1, -1 for none): a box whose neighbour cell beyond the touched side is solid is an inner edge and
    // does not push. vy is the box's own vertical speed.
    void CollideWithBox(float top, float bottom, float left, float right, bool solid, bool platform,
                        int slopeA, int slopeB, int col, int row, float vy);
    // A moving platform takes the heroine along by this frame's motion (Vy, and Vx along Angle).
    void CarryPlayer();
    // A platform moving by Vx along Angle takes the objects standing on it along.
    void CarryRiders();
    // True when (DrawX, DrawY) lies inside the view grown by margin pixels on every side.
    bool IsInScreen(float margin);
    // Whether a shot centred on (sx, sy) with radius r touches this object, by its shot shape: the axis box
    // (BoxHit), the box turned by Angle16 (RotatedBoxHit) or else the circle of Radius about (DrawX, DrawY).
    // The box form follows the gravity unless normalBoxForm (the enemy shots' test) holds it to the
    // normal-gravity form.
    bool TouchedByShot(float sx, float sy, float r, bool normalBoxForm) const;
    // The defeat burst at (x, y): six pairs of sparks and streaks, then a smoke ring (EffectKind Shrapnel,
    // Spark, SmokeRing).
    void DefeatBurst(float x, float y);

    stRect SrcRect;        // source rectangle of DrawImageRect
    stRect DstRect;        // destination rectangle (screen) of DrawImageRect
    uint8_t IsDead = 0;    // finished: the manager's sweep deletes it
    uint8_t IsActive = 0;  // inside the activation window, or a pooled object in use
    int Id = 0;            // unique id from the factory; collision code skips its own id
    int DefeatFrames = 0;
    float Bounce = 0;                  // bounce factor on landing (0 = none)
    uint8_t IsSolidBlock = 0;          // a block on the map grid (GridCol, GridRow)
    uint8_t Respawns = 0;              // at 0 HP: back home instead of defeated
    uint8_t DropsLifeUp = 0;           // at 0 HP: throws one LifeUP and stays
    uint8_t IsMidBoss = 0;             // at 0 HP: DefeatMidBoss instead of Defeat
    int Frame = 0;                     // frames in the current state; negative while waiting to respawn
    int AnimCounter = 0;               // counted by the draw pass
    int Color[4] = {255, 64, 64, 64};  // tint: alpha, red, green, blue; 64 is neutral
    uint8_t KeepColor = 0;             // UpdateStatus leaves the tint alone
    int HitStop = 0;                   // frames; Act is not called while above 0
    int Work0 = 0;
    int Param = 0;  // spawn integer
    int Dir = 0;    // facing; bit 0 set = drawn unmirrored
    int HomeParam = 0;
    int Work1 = 0;
    float Radius = 20;     // hit circle
    float HalfWidth = 20;  // hit box half sizes
    float HalfHeight = 20;
    float Scale = 1.0f;  // draw scale
    int Kind = 0;        // eObjectKind
    float Hp = 1.0f;
    float MaxHp = 1.0f;
    int Level = 1;
    int Exp = 1;                 // experience given on defeat
    float ContactDamage = 1.0f;  // what touching it costs the heroine (when HurtsPlayer)
    int Angle16 = 0;             // integer 16-bit angle: wave phase, box rotation, MoveToward's direction
    float Angle = 0;             // movement angle, 16-bit units (spawn value)
    float Param2 = 0;            // second spawn parameter
    uint16_t AnimFrame = 0;      // sprite of DrawAnimFrame
    int HomeParamA = 0;
    int ParamA = 0;
    int ParamB = 0;
    int ParamC = 0;
    int ParamD = 0;
    int ParamE = 0;
    int ParamF = 0;
    int Work2 = 0, Work3 = 0, Work4 = 0, Work5 = 0;
    float ParamG = 0;
    float RespawnParam = 0;         // 1.0 or more sets Respawns
    float ActivateScrollParam = 0;  // 1.0 or more sets ActivateScroll
    float AlwaysActiveParam = 0;    // 1.0 or more sets AlwaysActive
    float StartActiveParam = 0;     // 1.0 or more: active from creation; also "LifeUP thrown" of DropsLifeUp
    int Drops[6] = {};              // kind-0, kind-1, kind-2 coins, LifeUPs, two unused words
    uint8_t WorkFlag0 = 0;
    int DrawAngle = 0;           // sprite rotation, 16-bit units
    float X = 0, Y = 0;          // centre
    float DrawX = 0, DrawY = 0;  // centre at the end of the previous frame: hit tests and drawing use it
    float AuxX = 0, AuxY = 0;
    float HomeX = 0, HomeY = 0;  // spawn position
    float DrawOffsetX = 0, DrawOffsetY = 0;
    int GridCol = -1, GridRow = -1;  // collision-grid cell of a block (-1 = none)
    float Vx = 0;
    float Vx2 = 0;
    float Vy = 0;
    float KnockVx = 0, KnockVy = 0;  // knock-back, decaying x0.95 a frame
    float HomeVx = 0;
    float Work6 = 0, Work7 = 0, Work8 = 0, Work9 = 0;
    float MaxFallSpeed = 12.0f;
    float Gravity = 0.5f;         // pixels per frame per frame
    uint8_t AlwaysActive = 0;     // active wherever the camera is; never deactivated by distance
    uint8_t VanishOffScreen = 0;  // pooled shot or coin: returned to the pool off screen
    int ExtraMargin = 0;          // widens the deactivation window, pixels
    float Top = 0, Left = 0, Right = 0, Bottom = 0;  // hit box; Top is the edge against gravity
    uint8_t HurtsPlayer = 0;
    uint8_t ContactFlagA = 0;
    uint8_t IsSolid = 0;
    uint8_t SafeGround = 0;
    uint8_t IsPlatformBlock = 0;
    uint8_t BoxResolved = 0;
    uint8_t Touched = 0;
    uint8_t Damageable = 0;
    uint8_t IsRideable = 0;
    uint8_t HitWithoutHp = 0;
    uint8_t WorkFlag1 = 0;
    uint8_t BoxHit = 0;         // shots test the axis box
    uint8_t RotatedBoxHit = 0;  // shots test the box rotated by Angle16 (neither: the circle)
    uint8_t NoContact = 0;      // CollideWithObjects is not run
    uint8_t IgnoresPlatforms = 0;
    uint16_t Frozen = 0;
    uint8_t Stompable = 1;
    uint8_t Slippery = 0;
    uint8_t IsLadder = 0;
    uint8_t ActivateScroll = 0;  // moves with the screen while inside the activation window
    uint8_t NoDefeatBurst = 0;
    uint8_t UsesGravity = 1;
    int Medals = 0;
    int HomeMedals = 0;
    int SlopeA = 0, SlopeB = 0;
    int OnSlopeB = 0;
    int OnSlopeA = 0;
    float SlopeOffset = 0;
    uint8_t WallTouch = 0;
    uint8_t Landed = 0;
    uint8_t OnGround = 0;
    uint8_t TurnsAtWalls = 1;
    uint8_t ReflectsAngle = 0;
    uint8_t BoundsCheck = 1;
    uint8_t StandsOnObjects = 1;
    int SparkleTimer = 0;      // frames; may go negative
    uint8_t SparkleHold = 0;   // while set SparkleTimer does not run
    float HitX = 0, HitY = 0;  // where the last shot hit
    uint8_t WorkFlag2 = 1, WorkFlag3 = 1, WorkFlag4 = 1;
    int Element = 0;
    int HitElement = 0;  // 5 = ice
    int ShotPower = 1;   // a pooled shot's strength: the heroine takes 20 x it
    int KnockAngle = 0;
    int State = 0;
    int Work10 = 0, Work11 = 0;
    int DefeatSound = 0;  // 0 to 3
    int GravityMode = 1;  // 1 down, otherwise up
    uint8_t WallOnLeft = 0, WallOnRight = 0;
    uint8_t ShotHit = 0;
    uint8_t WorkFlag5 = 0;
    int Invincible = 0;  // frames
    int LastDamage = 0;
    uint8_t ContactFlagB = 0;
    int Emote = 0;
    int EmoteAlpha = 0;
    int EmoteFrames = 0;
    int MidBossTitle = 0;
    int Work12 = 255;
    int Work13 = 0;
    int MedalSparkleFrames = 0;
    int DefeatStyle = 0;  // end of a defeat: 0 smoke ring, 1 a Glint effect, else none
    // The type id the factory made it from, for the object trace only (0 when made another way).
    int TypeId = 0;

private:
    // The steps of CollideWithBox.
    // Onto one slope surface when it reaches it (a bouncing object bounces off it), landing if it had not.
    void CatchOnSlope(int slope, const stSlopeContact& s, int& onSlope, float bounceSign);
    // Onto a box's top at centre height y: a reflecting mover turns its angle, any other lands.
    void LandOnBox(float y);
    // Up against a box's bottom, y the centre clear of it: a reflecting mover turns, any other stops there.
    void HitBoxFromBelow(float y);
};
