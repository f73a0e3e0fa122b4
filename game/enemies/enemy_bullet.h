// Classes (type ids): EnemyBullet (pool EnemyBullets).
// The pooled enemy shot: one of the 601 objects of CharacterManager::EnemyBullets, launched by
// CharacterManager::CreateEnemyBullet, moved, stopped by walls, aged, reacting to water, and drawn by kind.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// The move mode of a shot (its State). Any other value moves nothing: the shot stands where it was fired.
enum class eEnemyBulletMove : int {
    None = 0,
    Straight = 1,
    Falling = 4,       // straight plus a vertical speed that grows 0.14 a frame toward gravity
    Accelerating = 7,  // the speed grows by ParamG a frame
    ByKind = 9,        // crawls along solid surfaces (MoveByDirection)
    Turning = 12,      // the angle turns by ParamG a frame
};

// A shot uses the base fields as follows: Dir = its kind (look, radius, element), State = its move mode,
// Vx = speed along Angle16 (16-bit angle), Vy = the Falling mode's extra fall, ParamG = acceleration or turn
// a frame, RespawnParam = life in frames (0: 1200), ParamD = frames a turning shot turns (0: for ever),
// VanishOffScreen = ended 300 px outside the view, SparkleHold = has touched water (set by Water, cleared by
// a launch), ContactFlagB = a speed field pushed it this frame. A crawler (ByKind) reads Angle as its
// direction code (0 or 2 down, 4 left, 6 right, 8 up) and Angle16 as its hand (0 clockwise, 1 anticlockwise).
class EnemyBullet : public cEnemyObjectBase {
public:
    // The pool row of the type table: kind 400, always active (never switched off by the camera) and
    // returned to the pool off screen, among others.
    EnemyBullet() { ApplyEnemyBulletRow(*this); }
    ~EnemyBullet() override = default;

    // One frame: age, motion by the move mode, the water reactions. Called only while active and no time
    // stop runs.
    void Act() override;
    // The crawl of ByKind shots: one step of Vx pixels in the direction code, then the turn at surfaces.
    void MoveByDirection() override;
    // The other move modes, one step along Angle16 at Vx each (see eEnemyBulletMove); the distance grows
    // by the step's |dx| + |dy|.
    void MoveStraight();
    void MoveFalling();
    void MoveAccelerating();
    void MoveTurning();
    // Once a frame after the objects' collisions: walls and solid objects once the shot has travelled
    // Radius + 62 px, the fire trail, the life and its fade, slow motion, the draw position.
    void CheckCollision() override;
    // Ends the shot on a solid object (which takes the shot's element) or a solid map chip it overlaps.
    void CollideWithObjects() override;
    // The glow and the body of the shot's kind; also sets Radius and Element (every sub-state, so also while
    // paused).
    void Draw() override;

    // Back to the pool: not active, kind and move mode 0, no distance.
    void End();

    int SpareColor[3] = {255, 255, 255};  // not read
    uint8_t SparkDone = 0;                // an element-7 shot has made its water spark (once per launch)
    uint8_t StopsAtSolids = 1;            // never changed; solid objects stop the shot only while 1
    int PulseHeight = 60;                 // drawn height of shot kinds 20-23, pixels
    uint8_t PulseGrowing = 0;
    int Alpha = 255;     // draw alpha; 250 at launch
    float Distance = 0;  // path length travelled, pixels (sum of |dx| + |dy|)
    int Spare = 0;       // 0 again at every launch; not read

private:
    // The five sparks of a shot stopped by a wall or a solid object.
    void Sparks();

    float& Step() { return ParamG; }      // the speed or turn added a frame
    int& TurnFrames() { return ParamD; }  // frames a turning shot turns (0: for ever)
};
