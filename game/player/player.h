// The player character (least form until the heroine is built): the fields the game start and the stage
// play read, and the per-frame steps the in-game scene calls (empty until the heroine is built).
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
    int StarInvincibleTime = 0;              // frames
    int DamageInvincibleTime = 0;            // frames
    int SpeedUpTime = 0;                     // frames
    float CheckpointX = 0, CheckpointY = 0;  // restart position of the checkpoint
    float CenterOffsetY = 0;                 // aiming point below the centre, pixels
    int HitRadius = 0;                       // touch radius, pixels
    uint8_t Returning = 0;                   // flying back to safe ground after a hit
    uint8_t InWater = 0;
    int SelectedMagicSlot = 0;  // 0 or 1
    int CastState = 0;          // 1 while a magic action runs
    float GravityScale = 1.0f;  // factor on her gravity step
    int AnimCounter = 0;        // animation tick of the current pose
    int ActionState = 0;        // pose number; bit 0 set: facing left (6 falling, 104 the goal pose)
    uint8_t OnGround = 0;       // standing on a map chip or a solid object this frame
    // Read and written by the stage objects (carrying platforms, defeat drops, medal knock-out, the aim).
    float DecoyX = 0, DecoyY = 0;  // the live decoy's position; both 0 when there is none
    uint8_t Jumping = 0;
    uint8_t SideContact = 0;  // touching a wall sideways: carrying platforms do not push her along
    uint8_t PushedRight = 0;
    uint8_t Embedded = 0;  // stuck in a solid: a carrying platform frees her
    int StompCount = 0;    // stomps since the last landing

    // The in-game scene's per-frame steps, in play order. Empty in the least form.
    void UpdateInput();
    void UpdatePhysics();
    void ResetContacts();
    void UpdateCollision();
    void UpdateHistory();
    // A hit costing `damage`. Empty in the least form.
    void TakeHit(int damage);
    void Draw();
    // The per-stage reset. Empty in the least form.
    void ResetForStage();
    // Hp += tenths x (MaxHp / 10, whole division), capped at MaxHp.
    void Heal(int tenths);
    // One of her voice lines for the event (7 a checkpoint). Silent in the least form.
    void PlayVoice(int event);
    // Rebuilds her box after a carrying object moved her. Nothing in the least form (she has no box yet).
    void RefreshHitBox();
    // Experience from a defeated object. Least form: Exp += exp (no level-up yet).
    void AddExp(unsigned exp);
};

// The hit burst where the heroine was hit (effects). Empty in the least form.
void SpawnHitBurst(float x, float y);

extern cPlayer g_Player;

// A new game's player: level 1, attack power 10, no experience (next level at 10), the starting spell in
// both magic slots, cooldowns and timers 0, the slot's miss count 0, full HP.
void ResetPlayerForNewGame();
