// The world-5 boss: the random pick and the collision step that other bosses share, her constructor
// values, life cycle, result panel and the spawn logs of her attacks.
#include "game/bosses/boss_5world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/bgm_player.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "engine/paths.h"
#include "engine/random_script.h"
#include "engine/scene.h"
#include "engine/wipe_manager.h"
#include "frontend/share_message.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using bosstest::AtlasRequests;
using testsupport::ActiveShots;
using testsupport::AddObject;
using testsupport::InertStandIn;
using testsupport::ObjectWatch;
using testsupport::PlaceHeroine;

// Three of these ids are passed to ObjectWatch::New to pick out spawned objects of one type; the
// life-up id is compared with TypeId directly.
constexpr int kLifeUpType = 430;
constexpr int kIcePillarType = 511;
constexpr int kCrystalBitType = 512;
constexpr int kSwordHitBoxType = 514;

// A draw of R(n) that gives k: NextRandom's value is shifted right once before the modulo.
uint32_t Draw(int k) { return static_cast<uint32_t>(k) << 1; }

// Another boss that borrows the shared routines and records the actions they select.
class BorrowingBoss : public bosstest::PlainBoss {
public:
    // Nothing is bound here, the pair is only logged. LastActionNumber must still be stored,
    // because the shared pick compares its draw with it.
    void SelectAction(int set, int number) override {
        Selected.emplace_back(set, number);
        LastActionNumber = number;
    }
    // Passes straight to the shared routine, which ends in the virtual SelectAction above, so the
    // chosen number lands in Selected.
    void SelectRandomAction(int set, int low, int high) override {
        SelectRandomActionRedrawingLast(set, low, high);
    }
    void CheckCollision() override { CheckCollisionClearingContact(); }
    std::vector<std::pair<int, int>> Selected;
};

// Uses a borrowing boss rather than the world-5 boss, so what is tested here is the shared code
// alone.
class WorldFiveSharedTest : public bosstest::BossFixture {
protected:
    // The base fixture is set up first. HP above zero and Damageable at 1 let shots count unless a
    // test changes them.
    void SetUp() override {
        BossFixture::SetUp();
        boss.SetPosition(640, 360);
        boss.Damageable = 1;
        boss.Hp = 100;
    }
    // An empty script drops draws a test left over, so they cannot steer the next test.
    void TearDown() override {
        ScriptRandom({});
        BossFixture::TearDown();
    }
    BorrowingBoss boss;
};

// The pick is low plus a draw modulo (high - low + 1). If that equals the last number it draws
// once more, and the second result is kept even when it repeats again.
TEST_F(WorldFiveSharedTest, RandomPickDrawsOnceMoreOnTheLastNumber) {
    struct stCase {
        int low, high, last;
        std::vector<uint32_t> draws;
        int picked;
        // Tells one draw from two even where the picked number alone could not, as in the row
        // where the second draw repeats the first.
        uint64_t drawsTaken;
    };
    // The range includes its upper end: in the last row 2..8 has seven numbers, so a draw of 6
    // gives 2 + 6 = 8. With low above high a draw is still taken, but its value is ignored.
    const stCase cases[] = {
        {3, 6, 4, {Draw(1), Draw(2)}, 5, 2},  // 3 + 1 = 4 repeats: 3 + 2 = 5
        {3, 6, 4, {Draw(1), Draw(1)}, 4, 2},  // the second draw stands
        {3, 6, 4, {Draw(2), Draw(0)}, 5, 1},  // no repeat, one draw
        {3, 6, 1, {Draw(7), Draw(0)}, 6, 1},  // 7 mod 4 = 3
        {8, 3, 0, {Draw(5), Draw(0)}, 3, 1},  // low above high: high alone
        {2, 8, 0, {Draw(6), Draw(0)}, 8, 1},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " last " << c.last);
        // One boss serves all the cases, so the log is emptied to keep the size check at exactly
        // one selection.
        boss.Selected.clear();
        boss.LastActionNumber = c.last;
        ScriptRandom(c.draws);
        // Read after the script is set and just before the pick, so the difference counts this
        // pick's draws and nothing else.
        const uint64_t before = RandomDrawCount();
        boss.SelectRandomAction(2, c.low, c.high);
        ASSERT_EQ(boss.Selected.size(), 1u);
        EXPECT_EQ(boss.Selected[0], std::make_pair(2, c.picked));
        EXPECT_EQ(RandomDrawCount() - before, c.drawsTaken);
    }
}

// Checks the real action tables: a valid pair leaves CurrentAction bound, while Frame, State and
// LastActionNumber change whether the pair exists or not.
TEST_F(WorldFiveSharedTest, WorldFiveBindsTheActionsOfItsTwoSets) {
    Boss_5World five;
    // Frame and State start away from zero so that the restart done by SelectAction can be seen.
    five.Frame = 7;
    five.State = 2;
    // The first draw gives 3 + 1 = 4, the last number, so the second is used: 3 + 2 = 5.
    ScriptRandom({Draw(1), Draw(2)});
    five.LastActionNumber = 4;
    five.SelectRandomAction(1, 3, 6);
    EXPECT_EQ(five.LastActionNumber, 5);
    EXPECT_EQ(five.Frame, 0);
    EXPECT_EQ(five.State, 0);
    EXPECT_TRUE(five.CurrentAction);
    // A pair outside the sets binds nothing but still restarts the step and takes the number.
    five.CurrentAction = nullptr;
    five.State = 3;
    // One number past the end of each set, a set that does not exist, and number 0, which shows
    // that numbering starts at 1.
    for (auto [set, number] : {std::pair{1, 8}, std::pair{2, 9}, std::pair{3, 1}, std::pair{1, 0}}) {
        five.SelectAction(set, number);
        EXPECT_FALSE(five.CurrentAction) << set << " " << number;
        EXPECT_EQ(five.LastActionNumber, number);
        EXPECT_EQ(five.State, 0);
    }
    // Set 2 does have a number 8, where set 1 has none, so the two sets differ in length.
    five.SelectAction(2, 8);
    EXPECT_TRUE(five.CurrentAction);
}

