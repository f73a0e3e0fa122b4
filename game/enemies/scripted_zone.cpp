// The scripted spawn zone: the wait for the view (with the camera takeover of the arenas), the six encounter
// scripts and the common end with the victory banner and the heroine's balloon.
#include "game/enemies/scripted_zone.h"

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kBigRedWitch = 165;  // the kind script 2 waits on
constexpr int kWaterKind = 12;
constexpr int kWinBanner = 2;
constexpr int kClearedBalloon = 101;
constexpr float kWindowX = 663, kWindowY = 383;  // the zone's window, relative to the view's top-left corner

int Type(eObjectType t) { return static_cast<int>(t); }

void Marker(float x, float y) { SpawnEffect({.x = x, .y = y, .kind = EffectKind::CirclingSparks}); }

// One object of `type` at (x, y), active at once; every value not named is 0. floatA lands in ParamG.
void Spawn(eObjectType type, float x, float y, int param = 0, float speed = 0, float angle = 0,
           float floatA = 0) {
    cCharacterManagerObj.SpawnObject({.x = x,
                                      .y = y,
                                      .type = Type(type),
                                      .param = param,
                                      .speed = speed,
                                      .angle = angle,
                                      .paramG = floatA,
                                      .startActive = 1.0f});
}

// A column: six points from (x, y) up, 40 px apart.
void MarkerColumn(float x, float y) {
    for (int k = 0; k < 6; ++k) Marker(x, y - 40.0f * static_cast<float>(k));
}
void SpawnColumn(eObjectType type, float x, float y, int param, float speed) {
    for (int k = 0; k < 6; ++k) Spawn(type, x, y - 40.0f * static_cast<float>(k), param, speed);
}

// A rising diagonal of six points 40 px apart on both axes: to the right from the left (step +1), to the
// left from the right (step -1).
void MarkerDiagonal(float x, float y, float step) {
    for (int k = 0; k < 6; ++k) {
        const float d = 40.0f * static_cast<float>(k);
        Marker(x + step * d, y - d);
    }
}
void SpawnDiagonal(eObjectType type, float x, float y, float step, int param, float speed) {
    for (int k = 0; k < 6; ++k) {
        const float d = 40.0f * static_cast<float>(k);
        Spawn(type, x + step * d, y - d, param, speed);
    }
}

// True every n frames, frame 0 included.
bool Every(int frame, int n) { return frame % n == 0; }

bool BigRedWitchLeft() {
    for (const auto& o : cCharacterManagerObj.Objects) {
        if (o->Kind == kBigRedWitch && o->IsActive && o->Damageable && o->Hp > 0) return true;
    }
    return false;
}

// The arena is won: the banner, the camera back to the heroine, and the balloon 60 frames on.
void OpenTheWay(cEnemyObjectBase& zone) {
    g_GameState.ShowBanner(kWinBanner);
    g_Camera.Unlock();
    zone.SetState(CreateEnemyZone_Special::kWayOpen);
}

}  // namespace

void CreateEnemyZone_Special::Act() {
    const float cx = g_Camera.X, cy = g_Camera.Y;
    // The range of the spawn zones: 230 px around the view (plus the half height up and down).
    if (!(DrawX >= cx - 230 && DrawX <= cx + 1280 + 230 && DrawY >= cy - HalfHeight - 230 &&
          DrawY <= cy + 720 + 230 + HalfHeight)) {
        return;
    }
    if (State == kWaitForView) WaitForView();
    if (State >= kFirstWave) {
        switch (Script()) {
            case 0:
                RunScript0();
                break;
            case 1:
                RunScript1();
                break;
            case 2:
                RunScript2();
                break;
            case 3:
                RunScript3();
                break;
            case 4:
                RunScript4();
                break;
            case 5:
                RunScript5();
                break;
            default:
                break;  // no such script: started, and nothing more
        }
    }
    RunCommonEnd();
}

