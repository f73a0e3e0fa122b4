// The stage-object base: construction defaults live in the header; here the position and box helpers and the
// level scaling. The movement library, the contact step with the end-of-frame status step, and the drawing
// helpers have files of their own (enemy_object_base_movement, _contact, _draw); they reach the object
// manager, which this file pair stays below.
#include "game/core/enemy_object_base.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/math_util.h"
#include "game/save/save_data.h"
#include "game/state/game_state.h"

namespace {

int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

cEnemyObjectBase::~cEnemyObjectBase() = default;

void cEnemyObjectBase::EmptyHookA() {}
void cEnemyObjectBase::UpdateWithFreeze() {}
void cEnemyObjectBase::Act() { RefreshHitBox(); }

void cEnemyObjectBase::FallFrozen() {}
void cEnemyObjectBase::MoveByDirection() {}

void cEnemyObjectBase::SetColor(int red, int green, int blue) {
    Color[1] = red;
    Color[2] = green;
    Color[3] = blue;
}

void cEnemyObjectBase::EmptyHookB(int) {}

void cEnemyObjectBase::ScaleByLevel() {
    const int64_t r = RandomBelow(3);
    // The bonus comes from the save file and may hold any int: all sums and products in 64 bits.
    const int64_t bonus = g_SaveData.SlotValues[g_SaveData.CurrentSlot()][21];
    Level = ClampToInt(bonus + g_GameState.HazardLevel + r);
    const int64_t l = Level;
    const double square = static_cast<double>(ClampToInt(l * l));
    double hp = square * Hp * 0.01 + static_cast<double>(l) * Hp * 0.7;
    if (hp <= 1.0) hp = 1.0;
    Hp = static_cast<float>(hp);
    MaxHp = Hp;
    if (Exp != 0) {
        // Both divisions truncate toward zero; only a negative result (negative level) is raised to 1.
        const int exp =
            ClampToInt(static_cast<int64_t>(ClampToInt(static_cast<int64_t>(Exp) * l)) / 2 + l / 2);
        Exp = (exp < 1 && exp != 0) ? 1 : exp;
    }
    const double dl = static_cast<double>(l);
    ContactDamage = static_cast<float>((ContactDamage * dl * 0.5 + dl) * ((dl + 99) * 0.01));
}

void cEnemyObjectBase::RefreshHitBox() {
    Left = X - HalfWidth;
    Right = X + HalfWidth;
    if (g_GameState.GravitySign == -1) {
        Top = Y + HalfHeight;
        Bottom = Y - HalfHeight;
    } else {
        Top = Y - HalfHeight;
        Bottom = Y + HalfHeight;
    }
}

void cEnemyObjectBase::DrawWithBlink() {}
void cEnemyObjectBase::Draw() {}
void cEnemyObjectBase::DrawExtra() {}

void cEnemyObjectBase::SetPosition(float x, float y) {
    X = DrawX = HomeX = x;
    Y = DrawY = HomeY = y;
    // Not swapped for reversed gravity.
    Left = x - HalfWidth;
    Right = x + HalfWidth;
    Top = y - HalfHeight;
    Bottom = y + HalfHeight;
}

void cEnemyObjectBase::SetState(int state) {
    State = state;
    Frame = 0;
    AnimCounter = 0;
    AnimFrame = 0;
}
