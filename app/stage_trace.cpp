// The stage and object trace lines.
#include "app/stage_trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/game_main.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "engine/wipe_manager.h"
#include "frontend/stage_select.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"

cStageTrace g_StageTrace;

namespace {

// Positions and speeds with two decimals: enough to see a scroll of 0.5 px a frame, and the same text in
// every run.
std::string Fixed(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Whether the frame just played leaves the heroine's keys moving her: the in-game play sub-state past its
// first frame with no hit stop, no boss introducing itself (cGameState::UpdatePlay skips her input then, and
// while she flies back to the safe point), and none of the holds cPlayer::UpdateInput stops at: a talk,
// cut-in or won battle holding her (ControlFrozen), a knock-back, the goal reached.
bool HeroineInControl() {
    const cGameState& gs = g_GameState;
    const cPlayer& p = g_Player;
    if (gs.SubState != eGameSubState::Play || gs.StateFrames < 0 || gs.HitStopFrames > 0) return false;
    if (g_Boss && g_Boss->BossState == static_cast<int>(eBossState::IntroTalk)) return false;
    return p.Returning == 0 && p.ControlFrozen == 0 && p.KnockedBack == 0 && p.GoalReached == 0;
}

}  // namespace

void cStageTrace::Start() {
    m_Stage = TraceEnabled("NUKU_TRACE_STAGE");
    const char* kinds = std::getenv("NUKU_TRACE_KINDS");
    m_Kinds = kinds ? ParseKinds(kinds) : std::vector<int>{};
    m_Shots = TraceEnabled("NUKU_TRACE_SHOTS");
    m_LastScene = g_Scene;
    m_LastSubState = static_cast<int>(g_GameState.SubState);
}

std::vector<int> cStageTrace::ParseKinds(const std::string& text) {
    std::vector<int> kinds;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        if (!word.empty()) {
            errno = 0;
            char* stop = nullptr;
            const long kind = std::strtol(word.c_str(), &stop, 10);
            if (errno == 0 && *stop == '\0' && kind >= -2147483647L - 1 && kind <= 2147483647L)
                kinds.push_back(static_cast<int>(kind));
        }
        pos = end + 1;
    }
    return kinds;
}

cTraceLine cStageTrace::StageLine(long frame, const std::vector<int>& kinds) {
    const cGameState& gs = g_GameState;
    const cPlayer& p = g_Player;
    cTraceLine line("stage");
    line.Add("frame", frame)
        .Add("ready", gs.StageImagesReady)
        .Add("sub", static_cast<int>(gs.SubState))
        .Add("stateFrames", gs.StateFrames)
        .Add("world", g_StageSelect.World)
        .Add("stage", g_StageSelect.Stage)
        .Add("area", g_Stage.AreaNumber)
        .Add("hazard", gs.HazardLevel)
        .Add("wipe", cWipeManagerObj.Pattern)
        .Add("x", Fixed(p.X))
        .Add("y", Fixed(p.Y))
        .Add("water", p.InWater)
        .Add("returning", p.Returning)
        .Add("invincible", p.DamageInvincibleTime)
        .Add("gravity", gs.GravitySign)
        .Add("lives", g_SaveData.Lives[g_SaveData.CurrentSlot()])
        .Add("money", g_SaveData.Money)
        .Add("banner", gs.Banner.Active ? gs.Banner.Number : 0)
        .Add("moons", std::to_string(gs.MoonsTaken[0]) + "," + std::to_string(gs.MoonsTaken[1]) + "," +
                          std::to_string(gs.MoonsTaken[2]))
        .Add("camX", Fixed(g_Camera.X))
        .Add("camY", Fixed(g_Camera.Y))
        .Add("camMode", static_cast<int>(g_Camera.Mode))
        .Add("scrollSpeed", Fixed(g_AutoScroll.Speed))
        .Add("scrollAngle", g_AutoScroll.Angle)
        .Add("scrollGroup", g_AutoScroll.Group)
        .Add("scrollIndex", g_AutoScroll.Index)
        .Add("draws", static_cast<int64_t>(RandomDrawCount()));
    // The alpha of a dark stage's darkness (the first live one), -1 on a stage without one.
    int dark = -1;
    for (const auto& o : cCharacterManagerObj.Objects) {
        if (o->IsDead || o->Kind != 220) continue;
        dark = o->Color[0];
        break;
    }
    line.Add("dark", dark);
    line.Add("control", HeroineInControl() ? 1 : 0);
    if (!kinds.empty()) {
        // Every live object of the kinds asked for, in list order: kind:state:x:y:hp:type:param (the
        // factory's type id, 0 for an object made another way; then the object's Param).
        std::string objects;
        for (const auto& o : cCharacterManagerObj.Objects) {
            if (o->IsDead) continue;
            bool wanted = false;
            for (int k : kinds) wanted = wanted || o->Kind == k;
            if (!wanted) continue;
            if (!objects.empty()) objects += ',';
            objects += std::to_string(o->Kind) + ':' + std::to_string(o->State) + ':' + Fixed(o->X) + ':' +
                       Fixed(o->Y) + ':' + Fixed(o->Hp) + ':' + std::to_string(o->TypeId) + ':' +
                       std::to_string(o->Param);
        }
        line.Add("objects", objects.empty() ? "-" : objects);
    }
    return line;
}