class WorldFiveCollisionTest : public WorldFiveSharedTest {
protected:
    // Arms pool slot 0 right on the boss's centre, so the two overlap. Call it again for each
    // case: it restores every field a previous hit may have used up, such as HitsLeft.
    cPlayerBullet& Shot() {
        cPlayerBullet& s = *cCharacterManagerObj.PlayerShots[0];
        s.Active = 1;
        s.X = 640;
        s.Y = 360;
        s.Radius = 10;
        s.Kind = 1;
        s.Damage = 2;
        s.Stun = 0;
        s.HitsLeft = 1;
        return s;
    }
};

// The limit lies below zero, not at it: HP 0 still takes hits and HP -1 does not. Waiting counts
// as open to hits, Finished does not.
TEST_F(WorldFiveCollisionTest, ShotsCountFromHpZeroUntilFinished) {
    struct stCase {
        float hp;
        eBossState state;
        bool tested;
    };
    const stCase cases[] = {
        {100, eBossState::Battle, true},    {0, eBossState::Battle, true},    {-1, eBossState::Battle, false},
        {100, eBossState::Finished, false}, {100, eBossState::Waiting, true},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " state " << static_cast<int>(c.state));
        Shot();
        boss.Hp = c.hp;
        boss.BossState = static_cast<int>(c.state);
        // Both are cleared so that a hit in one case neither blocks the next one nor is read as
        // its result.
        boss.Invincible = 0;
        boss.ShotHit = 0;
        boss.CheckCollision();
        EXPECT_EQ(boss.ShotHit, c.tested ? 1 : 0);
    }
}

// Runs the same overlap twice. With contact allowed she is pushed up onto the block; with
// NoContact set the flags are still cleared, but the block is not met and her position stays.
TEST_F(WorldFiveCollisionTest, ContactFlagsClearedAndObjectsMetUnlessNoContact) {
    // A solid block under the boss: the contact step lands her on it.
    auto& block = AddObject(std::make_unique<InertStandIn>(), 640, 420);
    block.HalfWidth = 100;
    block.HalfHeight = 20;
    block.IsSolid = 1;
    // The hit box has to be rebuilt after the half sizes change. The block then spans Y 400 to
    // 440.
    block.RefreshHitBox();
    boss.HalfHeight = 34;
    // Gives boss and block different Ids, so the block is not mistaken for the boss herself.
    boss.Id = block.Id + 1;
    for (int noContact : {0, 1}) {
        SCOPED_TRACE(noContact);
        boss.SetPosition(640, 370);  // bottom 404: 4 px into the block's top at 400
        // A positive speed is downward, so she is falling onto the block rather than leaving it.
        boss.Vy = 4;
        // Both flags start at 1 to make the clearing visible. Landed ends at 1 again in the
        // contact case because the landing sets it anew, which the corrected Y confirms.
        boss.Landed = 1;
        boss.WallTouch = 1;
        boss.NoContact = static_cast<uint8_t>(noContact);
        boss.CheckCollision();
        EXPECT_EQ(boss.WallTouch, 0);
        if (noContact) {
            EXPECT_EQ(boss.Landed, 0);
            EXPECT_FLOAT_EQ(boss.Y, 370);
        } else {
            EXPECT_EQ(boss.Landed, 1);
            EXPECT_FLOAT_EQ(boss.Y, 366);  // 400 - 34
        }
    }
}

// ---- the boss in her stage -----------------------------------------------------------------------------

// What a recording post function received.
std::vector<std::wstring>& Posted() {
    // A plain function pointer cannot carry a fixture, so the messages live in a function-level
    // static. It outlasts each test, which is why SetUp empties it.
    static std::vector<std::wstring> posted;
    return posted;
}
void RecordPost(const wchar_t* message) { Posted().emplace_back(message); }

// The pooled enemy shots that became active during one step.
class ShotWatch {
public:
    // Takes a snapshot of which pool slots are active, so build a new watch right before the step
    // to be measured.
    ShotWatch() {
        for (EnemyBullet* b : cCharacterManagerObj.EnemyBullets) m_Before.push_back(b->IsActive != 0);
    }
    // Compares slot by slot with the snapshot and returns the shots in pool order. A slot already
    // active at the snapshot is not reported, even if it was freed and fired again in between.
    std::vector<EnemyBullet*> New() const {
        std::vector<EnemyBullet*> out;
        const auto& pool = cCharacterManagerObj.EnemyBullets;
        for (size_t i = 0; i < pool.size(); ++i)
            if (pool[i]->IsActive && !m_Before[i]) out.push_back(pool[i]);
        return out;
    }

private:
    std::vector<bool> m_Before;
};

