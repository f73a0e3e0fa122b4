// Registers the talk scripts' classes and the methods of "ADV" on a Lua state, and sets g_ADVObject.
#pragma once

#include <lua.hpp>

class BasicADVLayer;

// Registers, in this order: the enum eDir, CADVPoint (shared), CADVRect (unique), DrawEffect (value),
// IDrawObject (shared), ImageDrawObject (derived from IDrawObject), ADV (the layer, not owned; its message,
// wait, waitMust and setSelectMessage methods yield the scene). During skip-all the methods that show or
// wait do nothing (they still yield), drawImage and getCharDrawObjByPos give a drawable that is never
// shown, getSelectResult gives 0 and changeBGM only remembers its id.
void RegisterADVScriptAPI(lua_State* L, BasicADVLayer* layer);