std::vector<std::string> cStageTrace::ShotLists() {
    // The draw position is where the contact test with the heroine looks; the speed, angle and speed step
    // give the next steps of a straight or accelerating shot. A list holds at most kShotsPerLine shots, so
    // that no line outgrows the log's line length.
    std::vector<std::string> lists(1);
    int inList = 0;
    for (const EnemyBullet* b : cCharacterManagerObj.EnemyBullets) {
        if (!b->IsActive) continue;
        if (inList == kShotsPerLine) {
            lists.emplace_back();
            inList = 0;
        }
        std::string& list = lists.back();
        if (inList > 0) list += ',';
        ++inList;
        list += std::to_string(b->Dir) + ':' + std::to_string(b->State) + ':' + Fixed(b->DrawX) + ':' +
                Fixed(b->DrawY) + ':' + Fixed(b->Radius) + ':' + Fixed(b->Vx) + ':' +
                std::to_string(b->Angle16) + ':' + Fixed(b->ParamG);
    }
    if (lists.front().empty()) lists.front() = "-";
    return lists;
}

cTraceLine cStageTrace::BossFrameLine(long frame) {
    const cBossBase& b = *g_Boss;
    cTraceLine line("bossframe");
    line.Add("frame", frame)
        .Add("kind", b.Kind)
        .Add("state", b.BossState)
        .Add("phase", b.PhaseIndex)
        .Add("hp_x100", TraceHundredths(b.Hp))
        .Add("maxhp_x100", TraceHundredths(b.MaxHp))
        .Add("stun_x100", TraceHundredths(b.StunGauge))
        .Add("stunned", b.StunTimer)
        .Add("damageable", b.NotDamageable ? 0 : 1)
        .Add("dead", static_cast<int>(b.IsDead))
        .Add("x", Fixed(b.DrawX))
        .Add("y", Fixed(b.DrawY));
    return line;
}

void cStageTrace::AfterFrame(int sceneAtTop) {
    // With the boss trace, one "bossframe" line per in-game frame while a boss is in its slot.
    if (g_TraceBoss && sceneAtTop == eScene::InGame && g_Boss) BossFrameLine(g_LoopFrames).Write();
    if (!Enabled()) return;
    if (sceneAtTop == eScene::InGame) {
        StageLine(g_LoopFrames, m_Kinds).Write();
        if (m_Shots) {
            for (const std::string& list : ShotLists())
                cTraceLine("shots").Add("frame", g_LoopFrames).Add("list", list).Write();
        }
        const int sub = static_cast<int>(g_GameState.SubState);
        if (sub != m_LastSubState) {
            cTraceLine("substate")
                .Add("frame", g_LoopFrames)
                .Add("from", m_LastSubState)
                .Add("to", sub)
                .Write();
            m_LastSubState = sub;
        }
    }
    if (g_Scene != m_LastScene) {
        cTraceLine("scene").Add("frame", g_LoopFrames).Add("from", m_LastScene).Add("to", g_Scene).Write();
        m_LastScene = g_Scene;
    }
}
