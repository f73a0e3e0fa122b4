// The heroine: one record (g_Player) with her statistics, motion, tuning, hit box, contact flags, pose, magic
// slots and timers, and her per-frame steps (input, physics, collision, damage, experience and voices).
#pragma once

#include <cstdint>

#include "game/player/magic_kind.h"

class cBossBase;
class cEnemyObjectBase;
struct stBoxContact;
struct stContactBox;
struct stSlopeContact;

// Entries of the weapon damage and stun tables ("txt/playermagicdamage.txt", "txt/playermagicpiyori.txt").
constexpr int kMagicTableSize = 70;

class cPlayer {
public:
    // Every field at its start value, both weapon tables 0, the magic action CastNone.
    cPlayer();
    virtual ~cPlayer() = default;
    cPlayer(const cPlayer&) = default;
    cPlayer& operator=(const cPlayer&) = default;

    // Places her at a spawn point (world pixels): position, start of frame and safe point, the box around
    // it (top above the centre whatever the gravity) and the whole position history.
    virtual void SetPosition(const int* x, const int* y);

    // The per-stage reset: motion, contacts, timers and pose to 0; then both weapon tables read again.
    // Position, HP, level, experience, magic points, slots and cooldowns are kept.
    void ResetForStage();

    // Per-frame steps in the play order: input and the magic action, motion, contact flags cleared (with the
    // water-exit splash), collision, end-of-frame history.
    void UpdateInput();
    void StartJump();
    void UpdatePhysics();
    void ResetContacts();
    void UpdateCollision();
    void CollideWithObjects();
    // Pushes her out of one box or onto one slope. top is the edge against gravity; slopes are 45 or 30
    // (degrees) or a 16-bit angle, 0 for flat; column and row -1 for a box without a grid cell.
    void CollideWithBox(float top, float bottom, float left, float right, uint8_t solid, uint8_t platform,
                        int slopeUpRight, int slopeUpLeft, int column, int row, uint8_t icy, uint8_t hurts,
                        float boxVy);
    // The boss's touch and stomp (boss in battle only); hit and damage collect the pass's first hit.
    void TouchBoss(cBossBase& boss, bool& hit, int& damage);
    // A stomp on the object from above: her bounce, its damage and freeze. True when she stomped it.
    bool StompObject(cEnemyObjectBase& o);
    // The touch of a harmful object (any object under the star). True when the pass over the objects
    // stops: the first hit of the frame.
    bool TouchObject(cEnemyObjectBase& o, bool& hit, int& damage);
    // Her centre within the object's touch shape: box, segment, turned box or circle.
    bool TouchesShape(cEnemyObjectBase& o);
    // count stomp sparks under her feet, fanned around a random start angle.
    void StompSparks(int count);
    // An AirBound in slot 0 is ready again (cooldown 0); with bothSlots one in slot 1 gets cooldown 1.
    void RechargeAirBound(bool bothSlots);
    void Land();
    // Her head hit something while rising; y is her new centre before the 1-pixel separation.
    void HitCeiling(float y);
    void RefreshHitBox();
    void UpdateHistory();
    // Her frame in the draw pass (after the HUD): the pose animation and its endings, her cell of the
    // sheet and what goes with it (ball, umbrella, magic circle, after-images, board, bubble, numbers).
    void Draw();
    // The rising experience numbers of the last gains; each shows for 90 frames.
    void DrawExpPopups();
    // The pose endings of the frame's counter: back to standing (or the pose replayed while a spell locks
    // her); the pick-up poses also end the pick-up pause.
    void EndPose();
    // The goal pose's item and bursts at their ticks (advanced: the counter moved this frame).
    void RunGoalPose(bool advanced);
    // Sets the pose with her facing kept and the special cases of the small size, the casting forms and
    // the pick-up; a value that is not a pose that can be set leaves the pose.
    void SetActionState(int pose);

    // One hit: costs one life of the save slot whatever the damage (which only sizes the number shown),
    // counts a miss and starts the fly-back to the safe point. Refused while invincible or outside Play.
    void TakeHit(int damage);
    // Heals tenths tenths of MaxHp (MaxHp / 10 per tenth, whole division), never above MaxHp.
    void Heal(int tenths);
    // Adds experience; at most one level-up per call.
    void AddExp(uint32_t exp);
    // Speaks the line of a voice event 0 to 116 (0 to 8 choose at random and set VoiceTime).
    void PlayVoice(int event);