// Builds the world-5 boss through the normal spawn path, with images, save folder, share function,
// map and heroine set so that the whole fight and its result can run.
class WorldFiveBossTest : public bosstest::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        // The sets drawn by these tests. Each gets the test atlas, so draw requests can be counted
        // by set number.
        for (int set : {91, 194, 195, 196, 197, 198, 199, 200, 201, 202, 228, 229}) {
            stImageSet& s = g_ImageSets[static_cast<size_t>(set)];
            s.atlas = &hud_test::TestAtlas();
            // The page image must exist before the sub-images below are cut from it.
            s.pageHandles = {reckit::CreateImage(256, 256)};
            for (const stAtlasRect& r : hud_test::TestAtlas().rects)
                s.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, s.pageHandles[0]));
        }
        // The result writes the save, so the folder is pointed at a temporary one for the test and
        // put back in TearDown.
        m_OldSaveFolder = g_SaveFolder;
        g_SaveFolder = m_Saves.Path().string() + "/";
        Posted().clear();
        m_Post = RecordPost;
        // This stores the address of a fixture member, so it must be reset before the fixture goes
        // away.
        g_ShareLinks.PostFunc = &m_Post;
        // The hazard level scales the battle HP: the expected 438 holds for level 3 with easy mode
        // off.
        g_GameState.HazardLevel = 3;
        g_GlobalSave.EnjoyMode = 0;
        g_StageSelect.World = 5;
        g_StageSelect.Stage = 5;
        // The map is exactly as large as the 1280 by 720 view.
        g_Map.WidthPx = 1280;
        g_Map.HeightPx = 720;
        g_GameState.ViewLeft = 0;
        g_GameState.ViewRight = 1280;
        // The heroine stands 340 px to the left of the boss. The leftward speeds, facings and
        // sword position expected later rest on this.
        PlaceHeroine(300, 500);
        boss = Make(640, 500);
        ASSERT_NE(boss, nullptr);
    }
    void TearDown() override {
        ScriptRandom({});
        // Drops the pointer to m_Post before that member is destroyed.
        g_ShareLinks = stShareLinks{};
        // The stream is released and nulled here so that the next test does not find one from this
        // fight.
        if (g_BgmStream) {
            g_BgmStream->Release();
            g_BgmStream = nullptr;
        }
        g_BgmPlayer.ReleaseLayers();
        g_BgmPlayer.CurrentId = g_BgmPlayer.DeferredId = g_BgmPlayer.RequestedLayer = g_BgmPlayer.LayerRow =
            0;
        g_BgmPlayer.ActiveLayer = 0;
        // Restored before the base TearDown, so later tests use the folder they started with.
        g_SaveFolder = m_OldSaveFolder;
        BossFixture::TearDown();
    }

    // Empties g_Boss first, so a failed spawn gives null instead of the previous boss. Pointers
    // from an earlier call are invalid afterwards, and the caller has to check the result.
    static Boss_5World* Make(float x, float y) {
        g_Boss.reset();
        testsupport::Spawn({.x = x, .y = y, .type = 259, .startActive = 1.0f});
        return dynamic_cast<Boss_5World*>(g_Boss.get());
    }
    void Calls(int n) {
        for (int i = 0; i < n; ++i) boss->UpdateBoss();
    }
    // Plays the whole waiting time. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void StartBattle() {
        Calls(60);
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    }
    // Runs the calls of the current action until its step is `step` and its frame `frame`.
    void RunTo(int step, int frame) {
        // The position is checked before each call, so nothing runs if she is already there. The
        // limit of 1000 calls keeps a step that is never reached from hanging the test.
        for (int guard = 0; guard < 1000 && !(boss->State == step && boss->Frame == frame); ++guard)
            boss->UpdateBoss();
        ASSERT_EQ(boss->State, step);
        ASSERT_EQ(boss->Frame, frame);
    }
    // Overwrites the whole pressed word, and it stays set until the call with false, so each test
    // must let go itself.
    static void PressMenu(bool down) { g_Input.players[0].pressed = down ? KeyBit(eKeySlot::Menu) : 0; }

    Boss_5World* boss = nullptr;
    testsupport::TempFolder m_Saves{"boss5"};
    std::string m_OldSaveFolder;
    SharePostFunc m_Post = nullptr;
};

// Looks at the boss before any UpdateBoss call, since the first call in view already changes her
// HP and damage flags.
TEST_F(WorldFiveBossTest, ConstructorValues) {
    EXPECT_EQ(boss->Kind, 259);
    EXPECT_EQ(boss->HudTitle, 2);
    EXPECT_FLOAT_EQ(boss->Radius, 33);
    EXPECT_FLOAT_EQ(boss->HalfWidth, 30);
    EXPECT_FLOAT_EQ(boss->HalfHeight, 34);
    const float phaseHp[4] = {200, 250, 300, 400};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(boss->PhaseHp[i], phaseHp[i]);
    // Max HP and HP start at the first phase's 200, as every boss's do, before her tables are read.
    EXPECT_FLOAT_EQ(boss->MaxHp, 200);
    EXPECT_FLOAT_EQ(boss->Hp, 200);
    for (int frames : boss->StunFrames) EXPECT_EQ(frames, 350);
    EXPECT_EQ(boss->StunDecayDelay, 180);
    EXPECT_EQ(boss->StunDecayDelayBase, 180);
    EXPECT_FLOAT_EQ(boss->ContactDamage, 10.0f);
    EXPECT_FLOAT_EQ(boss->Gravity, 0.2f);
    EXPECT_FLOAT_EQ(boss->MaxFallSpeed, 4.0f);
    EXPECT_EQ(boss->HurtsPlayer, 0);
    EXPECT_EQ(boss->Damageable, 1);
    EXPECT_EQ(boss->IsSolid, 0);
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Waiting));
}

// Camera at (1000, 400): the view widened by 120 (and her half height 34 vertically), the right edge not.
TEST_F(WorldFiveBossTest, NothingHappensOutsideTheWidenedView) {
    g_Camera.X = 1000;
    g_Camera.Y = 400;
    struct stCase {
        float x, y;
        bool inView;
    };
    // Left and top edges are inside, right and bottom outside. X runs from 1000 - 120 = 880 to
    // 1000 + 1280 = 2280; Y from 400 - 120 - 34 = 246 to 400 + 720 + 120 + 34 = 1274.
    const stCase cases[] = {
        {880, 600, true},  {879, 600, false},  {2279, 600, true},  {2280, 600, false},
        {1500, 246, true}, {1500, 245, false}, {1500, 1273, true}, {1500, 1274, false},
    };
    // In easy mode reading the tables (no files here: the constructor's 200) makes her HP 200 x 0.8.
    g_GlobalSave.EnjoyMode = 1;
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // This flag is global and survives a new boss, so it is cleared for each case.
        g_GameState.NoDamageFlag = 0;
        boss = Make(c.x, c.y);
        ASSERT_NE(boss, nullptr);
        boss->UpdateBoss();
        EXPECT_EQ(boss->Frame, c.inView ? 1 : 0);
        EXPECT_EQ(boss->NotDamageable, c.inView ? 1 : 0);
        EXPECT_EQ(g_GameState.NoDamageFlag, c.inView ? 1 : 0);
        // The tables are read only in view; out of it she keeps the constructor's 200.
        EXPECT_FLOAT_EQ(boss->Hp, c.inView ? 160.0f : 200.0f);
    }
}

