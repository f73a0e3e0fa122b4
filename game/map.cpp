// The map's one instance.
#include "game/map.h"

cMapBase g_Map;
