// The object-and-effect manager in its least form: pools and the effect spawner.
#include "game/character_manager.h"

#include <cstddef>

using std::size_t;

// Keeps pools of preallocated objects and starts effects by overwriting slots of one of them.
// FillPools must run first, because CreateEffect returns at once on an empty pool. CreateEffect
// treats Effects as a ring whose cursor persists between calls. The pools own their objects
// through raw pointers, which the destructor deletes.
CharacterManager cCharacterManagerObj;

namespace {

template <class T>
void Fill(std::vector<T*>& pool, int count) {
    pool.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) pool.push_back(new T());
}

template <class T>
void Free(std::vector<T*>& pool) {
    for (T* p : pool) delete p;
    pool.clear();
}

}  // namespace

CharacterManager::~CharacterManager() {
    Free(Effects);
    Free(BackgroundEffects);
    Free(EnemyBullets);
    Free(PlayerShots);
    Free(Coins);
}

void CharacterManager::FillPools() {
    // After ReleaseEffects the filled PlayerShots still blocks a second fill, so Effects stays
    // empty.
    if (!Effects.empty() || !PlayerShots.empty()) return;
    Fill(Effects, EffectLimit + 1);
    Fill(BackgroundEffects, BackgroundEffectLimit + 1);
    Fill(PlayerShots, PlayerShotLimit + 1);
    Fill(EnemyBullets, EnemyBulletLimit + 1);
    Fill(Coins, CoinLimit + 1);
}

void CharacterManager::ReleaseEffects() { Free(Effects); }

void CharacterManager::CreateEffect(float x, float y, int kind, float speed, int angle, int sprite, int alpha,
                                    int alphaStep, float scale, float scaleStep, int life) {
    if (Effects.empty()) return;
    // The cursor runs from 0 to 2399, so the extra object at index 2400 is not picked.
    auto wrap = [](int cursor) { return cursor >= EffectLimit ? 0 : cursor; };
    EffectCursor = wrap(EffectCursor);
    // At most four busy slots are passed: from cursor 10 with 10 to 13 active, slot 14 is taken
    // even if it is busy. The Keep test then allows one more step.
    for (int i = 0; i < 4; ++i) {
        if (Effects[static_cast<size_t>(EffectCursor)]->Active) EffectCursor = wrap(EffectCursor + 1);
    }
    if (Effects[static_cast<size_t>(EffectCursor)]->Keep) EffectCursor = wrap(EffectCursor + 1);
    cEffect& e = *Effects[static_cast<size_t>(EffectCursor)];
    e.Frame = 0;
    e.PauseFrame = 0;
    e.Rotation = 0;
    e.WindowHalfWidth = 40;
    e.WindowHalfHeight = 40;
    e.Active = 1;
    e.Kind = kind;
    e.X = x;
    e.Y = y;
    e.Speed = speed;
    e.Angle = static_cast<float>(angle);
    e.Keep = 0;
    // Sprite holds the low 16 bits and Value2 the whole number: 70000 gives 4464 and 70000.
    e.Sprite = static_cast<uint16_t>(sprite & 0xFFFF);
    e.Value2 = static_cast<float>(sprite);
    e.Alpha = alpha;
    e.AlphaStep = alphaStep;
    e.Scale = scale;
    e.ScaleStep = scaleStep;
    e.Life = life;
    switch (kind) {
        case 3: case 7: case 14: case 59: case 85: case 100: case 110: case 111: case 120: case 125: case 141:
            e.Keep = 1;
            break;
        default:
            break;
    }
    EffectCursor = wrap(EffectCursor + 1);
}