void CreateEnemyZone_Special::WaitForView() {
    cCamera& cam = g_Camera;
    if (Script() >= 0 && Script() <= 2) {
        cam.Lock();  // the camera no longer follows the heroine
        if (cam.X < DrawX - kWindowX) {
            cam.ScrollByX(2);
        } else if (cam.X > DrawX + kWindowX) {
            cam.ScrollByX(-2);
        }
        if (cam.Y < DrawY - kWindowY) {
            cam.ScrollByY(2);
        } else if (cam.Y > DrawY + kWindowY) {
            cam.ScrollByY(-2);
        }
    }
    const bool inWindow = cam.X >= DrawX - kWindowX && cam.X <= DrawX + kWindowX &&
                          cam.Y >= DrawY - kWindowY && cam.Y <= DrawY + kWindowY;
    if (inWindow || cam.AtCorner == 1) SetState(kFirstWave);
}

// The two-wave arena, in view coordinates: jellyfish columns and two witches, then two mermaids.
void CreateEnemyZone_Special::RunScript0() {
    const float cx = g_Camera.X, cy = g_Camera.Y;
    if (State == kFirstWave) {
        if (Frame == 30) {
            PointX[0] = 80;
            PointX[1] = 1200;
            PointY[0] = 560;
            MarkerColumn(cx + 80, cy + 560);
            MarkerColumn(cx + 1200, cy + 560);
        }
        if (Frame == 90) {
            SpawnColumn(eObjectType::NormalKurage, cx + 80, cy + 560, 1, 1);
            SpawnColumn(eObjectType::NormalKurage, cx + 1200, cy + 560, 1, -1);
        }
        if (Frame == 120) {
            Marker(cx + 80, cy + 560);
            Marker(cx + 1200, cy + 560);
        }
        if (Frame == 180) {
            Spawn(eObjectType::AkaMahoutukai, cx + 80, cy + 560, 0, 0.2f, 0, 1);
            Spawn(eObjectType::AoMahoutukai, cx + 1200, cy + 560, 0, -0.2f, 0, 1);
        }
        if (Frame >= 230 && cCharacterManagerObj.CountLiveEnemies() <= 0) SetState(kSecondWave);
    } else if (State == kSecondWave) {
        if (Frame == 30) {
            PointX[0] = 120;
            PointX[1] = 1160;
            PointY[0] = 520;
            Marker(cx + 120, cy + 520);
            Marker(cx + 1160, cy + 520);
        }
        if (Frame == 90) {
            Spawn(eObjectType::Mermaid_Aka, cx + 120, cy + 520, 0, 0, 0, 1);
            Spawn(eObjectType::Mermaid_Ao, cx + 1160, cy + 520, 0, 0, 0, 1);
        }
        if (Frame >= 110) SetState(kWaitForClear);
    }
}

// Dolphins from beyond the right edge at a random height, for ever; the camera stays locked.
void CreateEnemyZone_Special::RunScript1() {
    if (State != kFirstWave || !Every(Frame, 80)) return;
    PointX[0] = 1360;
    PointY[0] = RandomWhole(420, 620);
    Spawn(eObjectType::Iruka_Pink, g_Camera.X + PointX[0], g_Camera.Y + PointY[0], 0, 2, 32768);
}

// The big-witch arena: dogs from beyond the left edge until no big red witch is left.
void CreateEnemyZone_Special::RunScript2() {
    if (State != kFirstWave) return;
    if (Every(Frame, 300)) {
        const int x = GetRandomInt(-180, -40);  // x is drawn before y
        const int y = GetRandomInt(240, 400);
        PointX[0] = static_cast<float>(x);
        PointY[0] = static_cast<float>(y);
        Spawn(eObjectType::Patainu, g_Camera.X + PointX[0], g_Camera.Y + PointY[0], 1, 2, 0, 1);
    }
    if (Frame >= 60 && !BigRedWitchLeft()) OpenTheWay(*this);
}

