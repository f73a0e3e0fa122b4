// The effect kinds that have a name: the numbers cEffect::UpdateAndDraw switches on and the stage objects
// spawn by (SpawnEffect's .kind). Kinds without a name here are still spawned by their number.
#pragma once

namespace EffectKind {
enum eEffectKind : int {
    LandingPuff = 4,            // the dust of a landing
    StompRing = 5,              // the ring of a stomp
    Spark = 40,                 // the spark of a stomp, a goal or a broken lock
    GoalItem = 45,              // the item held up in the goal pose
    GoalBurstA = 48,            // the goal pose's first burst
    VariantParticle = 57,       // the particle of set 85, sprite = its variant (glows, grinding sparks)
    GoalBurstB = 65,            // the goal pose's second burst
    SpringBurst = 69,           // the flash of a spring or a bumper, along its angle
    Marker = 88,                // emitter: rising strips and a ring every other frame for 12 frames
    SpawnBeacon = 104,          // emitter: two circling sparks and a pulse for 60 frames (a spawn point)
    CastFlash = 109,            // the flash in front of the heroine's hand as she casts
    WaterBubble = 118,          // a bubble of the heroine in water
    Droplet = 152,              // a water droplet
    GreyVariantParticle = 153,  // the grey particle of sets 93 and 94
    Splash = 155,               // the splash of entering or leaving water
    DamageNumber = 201,         // the damage number, Speed to one decimal
    LevelUp = 204,              // the level-up label over the heroine
};
}  // namespace EffectKind
