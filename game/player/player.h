// The player character (least form until the heroine is built): the fields the game start resets.
#pragma once

#include <cstdint>

class cPlayer {
public:
    // Places her at (x, y), world pixels: position, start-of-frame position and the fly-back target.
    // (Least form: the position history and the box come with the heroine.)
    void SetPosition(int& x, int& y);

    float X = 0, Y = 0;            // world pixels, the centre
    float PrevX = 0, PrevY = 0;    // the centre at the start of the frame
    float SafeX = 0, SafeY = 0;    // where a hit flies her back to
    float Vx = 0, Vy = 0;          // velocity, pixels per frame
    float PushVx = 0, PushVy = 0;  // extra motion from conveyors and wind, pixels per frame
    int Hp = 3, MaxHp = 3;
    int Mp = 0, MaxMp = 0;
    int Level = 1;
    uint32_t Exp = 0;
    int NextLevelExp = 10;
    float AttackPower = 10.0f;
    int EquippedMagic[2] = {8, 8};  // eMagicKind; 8 is the starting spell Ball
    int MagicCooldown[2] = {0, 0};
    int SelectedMagicSlot = 0;     // 0 or 1
    int CastState = 0;             // 1 while a magic action runs
    int StarInvincibleTime = 0;    // frames
    int DamageInvincibleTime = 0;  // frames
    int SpeedUpTime = 0;           // frames
};

extern cPlayer g_Player;

// A new game's player: level 1, attack power 10, no experience (next level at 10), the starting spell in
// both magic slots, cooldowns and timers 0, the slot's miss count 0, full HP.
void ResetPlayerForNewGame();