TEST_F(WorldFiveBossTest, SixtyFramesInViewStartTheBattle) {
    g_Camera.Mode = eCameraMode::Follow;
    // Calls 1 to 59 must leave her waiting; the 60th, made below, is the one that starts the
    // battle.
    for (int call = 1; call <= 59; ++call) {
        boss->UpdateBoss();
        ASSERT_EQ(boss->BossState, static_cast<int>(eBossState::Waiting)) << call;
    }
    EXPECT_EQ(boss->Lives, 1);
    EXPECT_EQ(boss->Dir, 1);
    EXPECT_EQ(g_Player.ControlFrozen, 0);
    // Frozen by hand after the check above, to show that the start of the battle releases the
    // heroine's controls.
    g_Player.ControlFrozen = 1;
    boss->UpdateBoss();
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Battle));
    EXPECT_EQ(g_Camera.Mode, eCameraMode::FollowYScrollX);
    EXPECT_EQ(g_Player.ControlFrozen, 0);
    EXPECT_EQ(boss->NotDamageable, 0);
    EXPECT_EQ(boss->PhaseIndex, 1);
    EXPECT_EQ(boss->Frame, 0);
    EXPECT_FLOAT_EQ(boss->DamageMultiplier, 0.5f);
    // Level 3: 200 x (0.09 + 2.1) = 438.
    EXPECT_NEAR(boss->Hp, 438, 1e-3);
    EXPECT_NEAR(boss->MaxHp, 438, 1e-3);
    // The first decide: she walks at 2 toward the heroine on her left and raises the multiplier.
    boss->UpdateBoss();
    EXPECT_FLOAT_EQ(boss->Vx, -2.0f);
    EXPECT_EQ(boss->Dir, 3);
    // One decide call adds 0.02 to the starting 0.5.
    EXPECT_NEAR(boss->DamageMultiplier, 0.52f, 1e-6);
}

// Each row sets up one call of the first decide. The pick by distance falls on frame 90, the gauge
// pick is tried on frame 71, and HP at or below half leads to number 1 on whatever frame.
TEST_F(WorldFiveBossTest, FirstDecideChoosesByDistanceGaugeAndHp) {
    StartBattle();
    struct stCase {
        const char* name;
        float dx;
        float gauge;
        int lastNumber;
        float hpShare;
        // The frame the tested call brings her to; the loop therefore sets Frame to one less.
        int fromFrame;
        // For the repeat row with last number 3: R(4) gives 0, not 3, so it picks 2 + 1 = 3. That
        // repeats, so it draws again: 2 + 2 = 4.
        std::vector<uint32_t> draws;
        // -1 means the call must not choose anything.
        int picked;
    };
    // The stun threshold of the fight's entry 1 is set to 240: the gauge choice starts at 100.
    const stCase cases[] = {
        {"220 px: 3..6, low", 220, 0, 0, 1, 90, {Draw(0)}, 3},
        {"220 px: 3..6, high", 220, 0, 0, 1, 90, {Draw(3)}, 6},
        {"221 px: 4..7, low", 221, 0, 0, 1, 90, {Draw(0)}, 4},
        {"221 px: 4..7, high", 221, 0, 0, 1, 90, {Draw(3)}, 7},
        {"gauge, R(4) 3", 500, 100, 0, 1, 71, {Draw(3)}, 7},
        {"gauge, 2 + R(3)", 500, 100, 0, 1, 71, {Draw(1), Draw(1)}, 3},
        {"gauge, repeat drawn again", 500, 100, 3, 1, 71, {Draw(0), Draw(1), Draw(2)}, 4},
        {"gauge below the line", 500, 99.9f, 0, 1, 71, {}, -1},
        {"half HP replaces the pick", 220, 0, 0, 0.5f, 90, {Draw(0)}, 1},
        {"half HP on an early frame", 220, 0, 0, 0.5f, 10, {}, 1},
        {"just above half HP", 220, 0, 0, 0.5f + 1.0f / 438, 90, {Draw(0)}, 3},
    };
    boss->StunThreshold[1] = 240;
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the fields below, because SelectAction itself resets Frame and stores 1
        // as the last number.
        boss->SelectAction(1, 1);
        boss->LastActionNumber = c.lastNumber;
        boss->Frame = c.fromFrame - 1;
        boss->StunGauge = c.gauge;
        // Counts as just hit, so the decay delay has not run out and the gauge keeps the value
        // under test.
        boss->FramesSinceHit = 0;
        // The limit includes the half itself: 219 of 438 switches, while the row with 1/438 more
        // is 220 and does not.
        boss->Hp = boss->MaxHp * c.hpShare;
        PlaceHeroine(640 - c.dx, 500);
        ScriptRandom(c.draws);
        boss->UpdateBoss();
        // Without a pick the last number stays and the frame simply moves on.
        if (c.picked < 0) {
            EXPECT_EQ(boss->LastActionNumber, c.lastNumber);
            EXPECT_EQ(boss->Frame, c.fromFrame);
        } else {
            EXPECT_EQ(boss->LastActionNumber, c.picked);
            EXPECT_EQ(boss->Frame, 0);
        }
    }
    // The half-HP choice bound the second decide: its first call picks from 3..8 at once.
    boss->Hp = boss->MaxHp * 0.5f;
    boss->SelectAction(1, 1);
    boss->UpdateBoss();
    // Scripted after the switching call, so the draw is left for the second decide: 3 + 2 = 5.
    ScriptRandom({Draw(2)});
    boss->UpdateBoss();
    EXPECT_EQ(boss->LastActionNumber, 5);
}