    // Binds the per-frame magic action of spell magicKind (0-42; other values and the blank ids 7, 17, 23
    // and 26 keep the binding). Bound during a medal's pick-up pause (HitStopFrames >= 49) the spell's
    // voice plays; binding TeaTime also ends the damage invincibility.
    void SetMagicAction(int magicKind);
    // Ends the running cast: the pose keeps only its facing bit; cast state, cast frame, animation counter
    // and charge 0; gravity scale 1.
    void ResetMagicAction();
    // The pose of a cast: on the ground the casting form of her walk, run or turn (else standing), in the
    // air the casting form of falling or rising.
    void CastPose();
    // The cast flash (effect 109 in front of her hand).
    void CastFlash();
    // The swim stroke in water on a press of Magic or Jump (Swim, and BasicShotLarge's free stroke).
    void SwimStroke();

    // The magic actions (one is bound into MagicAction and runs once a frame at the end of UpdateInput).
    // The action of no spell: on the press of Magic with no cast running, the attack pose and its voice.
    void CastNone();
    // The action of the spells that work without one (the passive spells and blank 30).
    void CastNothing() {}
    void CastBasicShot();
    void CastBasicShotLarge();
    void CastFire();
    void CastWindCutter();
    void CastAquaBubble();
    void CastMagicalBeachBall();
    void CastGroundSpark();
    void CastThunder();
    void CastPetitStar();
    void CastForceRing();
    void CastIce();
    void CastSpark();
    void CastSplash();
    void CastBall();
    void CastDashBroom();
    void CastAirBound();
    void CastSwim();
    void CastWind();
    void CastControlBubble();
    void CastMagicalArrow();
    void CastChargeWater();
    void CastMagicalAxe();
    void CastMagicalSword();
    void CastAquaParasol();
    void CastMagicalBomb();
    void CastWarp();
    // One charge particle drawn in toward her (still and larger once the charge is full).
    void ChargeParticle(bool full);
    // The full-charge burst: a ring and `sparks` sparks.
    void FullChargeBurst(int sparks);
    void CastRollingNeedle();
    void CastDecoy();
    void CastStop();
    void CastSlow();
    void CastSpeedUp();
    void CastTeaTime();
    void CastInvincible();
    // Stop (slow false) and Slow (true): the chant's wind-up, then the world stops or slows.
    void CastTimeSpell(bool slow);

    // The cooldown of the selected slot (slot 0 when the slot number is not 0 or 1).
    int& SelectedCooldown() { return MagicCooldown[SelectedMagicSlot == 1 ? 1 : 0]; }
    // The gate in front of a cast: its trigger on the Magic button and the selected slot's cooldown run out;
    // with a cost, Mp of at least that much too.
    bool CanCast(bool trigger) { return trigger && SelectedCooldown() <= 0; }
    bool CanCast(bool trigger, int cost) { return CanCast(trigger) && Mp >= cost; }
    // Both slots hold the spell: its doubled form.
    bool Doubled(int spell) const { return EquippedMagic[0] == spell && EquippedMagic[1] == spell; }

    // The spell of the selected slot (None when the slot number is not 0 or 1).
    int SelectedSpell() const;
    // Facing bit of the pose: 1 facing left.
    int Facing() const { return ActionState & 1; }

