// Classes (type ids): StaffRollObj (247), MapNameDraw (207), ScenarioEvent (227), StaffRollEvent (248),
//   BGChangeEvent (249), TalkTestObj (270).
// The stage events: the map name, the story scenes, the background and music that change with height, the
// talk point, and the ending's staff roll with its credit pictures.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory type 207: the map's name panel. Param is the name (atlas entry), Angle the layout (1 or other).
// Invisible until she comes within 120 pixels sideways, then fades in by 2 a drawn frame, holds until its
// 200th play frame, fades out by 2 and is removed. All of it happens in Draw.
class MapNameDraw : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kHidden = 0,  // until she comes within 120 px sideways
        kShown = 1,   // fades in and holds to its 200th frame
        kFadingOut = 2,
    };

    MapNameDraw();
    void Draw() override;

    int& NameEntry() { return Param; }  // the name's atlas entry
};

// Factory type 227: one of nine story scenes (Param 0-8), each once per save slot by its done flag in
// CSaveData::SlotValues. Runs in CheckCollision, that is in play frames while the event is active.
class ScenarioEvent : public cEnemyObjectBase {
public:
    // The steps (State) of its scenes, by scene.
    // The gate (scene 0).
    enum eGateStep : int {
        kGateWaiting = 0,
        kGateTalk = 1,     // closed: the talk runs
        kGateLeaving = 2,  // closed: the wipe, then back to the map
        kGateOpen = 3,     // open: waiting for her to come near
        kGateOpenTalk = 4,
    };
    // The walk-ins (scenes 1 and 2).
    enum eWalkInStep : int {
        kWalkInHold = 0,  // she is walked in and held for 40 frames
        kWalkInTalk = 1,
        kWalkInLeave = 2,  // the companion walks off to the right
    };
    // The map change (scene 6).
    enum eMapChangeStep : int {
        kMapChangeWaiting = 0,
        kMapChangeTalkStarts = 1,
        kMapChangeTalk = 2,
        kMapChangeWipe = 3,
        kMapChanged = 4,
    };
    // The plain talk scenes (3, 4, 5, 7 and 8).
    enum eSceneStep : int {
        kSceneWaiting = 0,
        kSceneTalk = 1,
        kSceneDone = 2,
    };

    ScenarioEvent();
    void CheckCollision() override;
    void Draw() override;

private:
    void Gate();         // Param 0
    void WalkIn();       // Param 1 and 2
    void MapChange();    // Param 6
    void SimpleScene();  // Param 3, 4, 5, 7 and 8
    // The area-2 map change with its checkpoint at the event.
    void ChangeToArea2();

    int& Scene() { return Param; }  // the story scene, 0-8
};

// Factory type 248: the ending. Waits while any damageable enemy lives, then wipes, shows the result panel
// with the slot's figures, and after two Decide presses returns to the title.
class StaffRollEvent : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kClearing = 0,  // waits for the last enemy, then the wipe and 180 frames of rising sparks
        kResult = 1,    // the clear time; Decide after 240 frames
        kFigures = 2,   // Decide after 180 frames
        kClosing = 3,   // the wipe, then back to the title
    };

    StaffRollEvent();
    void Act() override;
    void Draw() override;

    int ClearHours = 0, ClearMinutes = 0, ClearSeconds = 0;  // the slot's play time at the end
    int PanelAlpha = 0;                                      // alpha of the panel's figures

private:
    void DrawFigures(int alpha);
};

// Factory type 249: six full-screen pictures (image sets 20-25) that cross-fade, and the BGM layers that
// step up one at a time, by the heroine's height. Param holds the picture 0-5.
class BGChangeEvent : public cEnemyObjectBase {
public:
    BGChangeEvent();
    void Act() override;
    void Draw() override;

    int LayerAlpha[6] = {255, 0, 0, 0, 0, 0};

    int& Picture() { return Param; }  // the picture shown, 0-5
};

// Factory type 270 (Kind 227): a talk point. Up pressed while she stands at it starts talk scene Param;
// Angle picks its picture. It can be talked to again after every talk.
class TalkTestObj : public cEnemyObjectBase {
public:
    TalkTestObj();
    void Act() override;
    void Draw() override;

    int& TalkScene() { return Param; }  // the talk scene it starts
};

// Factory type 247 (Kind 200): one credit picture (frame Param of set 179) drifting vertically at the
// record's speed value, carrying the heroine when she stands on it, carrying a medal to be shot out.
class StaffRollObj : public cEnemyObjectBase {
public:
    StaffRollObj();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    uint8_t Rider = 0;  // she stands on it

    int& Picture() { return Param; }  // frame of set 179
};

// The spell a credit picture of picture `picture` carries.
int StaffRollMedal(int picture);
