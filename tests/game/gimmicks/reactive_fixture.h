// The fixture of the switch, block, medal and water tests: the gimmick fixture with more sounds counted,
// pooled shots placed by hand and one frame of an object in the scene's order.
#pragma once

#include <memory>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace gimmicktest {

class ReactFixture : public GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        for (SoundPlayer::ISoundPlayer** global :
             {&g_SeSwitchCounton, &g_SeSwitchtimeend, &g_SeBrakeblock, &g_SeBlockopen, &g_SeFreeze,
              &g_SeMagicget, &g_SeMiscWaterSplashMinor}) {
            m_Sounds.push_back({global, std::make_unique<RecordingSound>()});
            *global = m_Sounds.back().second.get();
        }
        g_Map.WidthPx = 4000;
        g_Map.HeightPx = 2000;
        // Her default place is far from everything the tests put down.
        PutPlayer(-5000, -5000);
    }

    static void PutPlayer(float x, float y) {
        cPlayer& p = g_Player;
        p.X = p.PrevX = x;
        p.Y = p.PrevY = y;
        p.Vx = p.Vy = 0;
        p.RefreshHitBox();
    }

    // A live player shot of weapon `weapon` and element `element` at (x, y), radius r.
    static cPlayerBullet& PlayerShot(int index, float x, float y, int weapon, int element, float r = 15.0f) {
        cPlayerBullet& s = *cCharacterManagerObj.PlayerShots[static_cast<size_t>(index)];
        s.Active = 1;
        s.X = s.PrevX = x;
        s.Y = s.PrevY = y;
        s.Kind = weapon;
        s.Element = element;
        s.Radius = r;
        return s;
    }

    // An active pooled enemy shot of shot kind `kind` and element `element` at (x, y).
    static EnemyBullet& EnemyShot(int index, float x, float y, int kind, int element, int frame = 0) {
        EnemyBullet& b = *cCharacterManagerObj.EnemyBullets[static_cast<size_t>(index)];
        b.IsActive = 1;
        b.X = b.DrawX = x;
        b.Y = b.DrawY = y;
        b.Dir = kind;
        b.Element = element;
        b.Frame = frame;
        b.Hp = 1;
        b.Radius = 10;
        return b;
    }

    template <class T>
    static T& MakeAs(int type, float x, float y, int param = 0, float vx = 0, float angle = 0,
                     float param2 = 0, int d = 0, int a = 0, float g = 0) {
        cEnemyObjectBase& o = Make(type, x, y, param, vx, angle, param2, d, a, g, 1.0f);
        T* t = dynamic_cast<T*>(&o);
        EXPECT_NE(t, nullptr) << "type " << type;
        return *t;
    }

    // One play frame of one object as the scene runs it: frame count, Act, contact reset and collision,
    // then the end-of-frame status step.
    static void Step(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
        o.ClearContactFlags();
        o.CheckCollision();
        o.UpdateStatus();
    }
};

}  // namespace gimmicktest