// Follows each attack call by call from its selection until it hands back to the decide, and logs
// the frames on which shots appear.
TEST_F(WorldFiveBossTest, IceSwordAndIceWavesFireTheirPairs) {
    StartBattle();
    struct stCase {
        int set, number;
        std::vector<int> frames;  // step-1 frames with a pair
        float speed, life;
        int endFrame;
    };
    const stCase cases[] = {
        {1, 6, {54, 60, 66, 72, 78, 84}, 5.0f, 160, 131},
        {2, 7, {52, 56, 60, 64, 68}, 8.0f, 240, 121},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.set * 10 + c.number);
        boss->SelectAction(c.set, c.number);
        std::vector<int> frames;
        std::vector<cEnemyObjectBase*> swords;
        // The action is over when the last number changes; the limit of 300 calls stops an attack
        // that never ends.
        for (int call = 0; call < 300 && boss->LastActionNumber == c.number; ++call) {
            // Both watches are rebuilt before each call, so a pair is logged on its own frame and
            // not again on later ones.
            ShotWatch shots;
            ObjectWatch objects;
            boss->UpdateBoss();
            // Collected before the early continue, since the sword box may appear on a call that
            // fires no shots.
            for (cEnemyObjectBase* o : objects.New(kSwordHitBoxType)) swords.push_back(o);
            const auto made = shots.New();
            if (made.empty()) continue;
            ASSERT_EQ(boss->State, 1);
            frames.push_back(boss->Frame);
            ASSERT_EQ(made.size(), 2u);
            for (size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(made[i]->State, 1);  // straight
                EXPECT_EQ(made[i]->Dir, 1);
                EXPECT_FLOAT_EQ(made[i]->Vx, c.speed);
                EXPECT_FLOAT_EQ(made[i]->RespawnParam, c.life);
                EXPECT_FLOAT_EQ(made[i]->X, 640);
                EXPECT_FLOAT_EQ(made[i]->Y, 513);
            }
            // A full turn is 65536, so angles adding up to 32768 mirror each other left and right
            // with the same vertical part, for example 0 and 32768.
            EXPECT_EQ(made[0]->Angle16 + made[1]->Angle16, 32768);
            // Rules out both shots pointing straight along the vertical, which would also give the
            // sum above.
            EXPECT_NE(made[0]->Angle16, made[1]->Angle16);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(boss->LastActionNumber, 1);  // back to the decide after the end frame
        if (c.set == 1) {
            // One sword box on her left (the heroine is there): DrawX - 70, DrawY + 5.
            ASSERT_EQ(swords.size(), 1u);
            EXPECT_FLOAT_EQ(swords[0]->X, 570);
            EXPECT_FLOAT_EQ(swords[0]->Y, 505);
        } else {
            EXPECT_TRUE(swords.empty());
        }
    }
}

// Checks two attacks of set 2, their spawn positions and the fixed action that follows each,
// without a pass through the decide.
TEST_F(WorldFiveBossTest, CrystalRingAndTwinPillars) {
    StartBattle();
    boss->SelectAction(2, 6);
    // Stops one call short, so the watch built next sees just the spawns of frame 50.
    RunTo(1, 49);
    ObjectWatch watch;
    boss->UpdateBoss();
    const auto bits = watch.New(kCrystalBitType);
    ASSERT_EQ(bits.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const cEnemyObjectBase& b = *bits[static_cast<size_t>(k - 1)];
        // 10922 is 65536 / 6 rounded down. The first bit sits one step round from angle 0 and the
        // sixth at 65532, four units short of a full turn.
        const int a = 10922 * k;
        const double turn = 6.283185307179586 * a / 65536.0;
        EXPECT_NEAR(b.X, 640 + 50 * std::cos(turn), 0.01);
        // The ring has a radius of 50 around a point 180 px above her.
        EXPECT_NEAR(b.Y, 500 - 180 + 50 * std::sin(turn), 0.01);
        EXPECT_FLOAT_EQ(b.Angle, static_cast<float>(a));
        // Rises by 80 from bit to bit: 120 for the first, 520 for the sixth.
        EXPECT_FLOAT_EQ(b.Param2, static_cast<float>(40 + 80 * k));
        EXPECT_FLOAT_EQ(b.HomeVx, 8.0f);
    }
    // The running angle is left in the work slot after six steps: 6 x 10922.
    EXPECT_EQ(boss->ActionWork[0], 65532);
    RunTo(1, 99);
    boss->UpdateBoss();
    EXPECT_EQ(boss->LastActionNumber, 7);  // on to the ice waves

    // Moves the view away from her position, to show that the pillars follow the view's edges:
    // 1000 + 60 and 2280 - 60.
    g_GameState.ViewLeft = 1000;
    g_GameState.ViewRight = 2280;
    boss->SelectAction(2, 3);
    RunTo(1, 49);
    ObjectWatch pillars;
    boss->UpdateBoss();
    const auto made = pillars.New(kIcePillarType);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FLOAT_EQ(made[0]->HomeX, 1060);
    EXPECT_FLOAT_EQ(made[1]->HomeX, 2220);
    EXPECT_FLOAT_EQ(made[0]->HomeY, 490);
    RunTo(1, 89);
    boss->UpdateBoss();
    EXPECT_EQ(boss->LastActionNumber, 4);  // the strong wind follows
}

// Runs the dash of both sets through two overlapping pillars. The contact damage it switches on
// must outlast the dash itself by one call.
TEST_F(WorldFiveBossTest, ADashShattersEveryPillarItPassesThrough) {
    StartBattle();
    struct stCase {
        // The total over both pillars, so 10 and 16 are on average 5 and 8 for each.
        int set, number, shards;
    };
    for (const stCase& c : {stCase{1, 5, 10}, stCase{2, 5, 16}}) {
        SCOPED_TRACE(c.set);
        boss->SelectAction(c.set, c.number);
        RunTo(1, 0);
        boss->UpdateBoss();  // the launch: toward the heroine on the left
        ASSERT_EQ(boss->State, 2);
        EXPECT_FLOAT_EQ(boss->Vx, -30.0f);
        EXPECT_EQ(boss->HurtsPlayer, 1);
        // Two pillars across her path where she now stands.
        std::vector<cEnemyObjectBase*> pillars;
        // With half widths of 30 and 20 they overlap her up to a distance of 50. Even if she first
        // moves 30 px left, the pillar on the right is only 40 away.
        for (float dx : {-10.0f, 10.0f}) {
            auto& p = AddObject(std::make_unique<InertStandIn>(), boss->X + dx, boss->Y);
            p.Kind = 511;
            p.HalfWidth = 20;
            p.HalfHeight = 60;
            p.RefreshHitBox();
            pillars.push_back(&p);
        }
        ShotWatch shots;
        boss->UpdateBoss();
        const auto shards = shots.New();
        ASSERT_EQ(static_cast<int>(shards.size()), c.shards);
        for (const EnemyBullet* s : shards) {
            EXPECT_EQ(s->State, 4);  // falling
            EXPECT_FLOAT_EQ(s->Vx, 10.0f);
            // The angles lie within 5000 of 49152, three quarters of a turn, which is straight up
            // because Y grows downward.
            EXPECT_GE(s->Angle16, 44152);
            EXPECT_LE(s->Angle16, 54152);
            EXPECT_FLOAT_EQ(s->RespawnParam, 240);
        }
        for (cEnemyObjectBase* p : pillars) {
            EXPECT_EQ(p->IsDead, 1);
            p->Kind = 0;
        }
        // The contact hurt lasts until the next decide clears it.
        RunTo(2, 24);
        boss->UpdateBoss();
        EXPECT_EQ(boss->LastActionNumber, 1);
        EXPECT_EQ(boss->HurtsPlayer, 1);
        boss->UpdateBoss();
        EXPECT_EQ(boss->HurtsPlayer, 0);
        // The dash carried her away; the next case expects her at the starting point.
        boss->SetPosition(640, 500);
    }
}

