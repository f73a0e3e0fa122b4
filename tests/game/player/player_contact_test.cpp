// The heroine meeting stage objects and the boss: stomps and their bounce, touches of harmful objects with
// one hit per frame, the star invincibility hurting what she touches, the view margin and the touch shapes.
// Base-class objects and a recording boss stand in for the enemies and the bosses.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/bosses/boss_base.h"
#include "tests/game/player/player_fixture.h"

namespace {

using playertest::Hold;
using playertest::PlayerFixture;

// A boss that records what it receives.
class RecordingBoss : public cBossBase {
public:
    void ReceiveDamage(float damage, float stun) override { Received.emplace_back(damage, stun); }
    std::vector<std::pair<float, float>> Received;
};

class PlayerContactTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Spell(MagicKind::Fire);
    }

    // Her centre now (x, y) and at the end of the last frame (prevX, prevY), normal box (half height 30).
    static void Place(float prevX, float prevY, float x, float y) {
        cPlayer& p = g_Player;
        p.HalfHeight = 30;
        p.PrevX = prevX;
        p.PrevY = prevY;
        p.X = x;
        p.Y = y;
        p.RefreshHitBox();
    }

    // An active base-class object centred at (x, y) with half sizes (hw, hh), added to the object list.
    static cEnemyObjectBase& Object(float x, float y, float hw = 20, float hh = 20) {
        auto o = std::make_unique<cEnemyObjectBase>();
        o->HalfWidth = hw;
        o->HalfHeight = hh;
        o->SetPosition(x, y);
        o->RefreshHitBox();
        o->IsActive = 1;
        o->Hp = 5;
        cEnemyObjectBase& ref = *o;
        cCharacterManagerObj.Objects.push_back(std::move(o));
        return ref;
    }

    static RecordingBoss& Boss(float x, float y) {
        auto boss = std::make_unique<RecordingBoss>();
        boss->SetPosition(x, y);
        boss->IsActive = 1;
        boss->Hp = 100;
        boss->BossState = static_cast<int>(eBossState::Battle);
        RecordingBoss& ref = *boss;
        g_Boss = std::move(boss);
        return ref;
    }

    // The heroine's damage number of the frame's hit (the objects' own numbers sit at their centres).
    static std::vector<float> HitNumbers() {
        std::vector<float> found;
        for (cEffect* e : Effects(201)) {
            if (e->X == g_Player.PrevX - 17 && e->Y == g_Player.PrevY) found.push_back(e->Speed);
        }
        return found;
    }
};