    // The verbs the bosses, events and gimmicks move and hold her by (their writes go through these, so a
    // search for a verb finds every caller). Each writes only the fields it names.
    // Held for a talk or a cut-in: ControlFrozen 1 and the pose.
    void HoldForTalk(int pose) {
        ControlFrozen = 1;
        ActionState = pose;
    }
    // Held where she stands: ControlFrozen 1, the pose kept.
    void HoldStill() { ControlFrozen = 1; }
    // Held after a won battle: AnimCounter 0 and ControlFrozen 1.
    void HoldForWin() {
        AnimCounter = 0;
        ControlFrozen = 1;
    }
    // Control back: ControlFrozen 0.
    void ReleaseHold() { ControlFrozen = 0; }
    // The pose as it is (ActionState), with none of SetActionState's special cases.
    void SetPose(int pose) { ActionState = pose; }
    // The pose shown at once: ActionState and DrawnActionState.
    void ShowPose(int pose) { ActionState = DrawnActionState = pose; }
    // Her position: X and Y, world pixels.
    void PlaceAt(float x, float y) {
        X = x;
        Y = y;
    }
    void PlaceAtX(float x) { X = x; }
    void PlaceAtY(float y) { Y = y; }
    // Moved by (dx, dy) pixels: X and Y.
    void MoveBy(float dx, float dy) {
        X += dx;
        Y += dy;
    }
    void MoveByX(float dx) { X += dx; }
    void MoveByY(float dy) { Y += dy; }
    // Carried vertically by a lift: Y and PrevY move together, so the move is not read as a fall.
    void CarryY(float dy) {
        Y += dy;
        PrevY += dy;
    }
    // Stood on a moving surface: her centre Y and her box's top and bottom edges.
    void StandAt(float y, float boxTop, float boxBottom) {
        Y = y;
        BoxBottom = boxBottom;
        BoxTop = boxTop;
    }
    // OnGround 1 with nothing else of a landing (Land does the rest).
    void MarkOnGround() { OnGround = 1; }
    // Embedded 0: she is no longer read as pushed into a wall.
    void ClearEmbedded() { Embedded = 0; }
    // Off the ground: OnGround 0.
    void LeaveGround() { OnGround = 0; }
    // Velocity set, pixels per frame.
    void SetVx(float v) { Vx = v; }
    void SetVy(float v) { Vy = v; }
    // Both velocities 0.
    void StopMoving() { Vx = Vy = 0; }
    // Velocity added, pixels per frame.
    void AddVx(float dv) { Vx += dv; }
    void AddVy(float dv) { Vy += dv; }
    // Blown away along a 16-bit angle: off a ladder (to the falling pose, facing kept), ActionLockTime 6,
    // Vx = cos * speedX, Vy = sin * speedY, and in the air a jump frame past the jump's end.
    void BlowAway(int angle, float speedX, float speedY);
    // The restart point of a checkpoint (CheckpointX, CheckpointY).
    void SetCheckpoint(float x, float y) {
        CheckpointX = x;
        CheckpointY = y;
    }
    // StarInvincibleTime set to `frames`.
    void GrantStarInvincibility(int frames) { StarInvincibleTime = frames; }
    // DamageInvincibleTime set to `frames` (0 ends the invincibility after a hit).
    void SetDamageInvincibility(int frames) { DamageInvincibleTime = frames; }
    // Returning 1: the next frames fly her back to the safe point.
    void StartFlyBack() { Returning = 1; }
    // OnLadder 0 (the pose is the caller's).
    void DropLadder() { OnLadder = 0; }
    // ActionLockTime and MoveLockTime set to `frames`.
    void LockActions(int frames) { ActionLockTime = frames; }
    void LockMoves(int frames) { MoveLockTime = frames; }
    // FallFrames 0: the fall so far no longer counts.
    void ClearFall() { FallFrames = 0; }
    // JumpFrame past JumpFrameMax by 2: the held jump lifts no more.
    void EndHeldJump() { JumpFrame = JumpFrameMax + 2; }
    // The push of conveyors, wind and enemies: PushVx set, or PushVx, PushVy added to.
    void SetPushVx(float v) { PushVx = v; }
    void AddPushVx(float dv) { PushVx += dv; }
    void AddPushVy(float dv) { PushVy += dv; }
    // The ground under her this frame: a conveyor (OnConveyor 1) or ice (OnIce 1).
    void MarkOnConveyor() { OnConveyor = 1; }
    void MarkOnIce() { OnIce = 1; }
    // In water this frame: InWater 1 and one more frame in it (WaterFrames).
    void MarkInWater() {
        InWater = 1;
        WaterFrames += 1;
    }
    // The direction of the water surface she crossed last (16-bit angle).
    void SetWaterSurfaceAngle(int angle) { WaterSurfaceAngle = angle; }
    // Standing on a water surface (OnWaterSurface 1); the hover's time starts at 60 when it has run out.
    void MarkOnWaterSurface() { OnWaterSurface = 1; }
    void StartWaterHover() {
        if (WaterHoverTime <= 0) WaterHoverTime = 60;
    }
    // The cold water's gauge lowered by `d`, kept within -100..100.
    void LowerWaterGauge(float d);
    // At a goal: GoalReached 1 and AnimCounter 0.
    void MarkGoalReached() {
        GoalReached = 1;
        AnimCounter = 0;
    }
    // The pose's animation from its start: AnimCounter 0.
    void RestartAnimation() { AnimCounter = 0; }
    // The normal size back: half sizes of the normal body, SmallSize 0 (the position is the caller's).
    void GrowToNormalSize() {
        HalfWidth = NormalHalfSize[0];
        HalfHeight = NormalHalfSize[1];
        SmallSize = 0;
    }
    // GravityScale set (1 normal).
    void SetGravityScale(float scale) { GravityScale = scale; }
    // The pose now kept to come back to after a pick-up (SavedActionState := ActionState).
    void SavePose() { SavedActionState = ActionState; }
    // A medal's spell into the selected slot with `cooldown`: the slot's spell (when it holds one) moves to
    // the other slot, and its cooldown always does.
    void TakeSpellIntoSelectedSlot(int spell, int cooldown);
    // Hit points and magic points: Hp and MaxHp set, Hp raised by `amount`, or both Mp and Hp full.
    void SetHp(int hp) { Hp = hp; }
    void SetMaxHp(int maxHp) { MaxHp = maxHp; }
    void GainHp(int amount) { Hp += amount; }
    void RefillMpAndHp() {
        Mp = MaxMp;
        Hp = MaxHp;
    }
    // VoiceTime set: no voice of her own for `frames` frames.
    void HoldVoice(int frames) { VoiceTime = frames; }

