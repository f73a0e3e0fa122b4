// The camera: which 1280 x 720 part of the world the screen shows, its four follow modes, the screen shake,
// the parallax of the background layers and the world-map follow of the stage select.
#pragma once

#include <cstdint>

#include "game/stage/auto_scroll.h"

class cCamera {
public:
    // The in-stage camera step, once per frame in Play and GameClear after the collision passes: follows
    // the heroine (g_Player) or rides g_AutoScroll by Mode, moves the parallax offsets of g_Stage, runs the
    // shake and keeps the view inside the map of g_Map (not while a shake runs).
    void FollowPlayer();
    // The world-map step of the stage select, once per frame: the view accelerates after the walker (the
    // player's position) by 1 a frame up to 8 and is held inside a 2048 x 4096 area. DeltaX and DeltaY are
    // the view's velocity here.
    void FollowStageSelect();
    // Starts a shake of `frames` frames whose first step is `magnitude` pixels long. A direction already
    // set in ShakeAngle is kept; otherwise one within -6000..6000 is drawn.
    void StartShake(int magnitude, int frames);
    // One shake step (called by FollowPlayer): on every frame that leaves an even number of frames the
    // offsets move by the magnitude, which then shrinks by a fifth, and a new direction back toward the
    // rest position is drawn. Offsets, magnitude and direction are 0 once no frames are left.
    void UpdateShake();

    // The verbs the bosses, events and gimmicks move and hold the view by (so a search for a verb finds
    // every caller). Each writes only the fields it names.
    // Locked 1: no auto-scroll, the follow stands still (a boss arena, the special enemy zone).
    void Lock() { Locked = 1; }
    void Unlock() { Locked = 0; }
    // The shake's magnitude (pixels) and frames, without drawing a direction (StartShake draws one).
    void SetShake(float magnitude, int frames) {
        ShakeMagnitude = magnitude;
        ShakeFrames = frames;
    }
    // Moved with what carries the heroine: X or Y by `d` pixels.
    void ScrollByX(float d) { X += d; }
    void ScrollByY(float d) { Y += d; }
    void SetMode(eCameraMode mode) { Mode = mode; }
    // The view's top-left corner put at (x, y), world pixels.
    void MoveTo(float x, float y) {
        X = x;
        Y = y;
    }
    // The fly-back's pull on a following view: 1 pixel a frame toward the heroine's centre (x, y) on each
    // axis where the view has drifted from her (X more than 641 either side, Y outside 339..381 below it).
    void NudgeToward(float x, float y) {
        if (X > x - 641) X -= 1;
        if (X < x + 641) X += 1;
        if (y >= Y + 381) Y += 1;
        if (y <= Y + 339) Y -= 1;
    }
    // The view of a checkpoint: CheckpointX and CheckpointY, and CheckpointMode the present Mode.
    void MarkCheckpoint(float x, float y) {
        CheckpointX = x;
        CheckpointY = y;
        CheckpointMode = static_cast<int32_t>(Mode);
    }

    float X = 0, Y = 0;  // top-left corner of the view, world pixels
    // In a stage: how far the follow moved the view this frame (0 when it did not follow); on the stage
    // select: the view's velocity, pixels per frame.
    float DeltaX = 0, DeltaY = 0;
    float CheckpointX = 0, CheckpointY = 0;    // view position saved with a checkpoint
    float ShakeOffsetX = 0, ShakeOffsetY = 0;  // shake displacement of the background layers, pixels
    uint8_t Locked = 0;    // set by bosses and the special enemy zone: no auto-scroll, Follow stands still
    uint8_t AtCorner = 0;  // the clamp pressed the view against a map limit on both axes this frame
    float ShakeMagnitude = 0;  // length of the next shake step, pixels
    int32_t ShakeFrames = 0;   // frames of shake left
    int32_t ShakeAngle = 0;    // 16-bit direction of the next shake step; 0 = none chosen
    eCameraMode Mode = eCameraMode::Follow;
    int32_t CheckpointMode = 0;  // Mode saved with a checkpoint
};

extern cCamera g_Camera;

// Places the camera and the auto-scroll for a new stage or area: on marker 0 of route 0 when the stage has
// one (riding the route in the marker's mode), else centred on the heroine's start of frame in mode Follow.
// Clears the lock and the shake. The view is not clamped here; the first FollowPlayer does it.
void ResetCameraAndScroll();
