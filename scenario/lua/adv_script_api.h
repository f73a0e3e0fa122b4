// Registers the talk scripts' classes and the methods of "ADV" on a Lua state, and sets g_ADVObject. Also
// the ranges of the numbers scripts hand the API (docs/talk-api.md lists every parameter with its range).
#pragma once

#include <cstdint>
#include <lua.hpp>

#include "scenario/lua/lua_binding.h"

class BasicADVLayer;

// The ranges the registrations give their number parameters (here and in the game's layer, kivkiv_adv.cpp).
// Each is several times what a scene needs, and small enough that nothing the game works out of an accepted
// value leaves its type.
//
// Frames of 1/60 s: an hour. A message's reveal adds up to one wait a letter of its longest text
// (kTextMaxBytes) besides the first and last, which stays far inside an int (static_assert beside the
// registration).
inline constexpr LuaRange kFramesRange{0, 216000};
// Frames where 0 and below mean at once or none (a delete countdown, a fade, an effect's life).
inline constexpr LuaRange kSignedFramesRange{-216000, 216000};
// Pixels, and what is added to them, to an angle (radians, or the stage's 16-bit units), a colour or a
// scale: 2^24 either way, as the stage reader takes them (every whole number exact in a float).
inline constexpr LuaRange kAmountRange{-16777216, 16777216};
// A number that picks from a table of the game (a position, a face, a picture, a voice, a piece of music, a
// sound, a draw layer, a transition, an effect kind or sprite): a million either way. Numbers the table does
// not hold show or play nothing, as the operations say.
inline constexpr LuaRange kTableNumberRange{-1000000, 1000000};
// A byte (an alpha).
inline constexpr LuaRange kByteRange{0, 255};
// Any int: a parameter that is accepted and not read.
inline constexpr LuaRange kUnreadIntRange{-2147483648.0, 2147483647.0};

// Registers, in this order: the enum eDir, CADVPoint (shared), CADVRect (unique), DrawEffect (value),
// IDrawObject (shared), ImageDrawObject (derived from IDrawObject), ADV (the layer, not owned; its message,
// wait, waitMust and setSelectMessage methods yield the scene). During skip-all the methods that show or
// wait do nothing (they still yield), drawImage and getCharDrawObjByPos give a drawable that is never
// shown, getSelectResult gives 0 and changeBGM only remembers its id. Then sets the state's after-call
// check: after every call the drawables and draw-effect room alive are held to their bounds
// (CheckLiveCounts, scene_limits.h).
void RegisterADVScriptAPI(lua_State* L, BasicADVLayer* layer);