    int MaxHp = 1;
    int Hp = 1;
    int Level = 1;
    float AttackPower = 10.0f;
    uint32_t Exp = 0;
    uint32_t NextLevelExp = 10;
    int ExpGainHistory[10] = {};  // last ten gains shown as rising numbers; 0 = slot free
    int ExpPopupFrames[10] = {};
    float ExpPopupY[10] = {};
    int ExpGainIndex = 0;  // next ring slot, 0..9
    int MaxMp = 50;
    int Mp = 50;
    int MagicCost = 0;
    int ExtraAnimFrame = 0;
    int ParasolFrame = 0;
    int GlowColor[3] = {64, 64, 64};  // red, green, blue of the long-fall glow
    float GravityScale = 1.0f;
    uint8_t GoalReached = 0;
    float X = 200, Y = 80;          // centre, world pixels
    float PrevX = 200, PrevY = 80;  // centre at the end of the previous frame
    float DecoyX = 0, DecoyY = 0;
    float CheckpointX = 200, CheckpointY = 80;
    float SafeX = 0, SafeY = 0;  // last safe ground: the fly-back's target
    uint8_t OnSafeGround = 0;
    uint8_t Returning = 0;  // flying back to the safe point
    int SafeGravity = 1;
    float PositionHistory[2][4] = {};         // [0] x, [1] y of the last four frames, newest first
    float RunSpeed = 6.5f, WalkSpeed = 4.0f;  // pixels per frame, in force this frame
    float NormalRunSpeed = 6.5f, NormalWalkSpeed = 4.0f;
    float WaterRunSpeed = 5.0f, WaterWalkSpeed = 3.0f;
    float BallRunSpeed = 8.0f, BallWalkSpeed = 8.0f;
    float WalkAccel = 0.4f, RunAccel = 0.8f;
    float NormalWalkAccel = 0.4f, NormalRunAccel = 0.8f;
    float WaterWalkAccel = 0.3f, WaterRunAccel = 0.6f;
    float BallWalkAccel = 0.2f, BallRunAccel = 0.1f;
    float Vx = 0, Vy = 0;  // pixels per frame, positive Vy down
    float AirSpeed = 4.0f;
    float AirAccel = 0.3f;
    float NormalAirSpeed = 4.0f;
    float IceAccel = 0.1f;
    uint8_t OnIce = 0;
    float PushVx = 0, PushVy = 0;  // conveyors, wind, enemies; decays by 0.4 a frame
    float WaterGauge = 0;          // -100..100
    int MagicAimAngle = 0;
    int WaterSurfaceAngle = 0;  // direction of the water surface last crossed
    float JumpHoldLift = 0.6f;
    float JumpSpeed = 10.0f;
    float NormalJumpSpeed = 10.0f, WaterJumpSpeed = 9.0f, BallJumpSpeed = 12.0f;
    float MaxFallSpeed = 9.0f;
    float NormalMaxFallSpeed = 9.0f, WaterMaxFallSpeed = 8.0f, WindMaxFallSpeed = 4.0f,
          BallMaxFallSpeed = 10.0f;
    float ApexGravity = 0.3f, Gravity = 0.65f;  // ApexGravity while abs(Vy) <= 1.5
    float NormalApexGravity = 0.3f, NormalGravity = 0.65f;
    float WaterApexGravity = 0.2f, WaterGravity = 0.5f;
    float WindApexGravity = 0.15f, WindGravity = 0.25f;
    float BallApexGravity = 0.35f, BallGravity = 0.75f;
    int JumpFrame = 0;  // frames the jump has been held; JumpFrameMax + 1 or more ends the lift
    int JumpFrameMax = 14;
    int NormalJumpFrameMax = 14;
    int JumpFrameBase = 15;
    int FallFrames = 0;  // frames in the air falling
    float Friction = 0.7f;
    float NormalFriction = 0.7f, WaterFriction = 0.5f, IceFriction = 0.04f, BallFriction = 0.1f;
    int StompCount = 0;
    float BoxTop = 53, BoxLeft = 185, BoxRight = 215, BoxBottom = 107;  // BoxTop: the edge against gravity
    int HalfWidth = 15, HalfHeight = 27;
    int NormalHalfSize[2] = {15, 30};
    int CrouchHeightUnit = 15;
    int SmallHalfSize[2] = {14, 15};
    int HitRadius = 14;
    int NormalHitRadius = 14, SmallHitRadius = 4;
    float CenterOffsetY = 0;
    uint8_t ChargeReady = 0;
    int ScrollSqueezeFrames = 0;
    uint8_t InWater = 0;
    int WaterFrames = 0;
    uint8_t Running = 1;
    uint8_t KnockedBack = 0;
    int DamageInvincibleTimeMax = 100;
    int DamageInvincibleTime = 0;
    uint8_t OnLadder = 0;
    uint8_t Jumping = 0;
    uint8_t OnGround = 0;
    uint8_t SmallSize = 0;
    uint8_t OnWaterSurface = 0;
    int WaterHoverTime = 0;
    int SlopeUpLeft = 0;   // ground under her rising to the left: 45, 30, a 16-bit angle, 0 = none
    int SlopeUpRight = 0;  // rising to the right
    uint8_t SideContact = 0;
    float SlopeStep = 0;
    uint8_t PushedLeft = 0, PushedRight = 0;
    uint8_t ControlFrozen = 0;
    float SpriteRect[4] = {};
    float SpriteDst[4] = {};
    int SpriteCellWidth = 80, SpriteCellHeight = 80;
    int AnimCounter = 0;
    int ActionState = 0;  // pose; bit 0 set = facing left
    int DrawnActionState = 0;
    int SavedActionState = 0;
    int SpriteOffset[2] = {};
    int DrawAlpha = 0;
    int SelectedMagicSlot = 0;  // 0 or 1
    int EquippedMagic[2] = {MagicKind::Ball, MagicKind::Ball};
    int MagicCooldown[2] = {};
    int CastTimer = 0;
    int ActionLockTime = 0;
    int MoveLockTime = 0;
    int CastState = 0;
    int CastFrame = 0;
    uint8_t ComboQueued = 0;
    // The bound magic action. A pointer to member: a copy of the record calls its own members.
    void (cPlayer::*MagicAction)() = &cPlayer::CastNone;
    float MagicDamage[kMagicTableSize] = {};
    float MagicStun[kMagicTableSize] = {};
    int ReturnAngle = 0;
    int BallRollAngle = 0;  // 0..65535
    float BallSquash = 1.0f;
    int FrameCounter = 0;
    int SpeedUpTime = 0;
    int StarInvincibleTime = 0;
    uint8_t OnConveyor = 0;
    int VoiceTime = 0;
    uint8_t Embedded = 0;
    int FlashColor[3] = {64, 64, 64};
    float ReturnDistance = 9999.0f;

private:
    // The steps of UpdateInput, in the order it runs them.
    // The speeds, accelerations and jump of the frame: ladder (stopped), ball, water or normal.
    void ChooseMotionSet(int spell);
    // The half sizes and hit radius of her size (Minimum small); growing back lifts her out of the floor.
    void ChooseBodySize(bool small);
    // Running from the walk button by the button mode of the settings.
    void ReadWalkButton();
    // On a ladder: sideways off it, up, down, and the jump or the drop off it.
    void Climb(int sign, bool small, int facing);
    // Toward the side (left or right) of a ladder she overlaps: Vx -3 or 3.
    void StepOffLadder(int sign, bool left);
    // On the ground: acceleration and pose of a held direction, the crouch, the ball's held jump.
    void Walk(int spell, bool small);
    // In the air: the fall count and the steering and pose of a held direction.
    void SteerInAir(bool small);

