// Classes (type ids): Mermaid_Aka (231), Mermaid_Ao (232), Mermaid_Ki (233), Mermaid_Normal (234),
//   Mermaid_Strong (235).
// The five mermaids (types 231-235): the water stages' casters. They wait Param2 frames (180 when 0, 230
// for the blue one), flash and cast the spell of their colour and Param, then wait again; only the red one
// walks, the others sink under gravity (the strong one hangs in place while casting). ParamG is the medal
// switch: 1 gives the Param's magic medal once (then 2), 0 none.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// State 0 waits, 1 casts (the yellow one also rests 30 frames in 2). Dir 0/1 idle right/left, 10/11
// casting right/left. Work2 is the blue one's volley aim, Work3 the plain one's shot count and Work6 the
// yellow one's next lightning x; ParamA the red one's number of ring directions (Param 4).

// 231: fire shots, a lobbed bomb (Param 2), a bursting shell (3) or a ring (4); walks at Vx.
class Mermaid_Aka : public cEnemyObjectBase {
public:
    Mermaid_Aka() { ApplyMermaid_AkaRow(*this); }
    void Act() override;
    void Draw() override;
};

// 232: two aimed ice volleys (ice bullets in water) (Param 0), bubbles (1, 2) or a water shot (5).
class Mermaid_Ao : public cEnemyObjectBase {
public:
    Mermaid_Ao() { ApplyMermaid_AoRow(*this); }
    void Act() override;
    void Draw() override;
};

// 233: marching lightning (Param 0), slowing shots (1), an electric spray (2), falling stars (3) or
// crawling sparks (4).
class Mermaid_Ki : public cEnemyObjectBase {
public:
    Mermaid_Ki() { ApplyMermaid_KiRow(*this); }
    void Act() override;
    void Draw() override;
};

// 234: a rolling spike (Param 0), a turning ring of wind blades (1) or a speed field (2, 3).
class Mermaid_Normal : public cEnemyObjectBase {
public:
    Mermaid_Normal() { ApplyMermaid_NormalRow(*this); }
    void Act() override;
    void Draw() override;
};

// 235: a gust and three wind blades (Param 0) or a pair of slow shots (1); Param 2 never casts.
class Mermaid_Strong : public cEnemyObjectBase {
public:
    Mermaid_Strong() { ApplyMermaid_StrongRow(*this); }
    void Act() override;
    void Draw() override;
};
