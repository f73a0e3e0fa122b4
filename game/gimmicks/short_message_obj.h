// Classes (type ids): ShortMessageObj (208).
// The companion talk in the panel at the bottom of the screen: a scripted exchange (messages 0-26) or a
// random cheer (100-104), line by line with voices. One exchange at a time: cGameState::BalloonOpen.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Factory type 208. Param = the message. With ParamD and ParamA 0 it triggers once it is near the view,
// else when the heroine is within ParamD pixels across and ParamA pixels up or down. State 0 waiting, 1
// showing (a line advances when Frame reaches the line time), 2 closed (removed 120 frames later).
// ParamG becomes 1 once the opening sound has played. Message 104 is the chat the scene makes every 7200
// frames: it starts at once, waits 600 frames, then opens over whatever is open. A message number without
// an entry is an empty message that closes on its first shown frame.
class ShortMessageObj : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWaiting = 0,
        kShowing = 1,  // a line advances when Frame reaches its time
        kClosed = 2,   // removed 120 frames later
    };

    ShortMessageObj();
    void CheckCollision() override;
    void Draw() override;

    uint8_t Triggered = 0;
    int LineCounter = 0;
    int LineTime = 420;  // frames of the current line
    int RandomPick = 0;
    int TextX = 115;

private:
    void Start();
    void Close();
    void DrawScripted();
    void DrawRandom();
    // Line text in the plate of slot (screen), with the slot's text alpha.
    void DrawLine(const char16_t* text, int slot);
    uint8_t m_SetOpen = 0;  // this balloon set BalloonOpen (an empty message clears only its own)

    int& ReachY() { return ParamA; }         // pixels up or down
    int& ReachX() { return ParamD; }         // pixels across
    float& SoundPlayed() { return ParamG; }  // 1 once the opening sound has played

    int& Message() { return Param; }  // the message number
};

// Plays line `voice` of a speaker of the talk panel (the heroine's lines are voice events).
void PlayTalkVoice(int speaker, int voice);
