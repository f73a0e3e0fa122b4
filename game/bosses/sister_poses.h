// The poses of the sisters Marin and Aqua: the same pictures in every fight of theirs (Marin alone in world
// 1, Aqua alone in world 2, the two together in world 3). A boss's Dir is pose + facing (1 looking left).
#pragma once

enum class eMarinPose : int {
    Stand = 0,
    Walk = 2,
    Sink = 6,     // airborne, floating down
    Rise = 8,     // airborne, gliding up
    Bubble = 10,  // blowing a big bubble
    Cast = 12,    // the umbrella raised; in world 1 also the hurt pose of a stun's start
    Down = 14,    // stunned or beaten, with the stars
};

enum class eAquaPose : int {
    Stand = 0,
    Walk = 2,
    Pound = 4,
    Jump = 6,
    Punch = 8,
    Dash = 10,
    Dizzy = 12,  // stunned or beaten, with the stars
};