// The reach includes its limit, 240 px in set 1 and 280 px in set 2. Within it, four pushes of 5
// add up to 20.
TEST_F(WorldFiveBossTest, WindPushesOnFourFramesWithinItsReach) {
    StartBattle();
    struct stCase {
        int set, number;
        float distance;
        std::vector<int> pushFrames;
    };
    const stCase cases[] = {
        {1, 3, 240, {51, 54, 57, 60}}, {1, 3, 241, {}}, {2, 4, 241, {51, 54, 57, 60}},
        {2, 4, 280, {51, 54, 57, 60}}, {2, 4, 281, {}},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "_" << c.number << " at " << c.distance);
        boss->SelectAction(c.set, c.number);
        PlaceHeroine(640 - c.distance, 500);
        // Keeps the heroine's centre at the boss's height, so the distance is purely horizontal.
        g_Player.CenterOffsetY = 0;
        g_Player.Vx = 0;
        std::vector<int> pushes;
        for (int call = 0; call < 100 && boss->LastActionNumber == c.number; ++call) {
            // Only the boss is updated in this loop, so a change in the heroine's speed comes from
            // the wind.
            const float before = g_Player.Vx;
            boss->UpdateBoss();
            if (g_Player.Vx != before) {
                EXPECT_FLOAT_EQ(g_Player.Vx - before, -5.0f);  // away from the boss on her right
                pushes.push_back(boss->Frame);
            }
        }
        EXPECT_EQ(pushes, c.pushFrames);
    }
}

TEST_F(WorldFiveBossTest, AStunAlwaysResumesWithTheSecondDecide) {
    StartBattle();
    boss->SelectAction(1, 6);
    // One frame of stun is left, so the next call ends it.
    boss->StunTimer = 1;
    boss->State = 1;
    boss->UpdateBoss();
    EXPECT_FALSE(boss->Stunned());
    EXPECT_EQ(boss->State, 0);
    EXPECT_EQ(boss->Frame, 0);
    // Her HP is still above half, so it is the stun and not the HP rule that brings in the second
    // decide.
    EXPECT_GT(boss->Hp, boss->MaxHp / 2);
    // The second decide avoids, once, the interrupted attack's number 6.
    ScriptRandom({Draw(3), Draw(0)});
    // Draw 3 gives 3 + 3 = 6, the interrupted number, so the second draw is taken: 3 + 0 = 3.
    boss->UpdateBoss();
    EXPECT_EQ(boss->LastActionNumber, 3);
    // A stunned frame shows the stunned pose with her facing.
    boss->Dir = 7;
    boss->StunTimer = 100;
    boss->UpdateBoss();
    // The facing lies in the odd or even number: 7 is odd, so the stunned pose is 17 and not 16.
    EXPECT_EQ(boss->Dir, 17);
}

// The fight must end on the very call that finds HP at 0, without waiting for the attack to
// finish; the result screen starts one call later.
TEST_F(WorldFiveBossTest, HpZeroMidAttackEndsTheFightAtOnce) {
    g_GameState.SubState = eGameSubState::Play;
    StartBattle();
    boss->SelectAction(1, 6);
    RunTo(1, 10);
    boss->Hp = 0;
    ObjectWatch watch;
    boss->UpdateBoss();
    // No type filter, so this also shows that no other object was spawned next to the life-up.
    const auto lifeUps = watch.New();
    ASSERT_EQ(lifeUps.size(), 1u);
    EXPECT_EQ(lifeUps[0]->TypeId, kLifeUpType);
    EXPECT_FLOAT_EQ(lifeUps[0]->HomeVx, 3.0f);
    EXPECT_EQ(boss->PhaseIndex, 2);
    EXPECT_EQ(boss->Lives, 0);
    EXPECT_EQ(bosstest::ActiveCoins(), 10);
    // HP goes back to 1 at the end, so a finished fight is told by BossState and not by HP.
    EXPECT_FLOAT_EQ(boss->Hp, 1);
    EXPECT_EQ(boss->State, 0);
    EXPECT_EQ(g_Player.StarInvincibleTime, 10);
    EXPECT_EQ(boss->BossState, static_cast<int>(eBossState::Finished));
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    boss->UpdateBoss();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::BossResult);
}

