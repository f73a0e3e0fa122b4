// The manager's pools as the game start fills them, the spawners' probes and what they write, the
// activation window's edges, the sweep, the collision pass order and the live-enemy count.
#include "game/core/character_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/voice_cues.h"
#include "game/bosses/boss_base.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "tests/assets/sound_sets_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

// Each pool holds one object more than its spawner can reach. The tests below show the cursor
// stepping from 2399 back to 0 for effects, from 599 for enemy bullets and from 499 for coins, so
// the objects at 2400, 600 and 500 exist but are not launched. The full sizes matter to code that
// walks a whole pool.
TEST(CharacterManagerPools, GameStartFillsEachPoolWithItsLimitPlusOne) {
    CharacterManager manager;
    manager.FillPools();
    EXPECT_EQ(manager.Effects.size(), 2401u);
    EXPECT_EQ(manager.BackgroundEffects.size(), 301u);
    EXPECT_EQ(manager.PlayerShots.size(), 201u);
    EXPECT_EQ(manager.EnemyBullets.size(), 601u);
    EXPECT_EQ(manager.Coins.size(), 501u);
    // No launch has happened yet, so these are the values a pooled shot has straight after
    // filling.
    EXPECT_EQ(manager.PlayerShots[0]->Life, 999);
    EXPECT_FLOAT_EQ(manager.PlayerShots[0]->Radius, 15.0f);
    EXPECT_TRUE(manager.EnemyBullets[0]->AlwaysActive);
    manager.FillPools();  // a second call adds nothing
    EXPECT_EQ(manager.Effects.size(), 2401u);
    // Releasing empties the effect pool while the coins stay, so the pools do not share one
    // lifetime. Code that spawns an effect after this needs the pool filled again.
    manager.ReleaseEffects();
    EXPECT_TRUE(manager.Effects.empty());
    EXPECT_EQ(manager.Coins.size(), 501u);
}

TEST(CharacterManagerEffects, SpawnSkipsBusyEffectsAtMostFourTimesThenRecycles) {
    CharacterManager manager;
    manager.FillPools();
    for (int i = 0; i < 6; ++i) manager.Effects[static_cast<size_t>(i)]->Active = 1;
    // The cursor starts at 0 with slots 0 to 5 busy. The probe gives up after four steps, so a
    // spawn always succeeds at the price of overwriting a running effect, and its cost stays
    // bounded however full the pool is.
    manager.CreateEffect(10.0f, 20.0f, 5, 1.5f, 16384, 0x12345, 200, -4, 1.0f, 0.0f, 30);
    // Slots 0-3 are stepped over, slot 4 is busy too but taken.
    const cEffect& e = *manager.Effects[4];
    EXPECT_EQ(e.Kind, 5);
    EXPECT_FLOAT_EQ(e.X, 10.0f);
    EXPECT_FLOAT_EQ(e.Angle, 16384.0f);
    // The sprite number is stored in 16 bits: 0x12345 loses its top digit and becomes 0x2345.
    // Value2 takes the same argument unshortened, as the float 74565, so a kind that needs the
    // whole number must read it from there.
    EXPECT_EQ(e.Sprite, 0x2345);
    EXPECT_FLOAT_EQ(e.Value2, static_cast<float>(0x12345));
    // No argument carries this 40. It is the half size that the activation pass uses to decide
    // when the effect has left the view.
    EXPECT_EQ(e.WindowHalfWidth, 40);
    EXPECT_EQ(e.Keep, 0);
    EXPECT_EQ(manager.EffectCursor, 5);
}

TEST(CharacterManagerEffects, KeptKindsAreMarkedAndTheCursorWrapsBeforeTheLastEffect) {
    CharacterManager manager;
    manager.FillPools();
    // This is the last slot the spawner may use. Taking it must put the cursor back to 0 at once,
    // not leave it on the spare object for the next call.
    manager.EffectCursor = CharacterManager::EffectLimit - 1;
    manager.CreateEffect(0, 0, 141, 0, 0, 0, 255, 0, 1.0f, 0, 10);
    EXPECT_EQ(manager.Effects[CharacterManager::EffectLimit - 1]->Keep, 1);
    EXPECT_EQ(manager.EffectCursor, 0);
}

// Every field is first given a value that differs from the expected one, so a field the reset
// forgets shows up. MaxHp is set to 5 and Hp to 1, and Hp must come back as 5: it is refilled to
// the maximum.
TEST(NewGamePlayer, StartsAtLevelOneWithTheBallSpellAndFullHp) {
    g_Player.Level = 7;
    g_Player.AttackPower = 33.0f;
    g_Player.Exp = 500;
    g_Player.EquippedMagic[1] = 3;
    g_Player.MaxHp = 5;
    g_Player.Hp = 1;
    // The miss counter is kept per save slot. Slot 1 is chosen so that the reset has to follow the
    // current slot and not simply clear entry 0.
    g_SaveData.Slot = 1;
    g_SaveData.MissCount[1] = 9;
    ResetPlayerForNewGame();
    EXPECT_EQ(g_Player.Level, 1);
    EXPECT_FLOAT_EQ(g_Player.AttackPower, 10.0f);
    EXPECT_EQ(g_Player.Exp, 0u);
    EXPECT_EQ(g_Player.NextLevelExp, 10);
    EXPECT_EQ(g_Player.EquippedMagic[0], 8);
    EXPECT_EQ(g_Player.EquippedMagic[1], 8);
    EXPECT_EQ(g_Player.Hp, 5);
    EXPECT_EQ(g_SaveData.MissCount[1], 0);
    // The save data is global and this test has no fixture to restore it, so the slot is put back
    // by hand for the tests that run after it in the same process.
    g_SaveData.Slot = 0;
}

}  // namespace