    // The steps of UpdatePhysics, in the order it runs them.
    // The glow of a long fall (particles, and the colour to and from it).
    void UpdateFallGlow();
    // The fly-back to the safe point after a fall (moons back, camera pulled along), ending there.
    void FlyBack();
    // Friction, gravity and fall cap of the frame: water, wind, ball or normal.
    void ChoosePhysicsSet(int spell);
    // The frame counter, the lock, cooldown and invincibility timers, the water gauge's drift.
    void StepTimers();
    // Knock-back ends; friction, air poses and the held jump while not pushed into a wall.
    void StepControl(int spell, int sign, bool small);
    // On the ground: friction with no direction held (ice slides) and the standing pose at rest.
    void SlowOnGround(bool direction);
    // In the air: the falling poses, the end of the held jump and the air drag.
    void SlowInAir(bool direction, int sign, bool small);
    // The held jump keeps rising for up to JumpFrameMax frames.
    void LiftHeldJump(int sign, bool small);
    // Gravity (apex gravity near the top of a jump), capped at the fall speed.
    void ApplyGravity(int sign);
    // A new pose family restarts the animation; walking and casting while walking share theirs.
    void RestartAnimationOnNewPose();
    // Walking uphill lifts her at most to the slope surface, downhill keeps her on it.
    void FollowSlope();
    // Position by velocity and push, the speed-up's extra half step, the ball's roll.
    void MoveByVelocity(int spell, int sign);
    // The decoy's position (0, 0 without one).
    void FindDecoy();
    // Pushed out of a box that moved into her: 4 px backwards.
    void BackOutOfBox();