// Walks through the whole result by frame number: wipes at 60 and 140, the panel, then the closing
// wipe that ends at 300. The call counts depend on each other, so an added call shifts all that
// follow.
TEST_F(WorldFiveBossTest, ResultWipesPanelDecideAndTitle) {
    StartBattle();
    const int slot = g_SaveData.CurrentSlot();
    // 3725 seconds are 1 h, 2 min and 5 s, as 3600 + 120 + 5.
    g_SaveData.PlaySeconds[slot] = 3725;
    // Below 5, so the raise to 5 by the won fight can be seen.
    g_SaveData.WorldProgress[slot] = 3;
    g_SaveData.World[slot] = 5;  // a slot that was played (an unplayed one loads as new)
    g_SaveData.Lives[slot] = 4;
    boss->Hp = 0;
    boss->UpdateBoss();
    g_Scene = eScene::InGame;
    cWipeManagerObj.Pattern = 0;
    PressMenu(true);  // no message before the panel
    boss->UpdateBoss();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::BossResult);
    EXPECT_EQ(g_SaveData.WorldProgress[slot], 5);
    EXPECT_EQ(g_Player.ControlFrozen, 1);
    EXPECT_EQ(g_Player.ActionState, 105);
    EXPECT_EQ(g_Player.DrawnActionState, 105);
    EXPECT_TRUE(Posted().empty());
    PressMenu(false);
    // The call above was frame 1, so these reach frame 59 with no wipe yet.
    Calls(58);
    EXPECT_EQ(cWipeManagerObj.Pattern, 0);
    boss->UpdateBoss();  // frame 60
    EXPECT_EQ(cWipeManagerObj.Pattern, 7);
    // From frame 60 on to 139, the last one before the panel opens.
    Calls(79);
    EXPECT_EQ(boss->State, 0);
    boss->UpdateBoss();  // frame 140
    EXPECT_EQ(cWipeManagerObj.Pattern, 1);
    EXPECT_EQ(boss->State, 1);
    EXPECT_EQ(boss->Frame, 0);
    // The panel's first frame takes the clear time; a Menu press sends it.
    PressMenu(true);
    boss->UpdateBoss();
    PressMenu(false);
    EXPECT_EQ(boss->ClearHours, 1);
    EXPECT_EQ(boss->ClearMinutes, 2);
    EXPECT_EQ(boss->ClearSeconds, 5);
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_NE(Posted()[0].find(L"1時間 2分 5秒"), std::wstring::npos);
    // Decide before the panel's frame 180, or held from before, does nothing.
    Calls(177);
    // A hold count of 1 is a fresh press and 2 a button already held. The three calls test too
    // early, held, and then valid.
    g_ButtonHoldFrames[static_cast<int>(eKeySlot::Decide)] = 1;
    boss->UpdateBoss();  // frame 179
    EXPECT_EQ(boss->State, 1);
    g_ButtonHoldFrames[static_cast<int>(eKeySlot::Decide)] = 2;
    boss->UpdateBoss();  // frame 180, held
    EXPECT_EQ(boss->State, 1);
    g_ButtonHoldFrames[static_cast<int>(eKeySlot::Decide)] = 1;
    boss->UpdateBoss();  // frame 181, a fresh press
    g_ButtonHoldFrames[static_cast<int>(eKeySlot::Decide)] = 0;
    // Decide goes directly from step 1 to step 3.
    EXPECT_EQ(boss->State, 3);
    boss->UpdateBoss();
    EXPECT_EQ(cWipeManagerObj.Pattern, 16);
    PressMenu(true);  // the closing wipe still sends
    boss->UpdateBoss();
    PressMenu(false);
    EXPECT_EQ(Posted().size(), 2u);
    // Two calls of the closing step are already done, so these bring it to frame 299.
    Calls(297);
    EXPECT_EQ(g_Scene, eScene::InGame);
    boss->UpdateBoss();  // frame 300
    EXPECT_EQ(g_GameState.SubState, eGameSubState::QuitToTitle);
    EXPECT_EQ(g_Scene, eScene::Title);
    // Wipes the record in memory and loads it again, which proves that the progress was written to
    // disk.
    g_SaveData = CSaveData{};
    g_SaveData.Load();
    EXPECT_EQ(g_SaveData.WorldProgress[slot], 5);
}

class WorldFivePanelTest : public WorldFiveBossTest {
protected:
    // The panel's first frame with the slot's play time and record, then one drawing.
    void OpenPanel(int seconds, int lives, int misses, int money, int spent) {
        const int slot = g_SaveData.CurrentSlot();
        g_SaveData.PlaySeconds[slot] = seconds;
        g_SaveData.Lives[slot] = lives;
        g_SaveData.MissCount[slot] = misses;
        g_SaveData.SlotMoney[slot] = money;
        g_SaveData.MoneySpent[slot] = spent;
        // Jumps directly to the panel, without fight or wipes. Result is then called on frame 1,
        // the one that takes the clear time.
        boss->BossState = static_cast<int>(eBossState::Finished);
        boss->State = 1;
        boss->Frame = 1;
        boss->Result();
        // Leaves a single drawing in the queue, so the request counts in the tests are exact.
        ClearDrawQueue();
        boss->Draw();
    }
    struct stDigit {
        uint32_t entry;
        float x, y;
    };
    // Compares the digit requests in drawing order; in set 229 the entry number is the digit
    // itself. The size is asserted first so that the loop cannot read past the expected list.
    static void ExpectDigits(const std::vector<stDigit>& expected) {
        const auto digits = AtlasRequests(229);
        ASSERT_EQ(digits.size(), expected.size());
        for (size_t i = 0; i < digits.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(digits[i].entry, expected[i].entry);
            EXPECT_FLOAT_EQ(digits[i].x, expected[i].x);
            EXPECT_FLOAT_EQ(digits[i].y, expected[i].y);
            EXPECT_FALSE(digits[i].centred);
            EXPECT_EQ(digits[i].priority, 33242);
        }
    }
};

TEST_F(WorldFivePanelTest, BackdropPiecesAndTheRecord) {
    OpenPanel(3725, 7, 12, 12345, 0);
    const auto panel = AtlasRequests(228);
    ASSERT_EQ(panel.size(), 3u);
    EXPECT_EQ(panel[0].entry, 0u);
    EXPECT_FLOAT_EQ(panel[0].x, 0);
    EXPECT_FLOAT_EQ(panel[0].y, 0);
    EXPECT_EQ(panel[0].priority, 33252);
    EXPECT_EQ(panel[0].colour.argb, 0xFF404040u);
    EXPECT_EQ(panel[1].entry, 1u);
    EXPECT_FLOAT_EQ(panel[1].x, 925);
    EXPECT_FLOAT_EQ(panel[1].y, 0);
    EXPECT_FLOAT_EQ(panel[1].scaleX, 1);
    EXPECT_FLOAT_EQ(panel[1].scaleY, 36);
    EXPECT_EQ(panel[2].entry, 3u);
    EXPECT_FLOAT_EQ(panel[2].x, 927);
    EXPECT_FLOAT_EQ(panel[2].y, 360);
    for (const auto& r : panel) EXPECT_FALSE(r.centred);
    // A single drawing adds 2. With two drawings a frame this makes the 4 a frame checked further
    // down.
    EXPECT_EQ(panel[1].colour.argb, 0x02404040u);  // the text's alpha after one drawing
    // Hours, minutes and seconds are padded to two digits, 18 px apart. The other numbers have no
    // leading zeros and run to the right from 1126 in steps of 20.
    ExpectDigits({
        {0, 1100, 451},
        {1, 1118, 451},
        {0, 1167, 451},
        {2, 1185, 451},
        {0, 1220, 451},
        {5, 1238, 451},
        {7, 1126, 498},  // lives
        {1, 1126, 543},
        {2, 1146, 543},  // misses
        {1, 1126, 588},
        {2, 1146, 588},
        {3, 1166, 588},
        {4, 1186, 588},
        {5, 1206, 588},  // shown money
        {0, 1126, 633},  // spent
    });
    EXPECT_EQ(boss->Color[1], 64);
    EXPECT_EQ(boss->Color[2], 64);
    EXPECT_EQ(boss->Color[3], 64);
}