// Three mermaids one after the other along a line, x in the world, y from the view's top.
void CreateEnemyZone_Special::RunScript3() {
    if (State != kFirstWave) return;
    const float y = g_Camera.Y + 480;
    switch (Frame) {
        case 30:
            PointX[0] = 140;
            PointY[0] = 480;
            Marker(140, y);
            break;
        case 80:
            Spawn(eObjectType::Mermaid_Aka, PointX[0], y, 1, 0, 0, 1);
            break;
        case 950:
            PointX[0] = 300;
            Marker(300, y);
            break;
        case 1000:
            Spawn(eObjectType::Mermaid_Ao, 300, y, 0, 0, 0, 1);
            break;
        case 2070:
            PointX[0] = 460;
            Marker(460, y);
            break;
        case 2120:
            Spawn(eObjectType::Mermaid_Ki, 460, y, 0, 0, 0, 1);
            break;
        default:
            break;
    }
}

// The climb: the zone rides along with the bottom of the view, and waves come from both sides, x in the
// world, y from the view's bottom edge at the frame it is taken.
void CreateEnemyZone_Special::RunScript4() {
    if (State != kFirstWave) return;
    AlwaysActive = 1;
    const float bottom = g_GameState.ViewBottom;
    Y = bottom - 460;
    auto setPoints = [this](float left, float right, float y) {
        PointX[0] = left;
        PointX[1] = right;
        PointY[0] = y;
    };
    const int f = Frame;
    if (f == 30 || f == 3030) {
        setPoints(80, 1520, bottom - (f == 30 ? 460.0f : 560.0f));
        MarkerDiagonal(PointX[0], PointY[0], 1);
        MarkerDiagonal(PointX[1], PointY[0], -1);
    }
    if (f == 90 || f == 3090) {
        SpawnDiagonal(eObjectType::NormalKurage, PointX[0], PointY[0], 1, 1, 1);
        SpawnDiagonal(eObjectType::NormalKurage, PointX[1], PointY[0], -1, 1, -1);
    }
    if (f == 100) {
        setPoints(40, 1560, bottom - 660);
        Marker(PointX[0], PointY[0]);
        Marker(PointX[1], PointY[0]);
    }
    if (f == 160) {
        PointY[0] = bottom - 200;
        Spawn(eObjectType::BigBird_Fire, PointX[0], PointY[0], 0, 0, 0, 1);
        Spawn(eObjectType::BigBird_Fire, PointX[1], PointY[0], 3, 0, 0, 1);
    }
    if (f == 170) {
        PointY[0] = bottom - 660;
        Marker(PointX[0], PointY[0]);
    }
    if (f == 230) Spawn(eObjectType::BiribiriKurage_Big, PointX[0], PointY[0], 0, 4, 0, 1);
    if (f == 340) {
        PointX[1] = 1660;
        PointY[0] = bottom - 660;
        Marker(PointX[1], PointY[0]);
    }
    if (f == 390) Spawn(eObjectType::BallUsagi_Boss, PointX[1], PointY[0], 0, 3, 0, 1);
    if (f == 600) {
        PointY[0] = bottom - 660;
        for (float dx : {0.0f, 760.0f, 1480.0f}) Marker(PointX[0] + dx, PointY[0]);
    }
    if (f == 660) {
        for (float dx : {0.0f, 760.0f, 1480.0f})
            Spawn(eObjectType::NormalKurage_Big, PointX[0] + dx, PointY[0], 0, 0, 0, 1);
    }
    if (f == 1200) {
        PointX[0] = 80;
        PointY[0] = bottom - 660;
        Marker(PointX[0], PointY[0]);
    }
    // "Every 30" counts from frame 0: 1290, 1320 ... 1560, and 1800 ... 2070 below.
    if (f >= 1280 && f <= 1580 && Every(f, 30)) Spawn(eObjectType::NormalKurage, 80, PointY[0], 0, 3);
    if (f == 1700) {
        setPoints(80, 1560, bottom - 660);
        Marker(1560, PointY[0]);
    }
    if (f >= 1780 && f <= 2080 && Every(f, 30)) Spawn(eObjectType::NormalKurage, 1560, PointY[0], 0, -3);
    if (f == 2100 || f == 2500) {
        setPoints(80, 1560, bottom - 560);
        Marker(PointX[0], PointY[0]);
        Marker(PointX[1], PointY[0]);
    }
    if (f == 2180) {
        Spawn(eObjectType::ArrowGirl, 80, PointY[0], 0, 1);
        Spawn(eObjectType::ArrowGirl, 1560, PointY[0], 0, -1);
    }
    if (f == 2580 || f == 2640 || f == 2700) {
        Spawn(eObjectType::ToughKurage, 80, PointY[0], 0, 1);
        Spawn(eObjectType::ToughKurage, 1560, PointY[0], 0, -1);
    }
}

