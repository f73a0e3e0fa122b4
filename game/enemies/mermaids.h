// Classes (type ids): Mermaid_Aka (231), Mermaid_Ao (232), Mermaid_Ki (233), Mermaid_Normal (234),
//   Mermaid_Strong (235).
// The five mermaids (types 231-235): the water stages' casters. They wait Param2 frames (180 when 0, 230
// for the blue one), flash and cast the spell of their colour and Param, then wait again; only the red one
// walks, the others sink under gravity (the strong one hangs in place while casting). ParamG is the medal
// switch: 1 gives the Param's magic medal once (then 2), 0 none.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"
#include "game/enemies/caster.h"

// State 0 waits, 1 casts (the yellow one also rests 30 frames in 2). Dir 0/1 idle right/left, 10/11
// casting right/left. The spell, the wait and the medal switch are the casters' (caster.h); each class
// names its own working fields.

// 231: fire shots, a lobbed bomb (Param 2), a bursting shell (3) or a ring (4); walks at Vx.
class Mermaid_Aka : public cCaster {
public:
    Mermaid_Aka() { ApplyMermaid_AkaRow(*this); }
    void Act() override;
    void Draw() override;

    int& RingDirections() { return ParamA; }  // the shots of its ring spell spread over (6 when 0)
};

// 232: two aimed ice volleys (ice bullets in water) (Param 0), bubbles (1, 2) or a water shot (5).
class Mermaid_Ao : public cCaster {
public:
    Mermaid_Ao() { ApplyMermaid_AoRow(*this); }
    void Act() override;
    void Draw() override;

    int& VolleyAngle() { return Work2; }  // the aim of the current ice volley, 16-bit
};

// 233: marching lightning (Param 0), slowing shots (1), an electric spray (2), falling stars (3) or
// crawling sparks (4).
class Mermaid_Ki : public cCaster {
public:
    Mermaid_Ki() { ApplyMermaid_KiRow(*this); }
    void Act() override;
    void Draw() override;

    float& StrikeX() { return Work6; }  // where the next marching lightning strikes, pixels
};

// 234: a rolling spike (Param 0), a turning ring of wind blades (1) or a speed field (2, 3).
class Mermaid_Normal : public cCaster {
public:
    Mermaid_Normal() { ApplyMermaid_NormalRow(*this); }
    void Act() override;
    void Draw() override;

    int& BladesThrown() { return Work3; }  // wind blades of the current ring so far
};

// 235: a gust and three wind blades (Param 0) or a pair of slow shots (1); Param 2 never casts.
class Mermaid_Strong : public cCaster {
public:
    Mermaid_Strong() { ApplyMermaid_StrongRow(*this); }
    void Act() override;
    void Draw() override;
};
