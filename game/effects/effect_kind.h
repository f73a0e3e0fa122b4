// The effect kinds that have a name: the numbers cEffect::UpdateAndDraw switches on and the stage objects
// spawn by (stEffectSpawn's .kind). Every kind the game's code starts is named here; the kinds only the
// talk scripts start keep their numbers.
#pragma once

namespace EffectKind {
enum eEffectKind : int {
    Beam = 3,                   // a long beam that flies along its angle, 220 frames (kept active)
    LandingPuff = 4,            // the dust of a landing
    StompRing = 5,              // the ring of a stomp
    BlockPiece = 7,             // a piece of a broken block (set 159, sprite = the piece): spins and falls
    SpinStar = 8,               // a spinning star that flies along its angle, 26 frames
    FlashRing = 9,              // a quick ring that spins and widens as it fades, 10 frames
    BreakPuff = 12,             // a small puff that grows as it fades, 20 frames (the breaking floors)
    HitPuff = 13,               // a small puff thrown off a shot's hit, 20 frames
    SpinGlow = 14,              // a glow that spins in place, 30 frames (set 80)
    TumbleSpark = 15,           // a small star that tumbles along its angle and grows, 18 frames
    WideRing = 18,              // a ring stretched wide, 10 frames
    Smoke = 20,                 // an animated puff of smoke that spins and grows, 45 frames
    LongStreak = 21,            // a line that lengthens along its angle as it fades, 25 frames
    PulseGlow = 22,             // a glow that shrinks to nothing and grows again while it spins (set 81)
    HitMote = 24,               // a tinted mote thrown off a shot's hit, shrinking, 15 frames
    ConfettiDot = 25,           // a dot of a random colour that grows as it fades, 20 frames
    SmallGlint = 26,            // a glint of set 75 that grows as it fades, 15 frames
    HitStreak = 27,             // a tinted streak thrown off a shot's hit, 25 frames
    RisingMote = 28,            // a tinted mote that drifts up for as long as it stays near the view
    BlueStar = 29,              // a pale blue star that spins along its angle, 20 frames
    Flame = 34,                 // an animated flame of set 76 along its angle, 27 frames
    AlertRing = 35,             // a large ring that widens as it fades, 16 frames (a spawn's warning)
    TumbleBit = 36,             // a small animated bit that tumbles along its angle, 24 frames
    SmallRing = 38,             // a ring that spins and widens as it fades, 20 frames
    Spark = 40,                 // the spark of a stomp, a goal or a broken lock
    FlatFlash = 45,             // a flash that widens as it fades (set 80, squashed to 0.4 high)
    CheckpointMark = 46,        // the mark of a saved checkpoint: rises for 40 frames, 90 frames
    GrowingPuff = 48,           // a puff of set 83 that grows as it fades, 30 frames
    MedalBurst = 50,            // emitter: a glow, a puff, fifteen sparks and two swirls, once
    GatherDot = 51,             // a dot that shrinks as it brightens (a charge gathering), 30 frames
    ShortStreak = 52,           // a line that lengthens along its angle as it fades, 6 frames
    Glint = 56,                 // a glint of set 75 that grows as it fades, 20 frames
    VariantParticle = 57,       // the particle of set 85, sprite = its variant (glows, grinding sparks)
    TrailSpark = 58,            // an animated spark that spins along its angle, 14 frames (shot trails)
    PaleSwirl = 59,             // a pale blue animated swirl that fades in and out, 30 frames
    StarGlint = 60,             // a star of a random tint that spins along its angle, 14 frames
    StarPop = 63,               // the same star growing in place, 5 frames
    DefeatWave = 64,            // a wide oval that grows as it fades, 20 frames (a defeat)
    SpinningRing = 65,          // a large ring that spins and grows as it fades, 60 frames
    StripPair = 66,             // two animated strips side by side, 19 frames
    BounceFlash = 69,           // the flash of a spring, a bumper or a boss's shove, along its angle
    BurstRing = 70,             // a ring of set 81 that grows as it fades, 15 frames
    SmokeRing = 71,             // a ring of smoke (set 82) that grows to 1.5 as it fades, 20 frames
    Leaf = 72,                  // a spinning leaf along its angle, 180 frames
    SinkingMote = 73,           // a mote that sinks as it fades
    Petal = 77,                 // a spinning petal along its angle, 60 frames
    HitFlash = 81,              // a large ring of a random tint, 6 frames (a shot's hit)
    Firework = 82,              // a tinted star that throws two sparks a frame on screen, 50 frames
    FireworkSpark = 83,         // the sparks a Firework throws: no step of its own, it does nothing
    ExpandingRing = 85,         // a ring that widens by its sprite number each frame (a checkpoint save)
    StripBurst = 88,            // emitter: two strips and a ring every other frame for 12 frames
    PetalFlick = 91,            // a small spinning petal along its angle, 10 frames (a shot's hit)
    TumbleBitLong = 97,         // the TumbleBit, looping its frames, 150 frames
    GlowMote = 98,              // a tinted mote that glows, flickers twice and fades, 183 frames
    Twinkle = 100,              // a twinkle of set 84 that spins in place, fading in and out
    CoinGlitter = 101,          // the animated glitter of a coin, along its angle, 40 frames
    Swirl = 102,                // an animated swirl of set 77 along its angle, 16 frames
    ChargeFlare = 103,          // the flare of the heroine's charged cast, 9 frames
    CirclingSparks = 104,       // emitter: two circling sparks and a pulse for 60 frames
    HeroineStreak = 105,        // a streak that stretches as it rises and follows the heroine, 40 frames
    CastBloom = 106,            // an animated bloom of set 89 (scaled by its second value), 16 frames
    Streak = 107,               // a streak that stretches as it flies along its angle, 40 frames
    CastBloomSlow = 108,        // the bloom of set 89 at half the pace, 24 frames
    TallFlash = 109,            // a flash that grows tall as it fades (set 80, 0.4 wide): a cast, ice shards
    HurtTint = 110,             // the screen tint of a hurt heroine, deeper when she is nearly spent
    ScanLine = 111,             // a red line that sweeps in from a screen edge, 201 frames (kept active)
    DriftingFlake = 112,        // a flake that drifts down across the view, swaying, 501 frames
    HealLabel = 113,            // the rising label of a heal, 180 frames
    BonusLabel = 115,           // the rising label of an extra life or a secret moon, 120 frames
    PanelBubble = 116,          // a bubble that wobbles up from the lower screen (the title's slot panel)
    CurrentBubble = 117,        // a bubble carried along inside a water object, gone outside it
    WaterBubble = 118,          // a bubble of the heroine in water
    CrumbleCloud = 119,         // an animated cloud that throws smoke every 5 frames, 20 frames
    BlueFleck = 120,            // a blue fleck of a random size along its angle (kept active)
    GlowRing = 123,             // a ring of set 81 (sprite = which), scaled by its step
    ResultHalo = 125,           // the large turning halo behind the clear result, 400 frames
    ResultSparkle = 126,        // a sparkle of set 53 (second value = its size) of the clear result
    Shrapnel = 127,             // a fragment of set 90 (sprite = which), scaled by its step
    ShockwaveDust = 129,        // the dust a shock wave raises, 11 frames
    FloatingMote = 130,         // a tinted mote that floats up, fading in and out, 80 frames
    VanishPuff = 133,           // an animated puff of sheet 33 where something vanishes
    TimeCastFlare = 134,        // the flare of sheet 33 over the heroine when her time spell ends
    SpellTint = 140,            // the spell tint over the whole screen: time stop, Slow or SpeedUp
    BossBanner = 141,           // the boss banner: slides in from the right, flashes white, fades
    Shard = 150,                // a falling shard of set 72
    FlatShard = 151,            // a falling shard of set 72, half as tall
    Droplet = 152,              // a water droplet
    GreyVariantParticle = 153,  // the grey particle of sets 93 and 94
    Splash = 155,               // the splash of entering or leaving water
    Ripple = 156,               // the ripple a splash drop of the water turns into, 10 frames
    GravityFlip = 165,          // emitter: a screen of arrows the way gravity now pulls, once
    GravityArrow = 166,         // an arrow that drifts the way gravity pulls, 90 frames
    DamageNumber = 201,         // the damage number, Speed to one decimal
    KeptSprite = 203,           // a sprite of set 95 that is kept active, scaled by its step
    LevelUp = 204,              // the level-up label over the heroine
    DarkBand = 300,             // a dark red band of set 231, Speed wide, 90 frames and a fade
};
}  // namespace EffectKind