namespace {

// A stage object that logs the manager's calls into a shared list as "call:name".
class LoggingObject : public cEnemyObjectBase {
public:
    // The object keeps a plain pointer to the list and does not own it, so the list must outlive
    // the object. The destructor logs as well, which makes that true up to the very end of the
    // object's life.
    LoggingObject(std::vector<std::string>* log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    ~LoggingObject() override {
        if (m_Log) m_Log->push_back("delete:" + m_Name);
    }
    void ClearContactFlags() override { m_Log->push_back("clear:" + m_Name); }
    void CheckCollision() override {
        m_Log->push_back("check:" + m_Name);
        // The hook runs after the entry is written, so anything it adds to the list appears behind
        // its own "check" entry.
        if (onCheck) onCheck();
    }
    void MoveWithScroll() override { m_Log->push_back("scroll:" + m_Name); }
    void Draw() override { m_Log->push_back("draw:" + m_Name); }
    const std::string& Name() const { return m_Name; }

    // Lets a test run code in the middle of a collision pass, for example to add an object while
    // the manager is walking its list.
    std::function<void()> onCheck;

private:
    std::vector<std::string>* m_Log;
    std::string m_Name;
};

// A manager of its own with filled pools, every game global at its start, then the camera at (1000, 500)
// and the view rectangle on it.
class ManagerTest : public testsupport::GameFixture {
protected:
    static constexpr float cx = 1000.0f;
    static constexpr float cy = 500.0f;

    void SetUp() override {
        GameFixture::SetUp();
        g_Camera.X = cx;
        g_Camera.Y = cy;
        // The view rectangle is set by hand to match the camera. Some bounds are measured from the
        // camera and others, such as the right bound of the pooled shots, from ViewRight, so the
        // edge cases below hold only while the two agree.
        g_GameState.ViewLeft = cx;
        g_GameState.ViewTop = cy;
        g_GameState.ViewRight = cx + 1280;
        g_GameState.ViewBottom = cy + 720;
        m.FillPools();
        // Park every pooled effect far outside the window, so that only the cases below take part.
        for (auto* pool : {&m.Effects, &m.BackgroundEffects}) {
            for (cEffect* e : *pool) e->X = -100000;
        }
    }

    // Places an object, inactive unless the test says otherwise, with its position and draw
    // position equal. The returned reference stays good while the list grows, because the list
    // holds owning pointers and only those move; it ends when the object is swept or the list is
    // cleared.
    LoggingObject& Add(const std::string& name, float drawX, float drawY) {
        auto o = std::make_unique<LoggingObject>(&log, name);
        o->X = o->DrawX = drawX;
        o->Y = o->DrawY = drawY;
        LoggingObject& ref = *o;
        m.Objects.push_back(std::move(o));
        return ref;
    }

