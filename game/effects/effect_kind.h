// The effect kinds that have a name: the numbers cEffect::UpdateAndDraw switches on and the stage objects
// spawn by (SpawnEffect's .kind). Kinds without a name here are still spawned by their number.
#pragma once

namespace EffectKind {
enum eEffectKind : int {
    LandingPuff = 4,            // the dust of a landing
    StompRing = 5,              // the ring of a stomp
    Spark = 40,                 // the spark of a stomp, a goal or a broken lock
    FlatFlash = 45,             // a flash that widens as it fades (set 80, squashed to 0.4 high)
    GrowingPuff = 48,           // a puff of set 83 that grows as it fades, 30 frames
    VariantParticle = 57,       // the particle of set 85, sprite = its variant (glows, grinding sparks)
    SpinningRing = 65,          // a large ring that spins and grows as it fades, 60 frames
    BounceFlash = 69,           // the flash of a spring, a bumper or a boss's shove, along its angle
    StripBurst = 88,            // emitter: two strips and a ring every other frame for 12 frames
    CirclingSparks = 104,       // emitter: two circling sparks and a pulse for 60 frames
    TallFlash = 109,            // a flash that grows tall as it fades (set 80, 0.4 wide): a cast, ice shards
    WaterBubble = 118,          // a bubble of the heroine in water
    Droplet = 152,              // a water droplet
    GreyVariantParticle = 153,  // the grey particle of sets 93 and 94
    Splash = 155,               // the splash of entering or leaving water
    DamageNumber = 201,         // the damage number, Speed to one decimal
    LevelUp = 204,              // the level-up label over the heroine
};
}  // namespace EffectKind
