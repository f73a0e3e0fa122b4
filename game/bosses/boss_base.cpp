// The boss slot and the least boss base.
#include "game/bosses/boss_base.h"

std::unique_ptr<cBossBase> g_Boss;

void cBossBase::ReceiveDamage(float, float) {}
void cBossBase::UpdateBoss() {}
