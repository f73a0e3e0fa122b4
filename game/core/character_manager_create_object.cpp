// The factory's positional entry point: CreateObject names the fourteen spawn values s1-s14 and hands them
// to SpawnObject (character_manager_factory.cpp). On a file of its own so that a test may stand in for it.
#include "game/core/character_manager.h"

void CharacterManager::CreateObject(float x, float y, int type, int param, float s1, float s2, float s3,
                                    int s4, int s5, int s6, int s7, int s8, int s9, float s10, float s11,
                                    float s12, float s13, float s14) {
    SpawnObject({.x = x,
                 .y = y,
                 .type = type,
                 .param = param,
                 .speed = s1,
                 .angle = s2,
                 .param2 = s3,
                 .paramD = s4,
                 .paramE = s5,
                 .paramF = s6,
                 .paramA = s7,
                 .paramB = s8,
                 .paramC = s9,
                 .paramG = s10,
                 .respawn = s11,
                 .activateScroll = s12,
                 .alwaysActive = s13,
                 .startActive = s14});
}
