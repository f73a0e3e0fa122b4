// The player character in its least form.
#include "game/player/player.h"

#include "game/save_data.h"

cPlayer g_Player;

void cPlayer::SetPosition(int& x, int& y) {
    X = PrevX = SafeX = static_cast<float>(x);
    Y = PrevY = SafeY = static_cast<float>(y);
}

void ResetPlayerForNewGame() {
    cPlayer& p = g_Player;
    p.Level = 1;
    p.AttackPower = 10.0f;
    p.Exp = 0;
    p.NextLevelExp = 10;
    p.EquippedMagic[0] = p.EquippedMagic[1] = 8;
    p.MagicCooldown[0] = p.MagicCooldown[1] = 0;
    p.Mp = 0;
    p.StarInvincibleTime = 0;
    p.DamageInvincibleTime = 0;
    p.SpeedUpTime = 0;
    g_SaveData.MissCount[g_SaveData.CurrentSlot()] = 0;
    p.Hp = p.MaxHp;
}

void cPlayer::UpdateInput() {}
void cPlayer::UpdatePhysics() {}
void cPlayer::ResetContacts() {}
void cPlayer::UpdateCollision() {}
void cPlayer::UpdateHistory() {}
void cPlayer::TakeHit(int) {}
void cPlayer::Draw() {}
void cPlayer::ResetForStage() {}
void cPlayer::PlayVoice(int) {}
void cPlayer::RefreshHitBox() {}
void cPlayer::AddExp(unsigned exp) { Exp += exp; }

void cPlayer::Heal(int tenths) {
    Hp += tenths * (MaxHp / 10);
    if (Hp > MaxHp) Hp = MaxHp;
}

void SpawnHitBurst(float, float) {}
