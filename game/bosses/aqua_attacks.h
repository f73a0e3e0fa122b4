// Aqua's shared attack recipes: her shots, shockwaves and effect bursts and the three steps of her ground
// pound. The world-2 boss fights with them, and so does the world-3 sister. Every recipe takes the one who
// attacks (`b`) and reads her draw position; f is her facing bit (0 looking right, 1 looking left).
// Random values: r = (NextRandom mod 100000001) / 100000000 and R(n) = (NextRandom / 2) mod n, drawn in
// the order the parameters are listed (a pair's shared angle first).
#pragma once

class cEnemyObjectBase;

namespace aqua {

// ---- shots (power 1.0: the hazard level + 1) ----
// Straight shot of kind 47, speed 7, angle f x 32768, `life` frames.
void PunchShot(float x, float y, int f, float life);
// Accelerating shot of kind 48 from her draw position.
void AcceleratingShot(const cEnemyObjectBase& b, float speed, float angle, float rate, float life);
// Falling shot of kind 8 from 50 px above her: speed 8 + spread x r, angle R(10001) + 44152 (upward fan).
void FountainShot(const cEnemyObjectBase& b, float spread);
// Two shockwaves (type 407): at her x - 40 running right at v, at her x + 40 running left at v.
void ShockwavePair(const cEnemyObjectBase& b, float v);

// ---- effect bursts ----
void CloseSparks(const cEnemyObjectBase& b, int f);  // 15 pairs at her fists' height
void FistSparks(const cEnemyObjectBase& b, int f);   // 15 pairs 30 px in front of her
void PoundDust(const cEnemyObjectBase& b, int pairs);
void CrashStars(const cEnemyObjectBase& b);     // 25 pairs
void DashTrail(const cEnemyObjectBase& b);      // one pair on every 3rd frame, behind her
void FastDashTrail(const cEnemyObjectBase& b);  // one pair on every 3rd frame

// ---- animation steps of her poses ----
// On every n-th Frame AnimFrame + 1, back to 0 when it reaches `wrap`.
void AnimEvery(cEnemyObjectBase& b, int n, int wrap);
// On every n-th Frame AnimFrame + 1, held at `cap`.
void AnimCap(cEnemyObjectBase& b, int n, int cap);
// One beat of a punch series: on every nth frame the punch's next frame; true when it reaches the punch
// (frame 5), and frame 6 wraps to 0.
bool PunchBeat(cEnemyObjectBase& b, int n);

// ---- ground pound ----
struct stPound {
    int shakeMagnitude = 8;
    int shakeFrames = 12;
    float wave = 7;         // shockwave speed
    int fountainShots = 0;  // falling shots of the impact
    float fountainSpread = 5;
    int dustPairs = 20;
    int impactFrames = 70;  // frames of the impact step
    int animCap = 4;        // the impact pose's last frame
};
// Hover: anim every 5, wrap 2; from Frame 40 Vy += 3 (at most `maxFall`) and touching her hurts; true (Vx,
// Vy 0) once she landed.
bool PoundHover(cEnemyObjectBase& b, float maxFall = 15);
// Impact: anim every 5, held at the pound's cap; on Frame 1 the shake, the pound sound, the shockwaves, the
// dust and the fountain; true once the step's frames have run (AnimFrame 4 for the recovery).
bool PoundImpact(cEnemyObjectBase& b, const stPound& pound);
// Recovery: anim every 5, cap 6; true once `frames` have run.
bool PoundRecover(cEnemyObjectBase& b, int frames);

}  // namespace aqua