// Falling onto an object: previous centre 300, now 310, feet (box bottom) at 340. The object's top 330
// lies between her previous feet less 20 (310) and her feet now. The bounce after a fall of f frames:
// Vy = -(min(20, f / 11) + JumpSpeed 10), held lift JumpFrameMax = max(0, f - 31) + 15, Y -= 10. A
// stompable object takes AttackPower 10 x 0.2 = 2 (nine sparks and a ring); without Stompable four sparks
// and no damage; in the small size four sparks and nothing else. A stomped object does not hurt her.
TEST_F(PlayerContactTest, StompsBounceDamageAndFreeze) {
    struct Case {
        const char* what;
        int fall;
        float hp;
        uint8_t stompable;
        uint8_t small;
        float vy;
        int jumpMax;
        float hpAfter;
        size_t sparks;
        size_t rings;
        int frozen;
        int element;
        int stomps;
    } const cases[] = {
        {"66-frame fall", 66, 5, 1, 0, -16, 50, 3, 9, 1, 1, 11, 0},
        {"no fall", 0, 5, 1, 0, -10, 15, 3, 9, 1, 1, 11, 0},
        {"defeat", 40, 2, 1, 0, -13, 24, 0, 9, 1, 1, 11, 1},
        {"long fall capped", 400, 5, 1, 0, -30, 384, 3, 9, 1, 1, 11, 0},
        {"not stompable", 66, 5, 0, 0, -16, 50, 5, 4, 0, 1, 0, 0},
        {"small", 66, 5, 1, 1, -16, 50, 5, 4, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerFixture::SetUp();  // every global back to its start
        Place(200, 300, 200, 310);
        g_Player.FallFrames = c.fall;
        g_Player.SmallSize = c.small;
        cEnemyObjectBase& o = Object(200, 350);
        ASSERT_EQ(330, o.Top);
        o.IsRideable = 1;
        o.HurtsPlayer = 1;
        o.Hp = c.hp;
        o.Stompable = c.stompable;
        g_Player.CollideWithObjects();
        EXPECT_FLOAT_EQ(c.vy, g_Player.Vy);
        EXPECT_EQ(c.jumpMax, g_Player.JumpFrameMax);
        EXPECT_EQ(0, g_Player.FallFrames);
        EXPECT_EQ(0, g_Player.JumpFrame);
        EXPECT_FLOAT_EQ(300, g_Player.Y);
        EXPECT_FLOAT_EQ(c.hpAfter, o.Hp);
        EXPECT_EQ(c.sparks, Effects(40).size());
        EXPECT_EQ(c.rings, Effects(5).size());
        EXPECT_EQ(c.frozen, o.Frozen);
        EXPECT_EQ(c.element, o.HitElement);
        EXPECT_EQ(c.stomps, g_Player.StompCount);
        EXPECT_EQ(10, Lives());
        for (cEffect* s : Effects(40)) {
            EXPECT_EQ(200, s->X);
            EXPECT_EQ(330, s->Y);  // PrevY + 30
            EXPECT_GE(s->Speed, 4);
            EXPECT_LE(s->Speed, 9);
        }
    }
}

// When a stomp is refused: not rideable, no HP, the star, the hit's invincibility above 70, not across
// her, the top not reached yet (345: below her feet 340) or already passed (309: above her previous feet
// less 20).
TEST_F(PlayerContactTest, StompConditions) {
    struct Case {
        const char* what;
        uint8_t rideable;
        float hp;
        int star;
        int invincible;
        float x;
        float top;
        bool stomps;
    } const cases[] = {
        {"stomp", 1, 5, 0, 0, 200, 330, true},
        {"invincible 70", 1, 5, 0, 70, 200, 330, true},
        {"invincible 71", 1, 5, 0, 71, 200, 330, false},
        {"not rideable", 0, 5, 0, 0, 200, 330, false},
        {"no HP", 1, 0, 0, 0, 200, 330, false},
        {"star", 1, 5, 30, 0, 200, 330, false},
        {"beside her", 1, 5, 0, 0, 235, 330, false},  // 235 - 20 = 215: not beyond her right edge 215
        {"just across", 1, 5, 0, 0, 234, 330, true},
        {"top below her feet", 1, 5, 0, 0, 200, 340, false},
        {"top above her reach", 1, 5, 0, 0, 200, 309, false},
        {"top at her reach", 1, 5, 0, 0, 200, 310, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerFixture::SetUp();  // every global back to its start
        Place(200, 300, 200, 310);
        g_Player.StarInvincibleTime = c.star;
        g_Player.DamageInvincibleTime = c.invincible;
        cEnemyObjectBase& o = Object(c.x, c.top + 20);
        o.IsRideable = c.rideable;
        o.Hp = c.hp;
        g_Player.CollideWithObjects();
        EXPECT_EQ(c.stomps, g_Player.Vy < 0);
        EXPECT_EQ(c.stomps ? 1 : 0, o.Frozen);
    }
}

// Reversed gravity: she falls upward (previous centre 300, now 290; feet at 260) onto an object above
// whose top (the edge against gravity) is 270. The bounce is downward: Vy = +16 after 66 frames, Y += 10;
// the sparks at PrevY - 30.
TEST_F(PlayerContactTest, StompWithReversedGravity) {
    g_GameState.GravitySign = -1;
    Place(200, 300, 200, 290);
    g_Player.FallFrames = 66;
    cEnemyObjectBase& o = Object(200, 250);
    ASSERT_EQ(270, o.Top);
    o.IsRideable = 1;
    g_Player.CollideWithObjects();
    EXPECT_FLOAT_EQ(16, g_Player.Vy);
    EXPECT_FLOAT_EQ(300, g_Player.Y);
    EXPECT_FLOAT_EQ(3, o.Hp);
    ASSERT_EQ(9u, Effects(40).size());
    EXPECT_EQ(270, Effects(40)[0]->Y);
}

// A stomp readies AirBound (slot 0 at 0, slot 1 at 1) and keeps the jump going while Jump is held.
TEST_F(PlayerContactTest, StompRechargesAirBoundAndCarriesTheJump) {
    g_Player.EquippedMagic[0] = g_Player.EquippedMagic[1] = MagicKind::AirBound;
    g_Player.MagicCooldown[0] = g_Player.MagicCooldown[1] = 30;
    Hold(eKeySlot::Jump) = 5;
    Place(200, 300, 200, 310);
    Object(200, 350).IsRideable = 1;
    g_Player.CollideWithObjects();
    EXPECT_EQ(0, g_Player.MagicCooldown[0]);
    EXPECT_EQ(1, g_Player.MagicCooldown[1]);
    EXPECT_EQ(1, g_Player.Jumping);
}

// Two harmful objects touched in one frame: one hit (one life), with the first one's contact damage in
// list order: 3 x 20 = 60, shown as 6.0. A harmless one and one without HP never hurt.
TEST_F(PlayerContactTest, OneHitPerFrameWithTheFirstDamage) {
    Place(200, 300, 200, 300);
    cEnemyObjectBase& harmless = Object(200, 300);
    harmless.ContactDamage = 9;
    cEnemyObjectBase& dead = Object(200, 300);
    dead.HurtsPlayer = 1;
    dead.Hp = 0;
    dead.ContactDamage = 8;
    cEnemyObjectBase& first = Object(200, 300);
    first.HurtsPlayer = 1;
    first.ContactDamage = 3.7f;  // truncated to 3
    cEnemyObjectBase& second = Object(210, 300);
    second.HurtsPlayer = 1;
    second.ContactDamage = 5;
    g_Player.CollideWithObjects();
    EXPECT_EQ(9, Lives());
    EXPECT_EQ(1, Misses());
    EXPECT_EQ(std::vector<float>{6.0f}, HitNumbers());
    // While the hit's invincibility runs nothing hurts.
    g_Player.DamageInvincibleTime = 1;
    g_Player.Returning = 0;
    g_Player.CollideWithObjects();
    EXPECT_EQ(9, Lives());
}

// The star: every touched object with HP that can be damaged and is not invincible takes AttackPower x 0.8
// = 8, becomes invincible for 10 frames, and the game stops 2 frames with a shake; no hit gets through.
// The first harmful touch still ends the pass: what comes after it in the list is not reached this frame.
TEST_F(PlayerContactTest, StarDamagesWhatSheTouches) {
    Place(200, 300, 200, 300);
    g_Player.StarInvincibleTime = 100;
    cEnemyObjectBase& harmful = Object(200, 300);
    harmful.HurtsPlayer = 1;
    harmful.Damageable = 1;
    harmful.Hp = 20;
    cEnemyObjectBase& later = Object(200, 300);
    later.Damageable = 1;
    later.Hp = 20;
    g_Player.CollideWithObjects();
    EXPECT_FLOAT_EQ(12, harmful.Hp);
    EXPECT_EQ(10, harmful.Invincible);
    EXPECT_EQ(2, g_GameState.HitStopFrames);
    EXPECT_EQ(12, g_Camera.ShakeMagnitude);
    EXPECT_EQ(6, g_Camera.ShakeFrames);
    EXPECT_EQ(10, Lives());
    EXPECT_FLOAT_EQ(20, later.Hp);
    // While its invincibility runs the next touch does not hurt it; once it has run down it does.
    g_Player.CollideWithObjects();
    EXPECT_FLOAT_EQ(12, harmful.Hp);
    harmful.Invincible = 0;
    g_Player.CollideWithObjects();
    EXPECT_FLOAT_EQ(4, harmful.Hp);
}

// The boss touched under the star receives AttackPower x 0.5 = 5 with stun 20 and becomes invincible for
// 10 frames. Its touch set the hit first, so the harmful objects after it do not end the pass: each one
// touched takes its 8.
TEST_F(PlayerContactTest, StarTouchOnTheBossAndThePassAfterIt) {
    Place(200, 300, 200, 300);
    g_Player.StarInvincibleTime = 100;
    RecordingBoss& boss = Boss(200, 300);
    boss.HurtsPlayer = 1;
    boss.Radius = 30;
    cEnemyObjectBase& first = Object(200, 300);
    first.HurtsPlayer = 1;
    first.Damageable = 1;
    first.Hp = 20;
    cEnemyObjectBase& second = Object(200, 300);
    second.HurtsPlayer = 1;
    second.Damageable = 1;
    second.Hp = 20;
    g_Player.CollideWithObjects();
    ASSERT_EQ(1u, boss.Received.size());
    EXPECT_FLOAT_EQ(5, boss.Received[0].first);
    EXPECT_FLOAT_EQ(20, boss.Received[0].second);
    EXPECT_EQ(10, boss.Invincible);
    EXPECT_EQ(11, boss.HitElement);
    EXPECT_FLOAT_EQ(12, first.Hp);
    EXPECT_FLOAT_EQ(12, second.Hp);
    EXPECT_EQ(10, Lives());
}

// Under the star with no harmful object first, the pass reaches every object it touches.
TEST_F(PlayerContactTest, StarReachesEveryTouchedObject) {
    Place(200, 300, 200, 300);
    g_Player.StarInvincibleTime = 100;
    g_Player.DamageInvincibleTime = 5;  // no hit can be set: the pass never stops
    cEnemyObjectBase& plain = Object(200, 300);
    plain.Damageable = 1;
    plain.Hp = 20;
    cEnemyObjectBase& shielded = Object(200, 300);
    shielded.Damageable = 1;
    shielded.Hp = 20;
    shielded.Invincible = 4;
    cEnemyObjectBase& sturdy = Object(200, 300);
    sturdy.Hp = 20;
    g_Player.CollideWithObjects();
    EXPECT_FLOAT_EQ(12, plain.Hp);
    EXPECT_FLOAT_EQ(20, shielded.Hp);
    EXPECT_FLOAT_EQ(20, sturdy.Hp);
}

// Only objects near the view hurt: 20 px beside it (view 0 to 1280 wide), none above or below (0 to 720);
// an object wider than the view (half width above 640) is near wherever it stands to the right.
TEST_F(PlayerContactTest, OnlyObjectsNearTheViewHurt) {
    struct Case {
        float x, y, hw, hh;
        bool hurts;
    } const cases[] = {
        {-30, 300, 10, 10, true},                               // right edge -20
        {-31, 300, 10, 10, false},                              // -21
        {1310, 300, 10, 10, true},                              // left edge 1300
        {1311, 300, 10, 10, false},                             // 1301
        {3000, 300, 700, 10, true},                             // wider than the view
        {3000, 300, 640, 10, false}, {200, -10, 10, 10, true},  // bottom edge 0
        {200, -11, 10, 10, false},   {200, 730, 10, 10, true},  // top edge 720
        {200, 731, 10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        PlayerFixture::SetUp();     // every global back to its start
        Place(c.x, c.y, c.x, c.y);  // right on its centre: the circle touches
        Object(c.x, c.y, c.hw, c.hh).HurtsPlayer = 1;
        g_Player.CollideWithObjects();
        EXPECT_EQ(c.hurts ? 9 : 10, Lives());
    }
}

// The touch shapes at their edges, her centre at (200, 300), hit radius 14.
TEST_F(PlayerContactTest, TouchShapesAtTheirEdges) {
    Place(200, 300, 200, 300);
    struct Case {
        const char* what;
        int sign;
        int shape;  // 0 circle, 1 box, 2 segment, 3 turned box
        float x, y;
        float left, right, top, bottom;  // box
        float endX, endY;                // segment end
        float radius;
        float hw, hh;
        int angle;
        bool touches;
    } const cases[] = {
        // Circle: 14 + 20 = 34 from her centre.
        {"circle 34", 1, 0, 234, 300, 0, 0, 0, 0, 0, 0, 20, 20, 20, 0, true},
        {"circle 35", 1, 0, 235, 300, 0, 0, 0, 0, 0, 0, 20, 20, 20, 0, false},
        // Box: her centre strictly inside.
        {"box inside", 1, 1, 0, 0, 199, 240, 299, 340, 0, 0, 0, 0, 0, 0, true},
        {"box left edge", 1, 1, 0, 0, 200, 240, 299, 340, 0, 0, 0, 0, 0, 0, false},
        {"box right edge", 1, 1, 0, 0, 160, 200, 299, 340, 0, 0, 0, 0, 0, 0, false},
        {"box top edge", 1, 1, 0, 0, 199, 240, 300, 340, 0, 0, 0, 0, 0, 0, false},
        {"box reversed", -1, 1, 0, 0, 199, 240, 340, 299, 0, 0, 0, 0, 0, 0, true},
        {"box reversed edge", -1, 1, 0, 0, 199, 240, 340, 300, 0, 0, 0, 0, 0, 0, false},
        // Segment, radius 6: 14 + 6 = 20 from it; beyond an end the end counts.
        {"segment 20", 1, 2, 100, 280, 0, 0, 0, 0, 300, 280, 6, 0, 0, 0, true},
        {"segment 21", 1, 2, 100, 279, 0, 0, 0, 0, 300, 279, 6, 0, 0, 0, false},
        {"segment end 20", 1, 2, 150, 300, 0, 0, 0, 0, 180, 300, 6, 0, 0, 0, true},
        {"segment end 21", 1, 2, 150, 300, 0, 0, 0, 0, 179, 300, 6, 0, 0, 0, false},
        {"segment start", 1, 2, 220, 300, 0, 0, 0, 0, 400, 300, 6, 0, 0, 0, true},
        {"segment of no length", 1, 2, 221, 300, 0, 0, 0, 0, 221, 300, 6, 0, 0, 0, false},
        // Turned box 40 x 10 half sizes: a quarter turn stands it upright, so her centre 54 below the box's
        // centre is 54 - 40 = 14 from it; unturned it would be 54 - 10 = 44.
        {"turned 14", 1, 3, 200, 246, 0, 0, 0, 0, 0, 0, 0, 40, 10, 16384, true},
        {"turned 15", 1, 3, 200, 245, 0, 0, 0, 0, 0, 0, 0, 40, 10, 16384, false},
        {"unturned", 1, 3, 200, 246, 0, 0, 0, 0, 0, 0, 0, 40, 10, 0, false},
        {"turned inside", 1, 3, 200, 290, 0, 0, 0, 0, 0, 0, 0, 40, 10, 16384, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_GameState.GravitySign = c.sign;
        Place(200, 300, 200, 300);
        cEnemyObjectBase o;
        o.SetPosition(c.x, c.y);
        o.Radius = c.radius;
        o.HalfWidth = c.hw;
        o.HalfHeight = c.hh;
        o.Angle16 = c.angle;
        o.BoxHit = c.shape == 1;
        o.ContactFlagA = c.shape == 2;
        o.RotatedBoxHit = c.shape == 3;
        if (c.shape == 1) {
            o.Left = c.left;
            o.Right = c.right;
            o.Top = c.top;
            o.Bottom = c.bottom;
        }
        o.AuxX = c.endX;
        o.AuxY = c.endY;
        EXPECT_EQ(c.touches, g_Player.TouchesShape(o));
    }
}

// The boss counts only while it is active and in battle: its touch is a hit with its contact damage (4 x
// 20 = 80, shown 8.0) and leaves element 11 on it.
TEST_F(PlayerContactTest, BossTouchOnlyInBattle) {
    for (int state = 0; state <= 4; ++state) {
        for (uint8_t active : {0, 1}) {
            SCOPED_TRACE(state * 10 + active);
            PlayerFixture::SetUp();
            Place(200, 310, 200, 310);
            RecordingBoss& boss = Boss(200, 330);  // 20 from her centre, reach 14 + 30
            boss.Radius = 30;
            boss.HurtsPlayer = 1;
            boss.ContactDamage = 4;
            boss.IsActive = active;
            boss.BossState = state;
            g_Player.CollideWithObjects();
            const bool battle = active && state == static_cast<int>(eBossState::Battle);
            EXPECT_EQ(battle ? 9 : 10, Lives());
            EXPECT_EQ(battle ? 11 : 0, boss.HitElement);
            EXPECT_EQ(battle ? std::vector<float>{8.0f} : std::vector<float>{}, HitNumbers());
        }
    }
}

// A boss touch sets the hit first; a harmful object touched later replaces its damage and the pass goes on
// (the last one's damage counts): 5 x 20 = 100, then 7 x 20 = 140.
TEST_F(PlayerContactTest, ObjectAfterTheBossReplacesTheDamage) {
    Place(200, 310, 200, 310);
    RecordingBoss& boss = Boss(200, 330);
    boss.Radius = 30;
    boss.HurtsPlayer = 1;
    boss.ContactDamage = 4;
    cEnemyObjectBase& a = Object(200, 310);
    a.HurtsPlayer = 1;
    a.ContactDamage = 5;
    cEnemyObjectBase& b = Object(200, 310);
    b.HurtsPlayer = 1;
    b.ContactDamage = 7;
    g_Player.CollideWithObjects();
    EXPECT_EQ(9, Lives());
    EXPECT_EQ(std::vector<float>{14.0f}, HitNumbers());
}

// Stomping the boss: the bounce at the plain take-off speed (-10, Y - 10), two more frames of held lift
// (14 + 2), nine sparks; a stompable boss receives AttackPower x 0.2 = 2 with stun 2 and freezes; in the
// small size it receives nothing.
TEST_F(PlayerContactTest, BossStomp) {
    for (uint8_t small : {0, 1}) {
        SCOPED_TRACE(small);
        PlayerFixture::SetUp();  // every global back to its start
        Place(200, 300, 200, 310);
        g_Player.FallFrames = 66;
        g_Player.SmallSize = small;
        RecordingBoss& boss = Boss(200, 350);  // top 330
        boss.IsRideable = 1;
        boss.Radius = 0;
        g_Player.CollideWithObjects();
        EXPECT_FLOAT_EQ(-10, g_Player.Vy);
        EXPECT_FLOAT_EQ(300, g_Player.Y);
        EXPECT_EQ(16, g_Player.JumpFrameMax);
        EXPECT_EQ(0, g_Player.FallFrames);
        EXPECT_EQ(9u, Effects(40).size());
        if (small) {
            EXPECT_TRUE(boss.Received.empty());
            EXPECT_EQ(0, boss.Frozen);
        } else {
            ASSERT_EQ(1u, boss.Received.size());
            EXPECT_FLOAT_EQ(2, boss.Received[0].first);
            EXPECT_FLOAT_EQ(2, boss.Received[0].second);
            EXPECT_EQ(1, boss.Frozen);
        }
    }
}

}  // namespace