// The flooding hall, in world coordinates: jellyfish and witches, mermaids, then the water rises under
// waves of fish until a medal appears.
void CreateEnemyZone_Special::RunScript5() {
    constexpr float kFloor = 1440;
    if (State == kFirstWave) {
        if (Frame == 30 || Frame == 530) {
            PointX[0] = 200;
            PointX[1] = 1560;
            PointY[0] = kFloor;
            MarkerColumn(200, kFloor);
            MarkerColumn(1560, kFloor);
        }
        if (Frame == 90 || Frame == 590) {
            SpawnColumn(eObjectType::NormalKurage, 200, kFloor, 1, 1);
            SpawnColumn(eObjectType::NormalKurage, 1560, kFloor, 1, -1);
        }
        if (Frame == 120) {
            Marker(200, kFloor);
            Marker(1560, kFloor);
        }
        if (Frame == 180) {
            Spawn(eObjectType::AkaMahoutukai, 200, kFloor, 0, 0.2f, 0, 1);
            Spawn(eObjectType::AoMahoutukai, 1560, kFloor, 0, -0.2f, 0, 1);
        }
        if (Frame >= 730) SetState(kSecondWave);
    } else if (State == kSecondWave) {
        if (Frame == 30) {
            PointX[0] = 300;
            PointX[1] = 1460;
            PointY[0] = kFloor;
            Marker(300, kFloor);
            Marker(1460, kFloor);
        }
        if (Frame == 90) {
            Spawn(eObjectType::Mermaid_Aka, 300, kFloor, 0, 0, 0, 1);
            Spawn(eObjectType::Mermaid_Ao, 1460, kFloor, 0, 0, 0, 1);
        }
        if (Frame == 530) {
            PointX[0] = 1360;
            PointX[1] = 400;
            Marker(1360, kFloor);
            Marker(400, kFloor);
        }
        if (Frame == 590) {
            Spawn(eObjectType::Mermaid_Aka, 1360, kFloor, 0, 0, 0, 1);
            Spawn(eObjectType::Mermaid_Ao, 400, kFloor, 0, 0, 0, 1);
        }
        if (Frame >= 1210) SetState(kFlood);
    } else if (State == kFlood) {
        if (Every(Frame, 2)) {
            for (const auto& o : cCharacterManagerObj.Objects) {
                if (o->Kind == kWaterKind && o->IsActive && o->Y > o->HomeY - 1100) o->Y -= 1;
            }
        }
        if (Frame == 170 || Frame == 670) {
            PointX[0] = 200;
            PointX[1] = 1560;
            PointY[0] = kFloor;
            for (int k = 0; k < 3; ++k) {
                Marker(200, kFloor - 60.0f * static_cast<float>(k));
                Marker(1560, kFloor - 60.0f * static_cast<float>(k));
            }
        }
        if (Frame == 200 || Frame == 700) {
            const eObjectType fish = Frame == 200 ? eObjectType::HadeFish_Ao : eObjectType::MaruFish_Red;
            for (int k = 0; k < 3; ++k) {
                Spawn(fish, 200, kFloor - 60.0f * static_cast<float>(k), 0, 2, 0, 1);
                Spawn(fish, 1560, kFloor - 60.0f * static_cast<float>(k), 0, 2, 32768, 1);
            }
        }
        if (Frame == 1800) Spawn(eObjectType::MagicMedal, 1000, 720, 27);
    }
}

void CreateEnemyZone_Special::RunCommonEnd() {
    if (State == kWaitForClear && cCharacterManagerObj.CountLiveEnemies() <= 0) {
        OpenTheWay(*this);
    } else if (State == kWayOpen && Frame == 60) {
        Spawn(eObjectType::ShortMessageObj, g_Player.PrevX, g_Player.PrevY, kClearedBalloon);
    }
}