    std::vector<std::string> log;  // declared first: the manager's objects log while it is destroyed
    CharacterManager m;
};

TEST_F(ManagerTest, EffectProbeStepsOverFourBusyEffectsThenOverAKeptOne) {
    for (int kept = 0; kept <= 1; ++kept) {
        SCOPED_TRACE(kept);
        // The second turn would otherwise start with the marks of the first: the effect just
        // created and the busy slots would change where the probe stops.
        for (cEffect* e : m.Effects) e->Active = e->Keep = 0;
        for (int i = 10; i < 15; ++i) m.Effects[static_cast<size_t>(i)]->Active = 1;
        // Five slots, 10 to 14, are busy, so the four steps end on a busy one in both turns. The
        // Keep mark is then the only difference between them, and it decides whether that slot may
        // be overwritten.
        m.Effects[14]->Keep = static_cast<uint8_t>(kept);
        m.EffectCursor = 10;
        m.CreateEffect(0, 0, 20, 0, 0, 0, 255, 0, 1.0f, 0, 10);
        // Four steps reach slot 14; kept, one more step takes slot 15.
        const int taken = kept ? 15 : 14;
        EXPECT_EQ(m.Effects[static_cast<size_t>(taken)]->Kind, 20);
        EXPECT_EQ(m.EffectCursor, taken + 1);
    }
    // The last effect (2400) is never handed out: stepping off 2399 wraps to 0.
    for (cEffect* e : m.Effects) e->Active = 0;
    m.Effects[2399]->Active = 1;
    // Slot 2399 is busy, so the first step has to leave it. The wrap happens inside the probe
    // here, not after the spawn, and slot 0 is free, so the cursor ends at 1.
    m.EffectCursor = 2399;
    m.CreateEffect(0, 0, 21, 0, 0, 0, 255, 0, 1.0f, 0, 10);
    EXPECT_EQ(m.Effects[0]->Kind, 21);
    EXPECT_EQ(m.Effects[2400]->Kind, 0);
    EXPECT_EQ(m.EffectCursor, 1);
}

// The spawners do not wipe a slot before using it. A kind that relies on one of these untouched
// fields gets whatever the slot's last user left there, so the caller or the kind's own code has
// to set it.
TEST_F(ManagerTest, SpawnersLeaveTheFieldsTheyDoNotNameAsThePreviousEffectLeftThem) {
    cEffect& e = *m.Effects[0];
    e.Value1 = 11;
    e.Value3 = 33;
    e.Value4 = 44;
    e.Vy = -2;
    e.TintR = 7;
    e.TintB = 9;
    m.EffectCursor = 0;
    m.CreateEffect(5, 6, 30, 2.5f, 100, 70000, 200, -3, 0.5f, 0.25f, 60);
    EXPECT_FLOAT_EQ(e.Value1, 11);
    EXPECT_FLOAT_EQ(e.Value3, 33);
    EXPECT_FLOAT_EQ(e.Value4, 44);
    EXPECT_FLOAT_EQ(e.Vy, -2);
    EXPECT_EQ(e.TintR, 7);
    EXPECT_EQ(e.TintB, 9);
    // The sprite wraps at 65536, giving 4464, while Value2 keeps 70000.
    EXPECT_EQ(e.Sprite, 70000 - 65536);
    EXPECT_FLOAT_EQ(e.Value2, 70000);
    EXPECT_FLOAT_EQ(e.Scale, 0.5f);

    cEffect& b = *m.BackgroundEffects[0];
    b.Speed = 4;
    b.Scale = 2;
    b.ScaleStep = 0.1f;
    b.AlphaStep = -5;
    b.Sprite = 12;
    b.Life = 99;
    b.Alpha = 3;
    b.Keep = 1;
    b.Active = 0;  // kept but free: the probe steps over it once
    m.BackgroundEffectCursor = 0;
    m.CreateBackgroundEffect(1, 2, 98, 10, 20, 30, 40, 50);
    EXPECT_EQ(b.Kind, 0) << "the kept slot was stepped over";
    cEffect& n = *m.BackgroundEffects[1];
    EXPECT_EQ(n.Kind, 98);
    EXPECT_EQ(n.Keep, 1);
    EXPECT_EQ(n.Alpha, 255);
    // The numbers after the kind do not land in the order they are passed: the first, 10, goes to
    // Value1, the second, 20, to Angle, and the last, 50, to Value4.
    EXPECT_FLOAT_EQ(n.Angle, 20);
    EXPECT_FLOAT_EQ(n.Value1, 10);
    EXPECT_FLOAT_EQ(n.Value4, 50);
    EXPECT_EQ(m.BackgroundEffectCursor, 2);
    // Now into the slot with the old values.
    b.Keep = 0;
    m.BackgroundEffectCursor = 0;
    // Kind 112 is not on the background pool's kept list, so the slot ends with Keep at 0. The
    // step, scale, sprite and life values planted above must survive the spawn.
    m.CreateBackgroundEffect(1, 2, 112, 10, 20, 30, 40, 50);
    EXPECT_EQ(b.Kind, 112);
    EXPECT_FLOAT_EQ(b.Speed, 4);
    EXPECT_FLOAT_EQ(b.Scale, 2);
    EXPECT_FLOAT_EQ(b.ScaleStep, 0.1f);
    EXPECT_EQ(b.AlphaStep, -5);
    EXPECT_EQ(b.Sprite, 12);
    EXPECT_EQ(b.Life, 99);
    EXPECT_EQ(b.Keep, 0);
}

TEST_F(ManagerTest, EachPoolKeepsItsOwnListOfKinds) {
    // Effects keep 3, 7, 14, 59, 85, 100, 110, 111, 120, 125, 141; the background pool 3, 7, 14, 85, 98,
    // 100, 110, 111, 120. 59, 125 and 141 are kept only in the first, 98 only in the second.
    const struct {
        int kind;
        uint8_t effect, background;
    } cases[] = {{3, 1, 1},   {7, 1, 1},   {14, 1, 1},  {59, 1, 0},  {85, 1, 1},
                 {98, 0, 1},  {100, 1, 1}, {110, 1, 1}, {111, 1, 1}, {120, 1, 1},
                 {125, 1, 0}, {141, 1, 0}, {1, 0, 0},   {4, 0, 0},   {142, 0, 0}};
    for (const auto& c : cases) {
        m.EffectCursor = 0;
        // Both marks are cleared and the cursor is put back before each spawn, so every case lands
        // in slot 0. A slot still kept from the case before would be stepped over and the check
        // would read the wrong effect.
        m.Effects[0]->Active = m.Effects[0]->Keep = 0;
        m.CreateEffect(0, 0, c.kind, 0, 0, 0, 255, 0, 1.0f, 0, 1);
        EXPECT_EQ(m.Effects[0]->Keep, c.effect) << c.kind;
        m.BackgroundEffectCursor = 0;
        m.BackgroundEffects[0]->Active = m.BackgroundEffects[0]->Keep = 0;
        m.CreateBackgroundEffect(0, 0, c.kind, 0, 0, 0, 0, 0);
        EXPECT_EQ(m.BackgroundEffects[0]->Keep, c.background) << c.kind;
    }
}

// One object and one activation pass: the draw position, the ExtraMargin (m in the bounds below),
// and IsActive before and after the pass.
struct WindowCase {
    const char* what;
    float drawX, drawY;
    int extraMargin;
    uint8_t startActive;
    uint8_t wantActive;
};

// The window that switches an object on is much narrower than the one that switches it off.
// Between the two the object keeps its state: at cx + 1360 an inactive object stays asleep, while
// an active one still runs at cx + 2480. This keeps an object near the edge from flickering on and
// off.
TEST_F(ManagerTest, ObjectWindowEdges) {
    // Half sizes 20 x 20. Activation: x in [cx - 140, cx + 1360), y in [cy - 140, cy + 860).
    // Deactivation: x <= cx - 1200 - m or > cx + 2480 + m; y <= cy - 1020 - m or > cy + 1740 + m.
    const WindowCase cases[] = {
        {"left edge activates", cx - 140, cy, 0, 0, 1},
        {"right edge does not", cx + 1360, cy, 0, 0, 0},
        {"just inside the right edge", cx + 1359.5f, cy, 0, 0, 1},
        {"top edge activates", cx, cy - 140, 0, 0, 1},
        {"bottom edge does not", cx, cy + 860, 0, 0, 0},
        {"active at cx - 1200 ends", cx - 1200, cy, 0, 1, 0},
        {"active at cx - 1199 stays", cx - 1199, cy, 0, 1, 1},
        {"a margin widens the window", cx - 1200, cy, 10, 1, 1},
        {"margin 10 at cx - 1210 ends", cx - 1210, cy, 10, 1, 0},
        {"active at cx + 2480 stays", cx + 2480, cy, 0, 1, 1},
        {"active at cx + 2481 ends", cx + 2481, cy, 0, 1, 0},
        {"active at cy - 1020 ends", cx, cy - 1020, 0, 1, 0},
        {"active at cy - 1019 stays", cx, cy - 1019, 0, 1, 1},
        {"active at cy + 1740 stays", cx, cy + 1740, 0, 1, 1},
        {"active at cy + 1741 ends", cx, cy + 1741, 0, 1, 0},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case starts with its frame count at 0, so the check of one or no
        // counted frame is not mixed with earlier cases.
        m.Objects.clear();
        LoggingObject& o = Add("o", c.drawX, c.drawY);
        o.ExtraMargin = c.extraMargin;
        o.IsActive = c.startActive;
        m.UpdateActivation();
        EXPECT_EQ(o.IsActive, c.wantActive);
        // An object active during the pass counts one frame, even when it ends in it.
        EXPECT_EQ(o.Frame, (c.startActive || c.wantActive) ? 1 : 0);
    }
}

TEST_F(ManagerTest, FramesCountUnlessHitStopOrTimeStopAndAlwaysActiveObjectsIgnoreTheCamera) {
    LoggingObject& plain = Add("plain", cx, cy);
    LoggingObject& held = Add("held", cx, cy);
    // Hit stop freezes the frame count but not the activation: the object still wakes up in this
    // pass with Frame left at 0.
    held.HitStop = 3;
    LoggingObject& far = Add("far", cx + 5000, cy);
    far.AlwaysActive = 1;
    far.HitStop = 3;  // holds only objects without AlwaysActive
    LoggingObject& beaten = Add("beaten", cx, cy);
    beaten.AlwaysActive = 1;
    beaten.Damageable = 1;
    // Being beaten outranks AlwaysActive. Damageable is set together with zero Hp, and the object
    // stands inside the window, so its position cannot be what keeps it asleep.
    beaten.Hp = 0;
    m.UpdateActivation();
    EXPECT_EQ(plain.Frame, 1);
    EXPECT_EQ(held.IsActive, 1);
    EXPECT_EQ(held.Frame, 0);
    EXPECT_EQ(far.IsActive, 1);
    EXPECT_EQ(far.Frame, 1);
    EXPECT_EQ(beaten.IsActive, 0) << "a beaten always-active object neither activates";
    EXPECT_EQ(beaten.Frame, 0) << "nor counts frames";
    // A time stop holds the counters of all objects, AlwaysActive or not, but does not put them to
    // sleep. Both frame counts must stay at the 1 they reached in the first pass.
    g_GameState.TimeStopFrames = 5;
    m.UpdateActivation();
    EXPECT_EQ(plain.Frame, 1);
    EXPECT_EQ(far.Frame, 1);
    EXPECT_EQ(far.IsActive, 1);
}

TEST_F(ManagerTest, ScrollingObjectsMoveWithTheScreenInEveryFrameInsideTheWindow) {
    LoggingObject& in = Add("in", cx + 100, cy + 100);
    in.ActivateScroll = 1;
    LoggingObject& out = Add("out", cx + 3000, cy);
    out.ActivateScroll = 1;
    // The object is inactive before the first pass and active before the second, and it must be
    // scrolled in both, once per pass.
    m.UpdateActivation();
    m.UpdateActivation();
    EXPECT_EQ(log, (std::vector<std::string>{"scroll:in", "scroll:in"}));
    EXPECT_EQ(out.IsActive, 0);
}

TEST_F(ManagerTest, MapChipsAreActiveExactlyInsideTheirWindow) {
    // Chip half sizes: HalfWidth 40 (w), HalfSize 20 (h). x in [cx - 160, cx + 1440), y in [cy - 140, cy +
    // 860).
    const struct {
        float x, y;
        uint8_t want;
    } cases[] = {
        {cx - 160, cy, 1}, {cx - 161, cy, 0}, {cx + 1439, cy, 1}, {cx + 1440, cy, 0},
        {cx, cy - 140, 1}, {cx, cy + 859, 1}, {cx, cy + 860, 0},
    };
    for (const auto& c : cases) {
        auto chip = std::make_unique<cMapHitObjectBase>();
        chip->HalfWidth = 40;
        chip->HalfSize = 20;
        chip->X = c.x;
        chip->Y = c.y;
        // Each chip starts with the opposite of the wanted flag, so the pass has to write both
        // values. It also shows that chips, unlike objects, have a single window: an active chip
        // at cx - 161 goes off at once.
        chip->IsActive = static_cast<uint8_t>(1 - c.want);
        m.MapHitObjects.push_back(std::move(chip));
    }
    m.UpdateActivation();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(m.MapHitObjects[i]->IsActive, cases[i].want) << i;
}

TEST_F(ManagerTest, EffectsLeavingTheWindowAreFreedForGoodKeptOnesStay) {
    // Window with half sizes 40: x in [cx - 80, cx + 1390), y in [cy - 80, cy + 780).
    const struct {
        float x, y;
        uint8_t keep;
        uint8_t wantActive;
        int wantKind;
    } cases[] = {
        {cx - 80, cy, 0, 1, 5}, {cx - 81, cy, 0, 0, 0},  {cx + 1389, cy, 0, 1, 5}, {cx + 1390, cy, 0, 0, 0},
        {cx, cy - 80, 0, 1, 5}, {cx, cy + 779, 0, 1, 5}, {cx, cy + 780, 0, 0, 0},  {cx - 5000, cy, 1, 1, 5},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        cEffect& e = *m.Effects[i];
        e.X = cases[i].x;
        e.Y = cases[i].y;
        e.Keep = cases[i].keep;
        e.Active = 1;
        // A nonzero kind marks the slot as in use. Freeing must clear it along with Active,
        // because Active alone can be switched on again by a later pass.
        e.Kind = 5;
        e.WindowHalfWidth = e.WindowHalfHeight = 40;
    }
    m.UpdateActivation();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(m.Effects[i]->Active, cases[i].wantActive) << i;
        EXPECT_EQ(m.Effects[i]->Kind, cases[i].wantKind) << i;
    }
    // The camera comes back to the freed effect at cx - 81: its slot reads Active, but it is free.
    g_Camera.X = cx - 1000;
    // With the camera at 0 the window runs from -80 to 1390, and the freed effect at 919 is inside
    // it again. The pass sets Active from the position alone and cannot bring the kind back, so
    // code that looks for a running effect has to check Kind too.
    m.UpdateActivation();
    EXPECT_EQ(m.Effects[1]->Active, 1);
    EXPECT_EQ(m.Effects[1]->Kind, 0);
}

TEST_F(ManagerTest, AfterClearEffectsFreeSlotsInTheWindowReadActiveWithKindZero) {
    // The effect is moved into the window because the fixture parked it far outside. Clearing
    // leaves the position as it is, which is why the next pass finds the slot in view and marks it
    // active.
    m.Effects[3]->X = cx + 10;
    m.Effects[3]->Y = cy + 10;
    m.Effects[3]->Kind = 14;
    m.Effects[3]->Keep = 1;
    m.Effects[3]->Active = 1;
    m.Effects[3]->Frame = 8;
    m.BackgroundEffects[0]->Kind = 112;
    m.BackgroundEffects[0]->Active = 1;
    m.ClearEffects();
    EXPECT_EQ(m.Effects[3]->Active + m.Effects[3]->Keep + m.Effects[3]->Kind + m.Effects[3]->Frame, 0);
    EXPECT_EQ(m.Effects[3]->Alpha, 255);
    EXPECT_EQ(m.BackgroundEffects[0]->Kind, 112) << "the background pool is left alone";
    m.UpdateActivation();
    EXPECT_EQ(m.Effects[3]->Active, 1);
    EXPECT_EQ(m.Effects[3]->Kind, 0);
}

TEST_F(ManagerTest, PooledShotsAreFreedOutsideTheirOwnWindows) {
    // Enemy bullets: freed at x <= cx - 300, x > ViewRight + 300, y <= cy - 300, y > cy + 1020.
    const struct {
        float x, y;
        uint8_t vanish;
        uint8_t want;
    } bullets[] = {
        {cx - 300, cy, 1, 0}, {cx - 299, cy, 1, 1},  {cx + 1580, cy, 1, 1}, {cx + 1581, cy, 1, 0},
        {cx, cy - 300, 1, 0}, {cx, cy + 1020, 1, 1}, {cx, cy + 1021, 1, 0}, {cx - 5000, cy, 0, 1},
    };
    for (size_t i = 0; i < std::size(bullets); ++i) {
        EnemyBullet& b = *m.EnemyBullets[i];
        b.DrawX = bullets[i].x;
        b.DrawY = bullets[i].y;
        // Only bullets with this flag are freed by position. The last case lies 5000 to the left
        // with the flag off and must stay active.
        b.VanishOffScreen = bullets[i].vanish;
        b.IsActive = 1;
        // State, Dir and Distance get nonzero values so that the check can tell a freed bullet,
        // whose fields are wiped, from one that was merely switched off.
        b.State = 2;
        b.Dir = 5;
        b.Distance = 40;
    }
    // Player shots: end at x <= cx - 150, x > ViewRight + 150, y <= cy - 200, y > cy + 920.
    const struct {
        float x, y;
        uint8_t want;
    } shots[] = {
        {cx - 150, cy, 0}, {cx - 149, cy, 1}, {cx + 1430, cy, 1}, {cx + 1431, cy, 0},
        {cx, cy - 200, 0}, {cx, cy - 199, 1}, {cx, cy + 920, 1},  {cx, cy + 921, 0},
    };
    for (size_t i = 0; i < std::size(shots); ++i) {
        cPlayerBullet& s = *m.PlayerShots[i];
        // Player shots are tested by X and Y, the bullets above by DrawX and DrawY. Their limits
        // are tighter too: a shot ends 150 past the right edge of the view, so cx + 1280 + 150 =
        // cx + 1430 is its last live position, against cx + 1580 for a bullet.
        s.X = shots[i].x;
        s.Y = shots[i].y;
        s.Active = 1;
        s.Kind = 8;
    }
    m.UpdateActivation();
    for (size_t i = 0; i < std::size(bullets); ++i) {
        const EnemyBullet& b = *m.EnemyBullets[i];
        EXPECT_EQ(b.IsActive, bullets[i].want) << "bullet " << i;
        if (!bullets[i].want) {
            EXPECT_EQ(b.State + b.Dir + static_cast<int>(b.Distance), 0) << "bullet " << i;
        }
    }
    for (size_t i = 0; i < std::size(shots); ++i) {
        EXPECT_EQ(m.PlayerShots[i]->Active, shots[i].want) << "shot " << i;
        if (!shots[i].want) {
            EXPECT_EQ(m.PlayerShots[i]->Kind, 0) << "shot " << i;
        }
    }
}

TEST_F(ManagerTest, CoinsAreNeverFreedByTheActivationPass) {
    Coin& c = *m.Coins[0];
    c.IsActive = 1;
    // The flag that frees an enemy bullet outside the view is set here as well, and the coin must
    // still survive the pass.
    c.VanishOffScreen = 1;
    c.DrawX = cx - 10000;
    m.UpdateActivation();
    EXPECT_EQ(c.IsActive, 1);
}

TEST_F(ManagerTest, TheBossIsActivatedInItsWindowAndNeverDeactivated) {
    g_Boss = std::make_unique<cBossBase>();
    // Half sizes 20: x in [cx - 60, cx + 1370), y in [cy - 60, cy + 780).
    g_Boss->DrawX = cx + 1370;
    g_Boss->DrawY = cy;
    m.UpdateActivation();
    EXPECT_EQ(g_Boss->IsActive, 0);
    // Both coordinates sit on the last values that count as inside, the left edge included and the
    // bottom edge just short of cy + 780. After that the position no longer matters, even 100000
    // away.
    g_Boss->DrawX = cx - 60;
    g_Boss->DrawY = cy + 779;
    m.UpdateActivation();
    EXPECT_EQ(g_Boss->IsActive, 1);
    g_Boss->DrawX = cx + 100000;
    m.UpdateActivation();
    EXPECT_EQ(g_Boss->IsActive, 1);
    EXPECT_EQ(g_Boss->Frame, 0) << "the boss counts its own frames";
}

TEST_F(ManagerTest, RemoveDeadObjectsDeletesAdjacentDeadOnesAndKeepsTheOrder) {
    Add("a", 0, 0);
    Add("b", 0, 0).IsDead = 1;
    // Two dead objects in a row catch a sweep that steps on after each removal: with "b" gone, "c"
    // moves into its place and would be skipped. The dead "e" at the end checks the last position.
    Add("c", 0, 0).IsDead = 1;
    Add("d", 0, 0);
    Add("e", 0, 0).IsDead = 1;
    for (int i = 0; i < 3; ++i) {
        auto chip = std::make_unique<cMapHitObjectBase>();
        chip->ChipNumber = i + 1;
        // Chips are swept by RemoveFlag, not by IsDead. Only the middle one, chip number 2, is
        // flagged, so 1 and 3 remain in that order.
        chip->RemoveFlag = i == 1;
        m.MapHitObjects.push_back(std::move(chip));
    }
    m.RemoveDeadObjects();
    ASSERT_EQ(m.Objects.size(), 2u);
    EXPECT_EQ(static_cast<LoggingObject&>(*m.Objects[0]).Name(), "a");
    EXPECT_EQ(static_cast<LoggingObject&>(*m.Objects[1]).Name(), "d");
    EXPECT_EQ(log, (std::vector<std::string>{"delete:b", "delete:c", "delete:e"}));
    ASSERT_EQ(m.MapHitObjects.size(), 2u);
    EXPECT_EQ(m.MapHitObjects[0]->ChipNumber, 1);
    EXPECT_EQ(m.MapHitObjects[1]->ChipNumber, 3);
}

// The pass works in two rounds. First every object that takes part has its contact flags cleared,
// in list order; then the checks run, water before the rest. Clearing everything first matters
// because a check may set flags on an object whose own turn comes later.
TEST_F(ManagerTest, CollisionPassRunsWaterFirstSkipsWaitingObjectsAndVisitsNewcomers) {
    auto live = [&](const std::string& name, int kind) -> LoggingObject& {
        LoggingObject& o = Add(name, 0, 0);
        o.IsActive = 1;
        o.Kind = kind;
        return o;
    };
    live("enemy", 1);
    live("water", 12);
    LoggingObject& waiting = live("waiting", 1);
    waiting.Respawns = 1;
    waiting.Frame = 0;  // waiting to respawn until Frame reaches 1
    LoggingObject& back = live("back", 1);
    // This object also has the respawn flag, but its frame count has reached 1, so the wait is
    // over and it takes part.
    back.Respawns = 1;
    back.Frame = 1;
    live("beaten", 1).Hp = 0;
    Add("asleep", 0, 0);
    LoggingObject& shooter = live("shooter", 1);
    shooter.onCheck = [&] {
        // A shot test drops a medal: it joins the list during the pass.
        LoggingObject& medal = live("medal", 13);
        (void)medal;
        shooter.onCheck = nullptr;
    };
    m.UpdateLiveObjectCollisions();
    // The medal has a "check" entry but no "clear" entry, since it joined after the clearing
    // round. The check round must therefore look at the list's current size and not hold iterators
    // across a call, as the list may move when it grows.
    EXPECT_EQ(log, (std::vector<std::string>{"clear:enemy", "clear:water", "clear:back", "clear:shooter",
                                             "check:water", "check:enemy", "check:back", "check:shooter",
                                             "check:medal"}));
}

TEST_F(ManagerTest, CoinCollisionsAndWorldMapDrawsVisitOnlyActiveOnes) {
    // The coin pool holds plain coins: the pass must simply not touch inactive ones (nothing to log), so
    // count the world-map draw instead, which does log.
    auto a = std::make_unique<LoggingObject>(&log, "a");
    a->IsActive = 1;
    auto b = std::make_unique<LoggingObject>(&log, "b");
    m.WorldMapObjects.push_back(std::move(a));
    m.WorldMapObjects.push_back(std::move(b));
    m.DrawWorldMapObjects();
    EXPECT_EQ(log, std::vector<std::string>{"draw:a"});
    // The draw pass also advances the animation counter, and only for the objects it draws.
    EXPECT_EQ(m.WorldMapObjects[0]->AnimCounter, 1);
    EXPECT_EQ(m.WorldMapObjects[1]->AnimCounter, 0);
    m.UpdateCoinCollisions();  // runs the base hooks of active coins only
    m.WorldMapObjects.clear();
    log.clear();
}

TEST_F(ManagerTest, EffectPauseFramesStopInATimeStopAndRunOnEvenSlowFrames) {
    cEffect& e = *m.Effects[0];
    cEffect& b = *m.BackgroundEffects[0];
    e.Active = b.Active = 1;
    const struct {
        int timeStop, slow;
        int wantPause;
    } cases[] = {{0, 0, 1}, {3, 0, 0}, {0, 5, 0}, {0, 4, 1}};
    for (const auto& c : cases) {
        g_GameState.TimeStopFrames = c.timeStop;
        g_GameState.SlowFrames = c.slow;
        // The counters go back to 0 before each case, so every expected value is the result of
        // exactly one draw. With SlowFrames at 5 the pause count stands still, and with 4 it moves
        // on.
        e.PauseFrame = e.Frame = 0;
        b.PauseFrame = b.Frame = 0;
        m.DrawEffects();
        EXPECT_EQ(e.PauseFrame, c.wantPause) << c.timeStop << " " << c.slow;
        EXPECT_EQ(e.Frame, 1) << "Frame runs in every drawn frame";
        EXPECT_EQ(b.PauseFrame, 1) << "the background pool always counts";
    }
    EXPECT_EQ(m.Effects[1]->Frame, 0) << "inactive effects are not updated";
}

TEST_F(ManagerTest, ClearEnemyBulletsAndResetPlayerShotsFreeWholePools) {
    // The last bullet, and below the last player shot, are beyond the reach of the spawners.
    // Clearing must still cover them, so it has to walk the whole pool and not stop at the limit.
    EnemyBullet& b = *m.EnemyBullets[600];
    b.IsActive = 1;
    b.HurtsPlayer = 1;
    b.Frame = 3;
    b.AnimCounter = 2;
    b.State = 1;
    b.Dir = 7;
    m.PlayerShots[200]->Active = 1;
    m.ClearEnemyBullets();
    m.ResetPlayerShots();
    EXPECT_EQ(b.IsActive + b.HurtsPlayer + b.Frame + b.AnimCounter + b.State + b.Dir, 0);
    EXPECT_EQ(m.PlayerShots[200]->Active, 0);
}

TEST_F(ManagerTest, CountLiveEnemiesCountsActiveDamageableLivingOnesButNotIceBullets) {
    auto enemy = [&](int kind, uint8_t active, uint8_t damageable, float hp) {
        LoggingObject& o = Add("x", 0, 0);
        o.Kind = kind;
        o.IsActive = active;
        o.Damageable = damageable;
        o.Hp = hp;
    };
    enemy(1, 1, 1, 5);
    // Any Hp above zero counts as alive, even half a point. Of the six, only this one and the one
    // before are counted; each of the others fails exactly one condition: the kind, the active
    // flag, the damageable flag or the Hp.
    enemy(26, 1, 1, 0.5f);
    enemy(421, 1, 1, 5);  // an ice bullet
    enemy(1, 0, 1, 5);
    enemy(1, 1, 0, 5);
    enemy(1, 1, 1, 0);
    EXPECT_EQ(m.CountLiveEnemies(), 2);
}

TEST_F(ManagerTest, DropCoinThrowsACoinAndOnlyKindOneHangsOnScreen) {
    // With the flag set on every coin beforehand, the 0 found on coin 2 must have been written by
    // the drop itself.
    for (Coin* c : m.Coins) c->VanishOffScreen = 1;
    m.Coins[0]->IsActive = 1;
    m.Coins[1]->IsActive = 1;
    m.Coins[2]->IsActive = 1;
    // Two steps past busy coins: from 0 to 2, which is taken although busy.
    m.DropCoin(100, 200, 1, -1.5f, -6);
    const Coin& c = *m.Coins[2];
    EXPECT_EQ(m.CoinCursor, 3);
    EXPECT_EQ(c.Param, 1);
    EXPECT_EQ(c.Frame, 0);
    // Only the range of the starting angle is fixed, so the test accepts any value within one turn
    // of 65536 units.
    EXPECT_GE(c.DrawAngle, 0);
    EXPECT_LE(c.DrawAngle, 65536);
    EXPECT_FLOAT_EQ(c.DrawX, 100);
    EXPECT_FLOAT_EQ(c.HomeY, 200);
    EXPECT_FLOAT_EQ(c.Vx, -1.5f);
    EXPECT_FLOAT_EQ(c.Vy, -6);
    EXPECT_EQ(c.VanishOffScreen, 0);
    for (int kind : {0, 2}) {
        m.DropCoin(0, 0, kind, 0, 0);
        // The coin just dropped is the one before the cursor. This holds only while the cursor has
        // not wrapped; here the two drops use coins 3 and 4.
        EXPECT_EQ(m.Coins[static_cast<size_t>(m.CoinCursor - 1)]->VanishOffScreen, 1) << kind;
    }
    // The last coin (500) is never handed out.
    m.CoinCursor = 499;
    m.DropCoin(0, 0, 0, 0, 0);
    EXPECT_EQ(m.CoinCursor, 0);
}

// Launches read and write the global sound counters. They are reset on both sides of each test,
// since a counter left running would silence a launch sound that a later test expects.
class EnemyBulletLaunchTest : public SoundSetsTest {
protected:
    void SetUp() override {
        SoundSetsTest::SetUp();
        g_SoundCooldown = cSoundCooldown{};
        m.FillPools();
    }
    void TearDown() override {
        g_SoundCooldown = cSoundCooldown{};
        g_GameState.HazardLevel = 0;
        SoundSetsTest::TearDown();
    }
    CharacterManager m;
};

TEST_F(EnemyBulletLaunchTest, PowerOneMeansTheHazardLevelPlusOne) {
    g_GameState.HazardLevel = 4;
    // The last argument is the shot power, and 1 is a special value: with the hazard level at 4 it
    // gives 4 + 1 = 5. Other values are used as they are, cut to a whole number, and ignore the
    // hazard level.
    m.CreateEnemyBullet(0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(m.EnemyBullets[0]->ShotPower, 5);
    m.CreateEnemyBullet(0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 2.0f);
    EXPECT_EQ(m.EnemyBullets[1]->ShotPower, 2);
    m.CreateEnemyBullet(0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 2.9f);
    EXPECT_EQ(m.EnemyBullets[2]->ShotPower, 2) << "truncated";
}

TEST_F(EnemyBulletLaunchTest, TwoShotsOfOneGroupInOneFramePlayTheLaunchSoundOnce) {
    CreateAllSets();
    // Drops whatever was recorded while the sets were created, so that the list holds only the
    // sounds of the launches.
    reckit::Sound().calls.clear();
    m.CreateEnemyBullet(0, 0, 0, 5, 3, 0, 0, 0, 0, 0, 1.0f);
    m.CreateEnemyBullet(0, 0, 0, 5, 3, 0, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(PlayedPaths(), std::vector<std::string>{"SE/shot_s.wav"});
    // The first launch sets its group's counter to 5, and while that runs the second launch stays
    // silent. Nothing here counts it down, which stands for two shots within one frame.
    EXPECT_EQ(g_SoundCooldown[0], 5);
    m.CreateEnemyBullet(0, 0, 0, 30, 3, 0, 0, 0, 0, 0, 1.0f);  // another group, its own counter
    m.CreateEnemyBullet(0, 0, 0, 40, 3, 0, 0, 0, 0, 0, 1.0f);  // silent kind
    EXPECT_EQ(PlayedPaths(), (std::vector<std::string>{"SE/shot_s.wav", "SE/shot_m.wav"}));
    EXPECT_EQ(g_SoundCooldown[2], 5);
    EXPECT_EQ(g_SoundCooldown[1], 0);
}

// Unlike the effect spawners, a launch resets the state a shot carries, because a used one may
// come back with zero Hp or contact switched off and would then be useless from the start. Fields
// outside the launch, such as Radius, keep their old value.
TEST_F(EnemyBulletLaunchTest, ALaunchWritesAFreshShotOverWhateverThePoolObjectLastHad) {
    EnemyBullet& b = *m.EnemyBullets[0];
    b.Hp = 0;           // it once hit a damageable object
    b.SparkleHold = 1;  // it ended in water
    b.SparkDone = 1;
    b.NoContact = 1;
    b.Distance = 90;
    b.Spare = 4;
    b.Vy = 3;
    b.Frame = 50;
    b.Element = 7;
    b.Radius = 33;  // not a launch field
    // The arguments after the position go to State, Dir, Vx, Angle16, ParamG, RespawnParam,
    // ParamD, the stay flag and the power. Angle16 and ParamD are whole numbers, so 1000.9 becomes
    // 1000 and 30.7 becomes 30. The stay flag is stored inverted, as VanishOffScreen.
    m.CreateEnemyBullet(10, 20, 3, 8, 4.5f, 1000.9f, 0.25f, 120, 30.7f, 1, 2.0f);
    EXPECT_FLOAT_EQ(b.Hp, 1.0f);
    EXPECT_EQ(b.SparkleHold, 0);
    EXPECT_EQ(b.SparkDone, 0);
    EXPECT_EQ(b.NoContact, 0);
    EXPECT_EQ(b.HurtsPlayer, 1);
    EXPECT_EQ(b.Element, 0);
    EXPECT_EQ(b.State, 3);
    EXPECT_EQ(b.Dir, 8);
    EXPECT_EQ(b.VanishOffScreen, 0) << "stay flag 1";
    EXPECT_FLOAT_EQ(b.Distance, 0);
    EXPECT_EQ(b.Spare, 0);
    EXPECT_FLOAT_EQ(b.DrawX, 10);
    EXPECT_FLOAT_EQ(b.Y, 20);
    EXPECT_FLOAT_EQ(b.Vx, 4.5f);
    EXPECT_FLOAT_EQ(b.Vy, 0);
    EXPECT_EQ(b.Angle16, 1000);
    EXPECT_FLOAT_EQ(b.ParamG, 0.25f);
    EXPECT_FLOAT_EQ(b.RespawnParam, 120);
    EXPECT_EQ(b.ParamD, 30);
    EXPECT_EQ(b.Alpha, 250);
    EXPECT_EQ(b.Frame, 0);
    EXPECT_FLOAT_EQ(b.Radius, 33);
    EXPECT_EQ(b.IsActive, 1);
    // The same call with stay flag 0 takes the next slot and gives a shot that is freed outside
    // the view.
    m.CreateEnemyBullet(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(m.EnemyBullets[1]->VanishOffScreen, 1);
}

TEST_F(EnemyBulletLaunchTest, ProbeStepsPastThreeBusyShotsAndNeverHandsOutTheLast) {
    // Four busy shots are needed to see the limit: three steps lead from slot 0 to slot 3, which
    // is busy as well and is overwritten. Effects allow four steps and coins two.
    for (int i = 0; i < 4; ++i) m.EnemyBullets[static_cast<size_t>(i)]->IsActive = 1;
    m.CreateEnemyBullet(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(m.EnemyBulletCursor, 4) << "slot 3 was taken although busy";
    m.EnemyBulletCursor = 599;
    m.CreateEnemyBullet(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(m.EnemyBulletCursor, 0);
    EXPECT_EQ(m.EnemyBullets[600]->IsActive, 0);
}

}  // namespace
