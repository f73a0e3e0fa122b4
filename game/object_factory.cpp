// The object factory: stage objects by type id. (The class table comes with the stage objects; until then
// no id makes anything.)
#include "game/character_manager.h"

void CharacterManager::CreateObject(float, float, int, int, float, float, float, int, int, int, int, int, int,
                                    float, float, float, float, float) {}