TEST_F(WorldFivePanelTest, LongestTimeAndThreeDigitLives) {
    // 3599999 seconds are 999 h, 59 min and 59 s. The third hour digit is added on the left at
    // 1082, and three-digit lives likewise begin one step further left at 1106.
    OpenPanel(3599999, 100, 0, 0, 0);
    ExpectDigits({
        {9, 1082, 451},
        {9, 1100, 451},
        {9, 1118, 451},
        {5, 1167, 451},
        {9, 1185, 451},
        {5, 1220, 451},
        {9, 1238, 451},
        {1, 1106, 498},
        {0, 1126, 498},
        {0, 1146, 498},
        {0, 1126, 543},
        {0, 1126, 588},
        {0, 1126, 633},
    });
    OpenPanel(0, 23, 0, 0, 0);
    const auto digits = AtlasRequests(229);
    // Six time digits, two for the lives and one each for misses, money and spent make 11, so the
    // lives are at index 6 and 7.
    ASSERT_EQ(digits.size(), 11u);
    EXPECT_FLOAT_EQ(digits[6].x, 1126);  // two-digit lives: 1126 and 1146
    EXPECT_FLOAT_EQ(digits[7].x, 1146);
}

TEST_F(WorldFivePanelTest, TextAlphaRisesFourAFrameFromThePanelsFirstFrame) {
    // The panel is not drawn before the result's step 1, nor in battle.
    boss->BossState = static_cast<int>(eBossState::Finished);
    // Finished but still at step 0, the time of the wipes, so no panel may appear.
    boss->Draw();
    boss->BossState = static_cast<int>(eBossState::Battle);
    boss->State = 1;
    boss->Draw();
    EXPECT_TRUE(AtlasRequests(228).empty());
    // Drawings without the panel must not advance the fade either.
    EXPECT_EQ(boss->ResultAlpha, 0);
    boss->BossState = static_cast<int>(eBossState::Finished);
    for (int frame = 1; frame <= 64; ++frame) {
        ClearDrawQueue();
        boss->Draw();  // the play draw and the result's second drawing
        boss->Draw();
        const auto digits = AtlasRequests(229);
        ASSERT_FALSE(digits.empty());
        // Frame 64 would reach 256, so the alpha is held at 255.
        const int expected = frame == 64 ? 255 : 4 * frame;
        EXPECT_EQ(digits.back().colour.Alpha(), expected) << frame;
    }
}

// Draws each pose once and reads back its image set and offset, then follows the poses whose frame
// count has rules of its own.
TEST_F(WorldFiveBossTest, PosesPickTheirSetsOffsetsAndFrames) {
    struct stCase {
        int dir;
        int set;
        float dx, dy;
    };
    // Poses 14 and 15 share one set and differ in the sign of the 60 px offset, because the slash
    // reaches to opposite sides.
    const stCase cases[] = {
        {0, 194, 0, 0},   {3, 195, 0, -2},   {4, 197, 0, 0},    {7, 196, 0, 0},     {8, 198, 0, 10},
        {11, 199, 10, 3}, {12, 200, 0, -12}, {14, 201, 60, -3}, {15, 201, -60, -3}, {17, 202, 0, -8},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.dir);
        boss->Dir = c.dir;
        ClearDrawQueue();
        boss->Draw();
        EXPECT_EQ(AtlasRequests(c.set).size(), 1u);
        EXPECT_FLOAT_EQ(boss->DrawOffsetX, c.dx);
        EXPECT_FLOAT_EQ(boss->DrawOffsetY, c.dy);
    }
    // The slash: a frame every 5 counts, held at 7, and after 40 counts she stands again, facing kept.
    boss->Dir = 15;
    boss->AnimFrame = 0;
    // 39 counts at 5 a frame give frame 7; the drawing after the loop is the 40th and ends the
    // pose.
    for (int count = 1; count <= 39; ++count) boss->Draw();
    EXPECT_EQ(boss->AnimFrame, 7);
    EXPECT_EQ(boss->Dir, 15);
    boss->Draw();
    // 15 is odd and so is 1, so she stands facing the same way as in the slash.
    EXPECT_EQ(boss->Dir, 1);
    // The charge pose holds frame 1; the stunned pose draws frame 0 and its stars from set 91.
    boss->Dir = 9;
    boss->AnimFrame = 0;
    boss->Draw();
    EXPECT_EQ(boss->AnimFrame, 1);
    boss->Dir = 16;
    ClearDrawQueue();
    for (int count = 1; count <= 8; ++count) boss->Draw();
    EXPECT_EQ(boss->AnimFrame, 0);
    EXPECT_EQ(boss->StunStarFrame, 1);
    const auto stars = AtlasRequests(91);
    // One star request per drawing, 30 px above her centre: 500 - 30 = 470.
    ASSERT_EQ(stars.size(), 8u);
    EXPECT_FLOAT_EQ(stars[0].x, 640);
    EXPECT_FLOAT_EQ(stars[0].y, 470);
    EXPECT_FLOAT_EQ(stars[0].scaleX, 1.5f);
    EXPECT_TRUE(stars[0].centred);
}

}  // namespace