    // The steps of Draw, in the order it runs them.
    // The animation counter, the pose endings and the cell of the pose in force.
    void AdvancePose(bool paused);
    // Behind her: the ball, the umbrella and the magic circle.
    void DrawSpellsBehind(bool paused, bool reversed, float screenX, float screenY);
    // Her cell placed on her and drawn, and SpeedUp's after-images.
    void DrawBody(bool reversed);
    // The hover board and its stirred water, the dark water of the cold, the fly-back bubble.
    void DrawWaterAndBubble(bool reversed, float screenX, float screenY);

    // The steps of CollideWithBox, in the order it runs them.
    // Under normal gravity, not rising fast: onto the box's slope rising right, then the one rising left.
    void CatchOnSlopes(const stContactBox& box, const stBoxContact& first, uint8_t icy);
    // Onto one slope surface when she reaches it (the ball deflected down it), landing if in the air.
    void CatchOnSlope(int slope, const stSlopeContact& s, bool upLeft, uint8_t icy);
    // A harmful box over her previous body's column: a hit of the stage's hazard level.
    void TouchHazard(const stContactBox& box);
    // A wall: back to the box's side (the ball bounces off it), not into an inner seam.
    void PushOutOfSide(const stContactBox& box, const stBoxContact& c);
};

// The burst of a hit at (x, y), world pixels.
void SpawnHitBurst(float x, float y);
// Adds n lives to the current save slot (the 1UP sound when n >= 1); at 0 or less the game is over.
void AddPlayerLives(int n);

extern cPlayer g_Player;

// NUKU_TRACE_PLAYER=1: one "player" line per play frame (frame since the stage start, position, velocity,
// pose, ground, ladder, cast state, live shots and the live shots by weapon, lives, misses, returning, the
// spells of the two magic slots, the frames in water and the water gauge). The
// switch is read at each stage reset; the line never changes what the game does.
void TracePlayerFrame();
// Reads the switch (cPlayer::ResetForStage calls it).
void ReadPlayerTraceSwitch();

// A new game's player: level 1, attack power 10, no experience (next level at 10), the spells of
// g_NewGameMagic in the slots with slot 0's bound, cooldowns and timers 0, the slot's miss count 0, HP :=
// MaxHp. MaxHp, Mp and the position are kept.
void ResetPlayerForNewGame();
// The spells of a new game's two slots: Ball, Ball; the test option --magic A,B replaces them.
extern int g_NewGameMagic[2];
