// The companion balloons and the sign posts on the recording kit: a balloon run frame by frame as the scene
// runs it (activation's Frame + 1, the collision pass, the draw pass), the frames of its line changes,
// voices and closing worked out from the line times; the signs' fade; the fixed rows and the table shapes
// against the game's numbers; every character of the tables against the baked font.
#include "game/gimmicks/short_message_obj.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assets/voice_cues.h"
#include "engine/font_sprite.h"
#include "engine/math_util.h"
#include "frontend/stage_select.h"
#include "game/bosses/boss_base.h"
#include "game/gimmicks/hint_signs.h"
#include "game/stage/talk_texts.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

// A voice line that notes the test frame of each play.
class FrameSound : public gimmicktest::RecordingSound {
public:
    // The sound keeps a pointer to the test's clock, not a copy of its value, so each play reads
    // the frame current at that moment. The clock must outlive the sound.
    explicit FrameSound(const int* clock) : m_Clock(clock) {}
    void Play() override {
        RecordingSound::Play();
        Frames.push_back(*m_Clock);
    }
    std::vector<int> Frames;

private:
    const int* m_Clock;
};

// The fixture replaces four voice globals with recording sounds and drives objects by hand through
// Step. m_Clock counts the Step calls of one test, so the first frame is 1 and the frame numbers
// expected below follow from that.
class TalkTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        // World and stage feed the texts: world 4 changes who speaks the cheers, and the hint
        // signs look up their row by both. Tests that need another world set it themselves after
        // this.
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 1;
        for (SoundPlayer::ISoundPlayer** line : {&g_VoiceAsukaHello01, &g_VoiceHinaHiMesPerunochan,
                                                 &g_VoiceTsubakiTuMesPerunosenpai2, &g_VoiceAsukaCheck00}) {
            // The global receives the address of the heap object, not of the vector's element, so
            // it stays valid when a later push_back moves the pairs.
            m_Voices.push_back({line, std::make_unique<FrameSound>(&m_Clock)});
            *line = m_Voices.back().second.get();
        }
    }
    void TearDown() override {
        // The globals are cleared while the sounds still exist. Left set, they would point at
        // freed objects once the fixture is destroyed.
        for (auto& voice : m_Voices) *voice.first = nullptr;
        GimmickFixture::TearDown();
    }
    // The lookup goes by the pointer the global holds now, so it works between SetUp and TearDown.
    // A sound that was not registered gives an empty list, the same as one that never played.
    const std::vector<int>& VoiceFrames(SoundPlayer::ISoundPlayer* line) const {
        for (const auto& voice : m_Voices)
            if (voice.second.get() == line) return voice.second->Frames;
        // Static because the function returns a reference, which must not refer to a local that
        // ends with the call.
        static const std::vector<int> none;
        return none;
    }

    // A balloon of message `number` on the screen (so it triggers by itself).
    static ShortMessageObj& Balloon(int number, int d = 0, int a = 0) {
        // The cast is unchecked and relies on type 208 making a ShortMessageObj. With d and a both
        // 0 the balloon has no trigger box and does not wait for the heroine to come near.
        return static_cast<ShortMessageObj&>(Make(208, 600, 300, number, 0, 0, 0, d, a, 0, 1.0f));
    }
    // One frame of the scene for these objects: Frame + 1 (they are always active), collisions, drawing.
    void Step(std::initializer_list<cEnemyObjectBase*> objects) {
        // The clock moves before the objects run, so anything noted during the first call carries
        // frame 1.
        ++m_Clock;
        // Three separate passes, not one loop: every collision is done before the first draw. What
        // one balloon changes while drawing is therefore seen by another's collision only in the
        // next call, which the turn-taking test counts on.
        for (cEnemyObjectBase* o : objects) ++o->Frame;
        for (cEnemyObjectBase* o : objects) o->CheckCollision();
        for (cEnemyObjectBase* o : objects) o->Draw();
    }

    // Declared before m_Voices, so it is destroyed after the sounds that point to it.
    int m_Clock = 0;
    std::vector<std::pair<SoundPlayer::ISoundPlayer**, std::unique_ptr<FrameSound>>> m_Voices;
};

TEST_F(TalkTest, MessageZeroAdvancesByItsLineTimesVoicesOnFrame20OfEachLineAndCloses) {
    ShortMessageObj& b = Balloon(0);
    std::vector<int> turns, closed, dead;
    int lastTurn = 0;
    // The limit of 1300 lies past the expected removal on frame 1231; a balloon that never dies
    // ends the loop there and fails on the empty dead list.
    for (int f = 1; f <= 1300 && !b.IsDead; ++f) {
        // The state is read before the step so that the change from 1 to 2 is caught on the one
        // frame where it happens.
        const int state = b.State;
        Step({&b});
        // A change of SpeakerTurn is noted, not its value. The opening line makes no change, while
        // closing does, so four lines give four entries: three line changes and the end.
        if (g_GameState.SpeakerTurn != lastTurn) turns.push_back(m_Clock);
        lastTurn = g_GameState.SpeakerTurn;
        if (state == 1 && b.State == 2) closed.push_back(m_Clock);
        if (b.IsDead) dead.push_back(m_Clock);
        if (m_Clock == 1) {
            EXPECT_EQ(b.State, 1);
            EXPECT_EQ(g_GameState.BalloonOpen, 1);
            EXPECT_EQ(g_GameState.SpeakerPlates[0].Kind, 1);  // Asuka
            EXPECT_EQ(g_GameState.SpeakerPlates[0].Stretch, 80.0f);
        }
        if (m_Clock == 291) {
            EXPECT_EQ(g_GameState.SpeakerPlates[1].Kind, 3);  // Hina
        }
    }
    // Started on frame 1 (Frame 0); the lines take 290, 290, 290 and 240 frames: 1 + 290 = 291, 581, 871,
    // and the end 871 + 240 = 1111; removed 120 frames after closing.
    EXPECT_EQ(turns, (std::vector<int>{291, 581, 871, 1111}));
    EXPECT_EQ(closed, std::vector<int>{1111});
    EXPECT_EQ(dead, std::vector<int>{1231});
    EXPECT_EQ(g_GameState.BalloonOpen, 0);
    // Frame 20 of lines 0, 1, 2 (Asuka 0, Hina 0, Tsubaki 0); the heroine's line 3 has no voice.
    EXPECT_EQ(VoiceFrames(g_VoiceAsukaHello01), std::vector<int>{21});
    EXPECT_EQ(VoiceFrames(g_VoiceHinaHiMesPerunochan), std::vector<int>{311});
    EXPECT_EQ(VoiceFrames(g_VoiceTsubakiTuMesPerunosenpai2), std::vector<int>{601});
    EXPECT_EQ(Plays(g_SeUIConfirmMajor), 1) << "the opening sound comes once";
    // The first line's text, at (115, plate y + 5) in grey with the plate's text alpha.
    ASSERT_FALSE(m_Texts.empty());
    // The texts pile up over the whole run, so the front entry is the first one drawn, from the
    // opening line.
    EXPECT_EQ(m_Texts.front().text, u"　やっほー！ぺるのちゃん！");
    EXPECT_EQ(m_Texts.front().x, 115);
    EXPECT_EQ(m_Texts.front().y, 765);
    EXPECT_EQ(m_Texts.front().priority, 33267);
}

TEST_F(TalkTest, TwoTriggeredBalloonsTakeTurns) {
    ShortMessageObj& first = Balloon(13);  // one line of 290 frames
    // Message 16 is also a single line of 290 frames, so it closes on 292 + 290 = 582. The 700
    // steps stop short of its removal at 582 + 120 = 702.
    ShortMessageObj& second = Balloon(16);
    int secondStart = 0;
    for (int f = 1; f <= 700; ++f) {
        Step({&first, &second});
        if (!secondStart && second.State == 1) secondStart = m_Clock;
        if (m_Clock < 291) {
            EXPECT_EQ(second.State, 0);
        }
    }
    // The first closes on frame 1 + 290 = 291 (after the second's collision); the second starts the frame
    // after.
    EXPECT_EQ(secondStart, 292);
    EXPECT_EQ(second.State, 2);  // closed at 292 + 290
}

TEST_F(TalkTest, ABalloonWithATriggerBoxWaitsForTheHeroine) {
    // The 100 and 50 are the trigger distances across and up or down from the balloon at (600,
    // 300). The first position is level with it, so only the distance across can hold it back.
    ShortMessageObj& b = Balloon(13, 100, 50);
    PlayerBox(385, 415, 273, 327);  // centre (400, 300): 200 across
    Step({&b});
    EXPECT_EQ(b.State, 0);
    PlayerBox(485, 515, 223, 277);  // centre (500, 250): 100 across, 50 up
    Step({&b});
    EXPECT_EQ(b.State, 1);
}

TEST_F(TalkTest, TheChatWaits600FramesOpensOverTheOpenOneAndDiesWithABoss) {
    g_GameState.BalloonOpen = 0;
    ShortMessageObj& chat = Balloon(104);
    Step({&chat});
    // State 1 here means started, not shown: the wait is counted in this state, and BalloonOpen
    // stays 0 until it is over.
    EXPECT_EQ(chat.State, 1);
    EXPECT_EQ(g_GameState.BalloonOpen, 0) << "it starts without opening";
    int opened = 0, closed = 0;
    // 1000 frames cover the opening on 601 and the closing on 601 + 290 = 891. Both variables keep
    // the first frame on which their condition held.
    for (int f = 2; f <= 1000; ++f) {
        Step({&chat});
        if (!opened && g_GameState.BalloonOpen) opened = m_Clock;
        if (!closed && chat.State == 2) closed = m_Clock;
    }
    // Started on frame 1 (Frame 0): Frame 600 on frame 601; its one line lasts 290 frames.
    EXPECT_EQ(opened, 601);
    EXPECT_EQ(closed, 891);
    EXPECT_EQ(g_GameState.BalloonOpen, 0);

    cCharacterManagerObj.Objects.clear();
    ShortMessageObj& other = Balloon(104);
    Step({&other});
    // The second chat is still in its 600-frame wait when the boss appears, so this shows that it
    // dies without having opened.
    g_Boss = std::make_unique<cBossBase>();
    Step({&other});
    EXPECT_EQ(other.IsDead, 1);
}

TEST_F(TalkTest, TheCheckpointCheerOfAsukaPick2IsHerCheckpointLine) {
    // Speaker and pick come from the generator: find a seed where they are Asuka and pick 2.
    const stTalkLine* line = RandomLine(102, 1, 2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::u16string(line->Text), u"　チェックポイントだー！");
    EXPECT_EQ(line->Voice, 7);
    // The second argument is the speaker, not the pick: for message 102 Asuka (1) speaks on frame
    // 90 and Tsubaki (2) on frame 20. For message 103 Asuka is back at 20.
    EXPECT_EQ(RandomVoiceFrame(102, 1), 90);
    EXPECT_EQ(RandomVoiceFrame(102, 2), 20);
    EXPECT_EQ(RandomVoiceFrame(103, 1), 20);
    // The speaker and the pick are drawn when the balloon first shows: try seeds until Asuka's pick 2 comes.
    for (uint32_t seed = 1; seed < 400; ++seed) {
        cCharacterManagerObj.Objects.clear();
        // A balloon left open by the previous seed would keep the next from being made, so the
        // flag is cleared along with the objects.
        g_GameState.BalloonOpen = 0;
        // Seeded before the balloon is made and stepped, so each seed gives the same speaker and
        // pick on every run.
        SeedRandom(seed);
        ShortMessageObj& b = Balloon(102);
        // The clock runs on through the rejected seeds, so the start is taken relative to it: the
        // coming Step raises it to this value, the balloon's Frame 0.
        const int start = m_Clock + 1;
        Step({&b});
        // A rejected seed has run for one frame only, far from frame 90, so it leaves no entry of
        // its own in the voice's list of frames.
        if (g_GameState.SpeakerPlates[0].Kind != 1 || b.RandomPick != 2) continue;
        for (int f = 0; f < 100; ++f) Step({&b});
        ASSERT_FALSE(m_Texts.empty());
        // The last text is compared because those drawn for rejected seeds are still in the list.
        EXPECT_EQ(m_Texts.back().text, u"　チェックポイントだー！");
        // Frame 90 of the line, which started (Frame 0) on its first frame.
        EXPECT_EQ(VoiceFrames(g_VoiceAsukaCheck00), std::vector<int>{start + 90});
        return;
    }
    FAIL() << "no seed gives Asuka's pick 2";
}

TEST_F(TalkTest, InWorld4TheCheersUpTo102AreCoelas) {
    g_StageSelect.World = 4;
    // 103 is run as well but its speaker is not checked, since the rule ends at 102.
    for (int number : {100, 101, 102, 103}) {
        cCharacterManagerObj.Objects.clear();
        g_GameState.BalloonOpen = 0;
        // Eight seeds per message, so that a speaker still drawn at random would hardly pass by
        // luck.
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SeedRandom(seed);
            cCharacterManagerObj.Objects.clear();
            g_GameState.BalloonOpen = 0;
            ShortMessageObj& b = Balloon(number);
            Step({&b});
            if (number <= 102) {
                EXPECT_EQ(g_GameState.SpeakerPlates[0].Kind, 4) << number;
            }
        }
    }
}

TEST_F(TalkTest, Message25IsToldOnceThenStaysSilent) {
    ShortMessageObj& b = Balloon(25);
    // The seven lines take 3 x 340 + 310 + 330 + 310 + 270 = 2240 frames, well within the limit of
    // 3000.
    for (int f = 0; f < 3000 && b.State != 2; ++f) Step({&b});
    EXPECT_EQ(b.State, 2);
    // This switch is the memory of the telling. It outlives the balloon, so clearing the objects
    // below does not make the message new again.
    EXPECT_EQ(g_GameState.SwitchStates[15], 1);
    cCharacterManagerObj.Objects.clear();
    // Emptied so that the check at the end sees only what the second balloon draws.
    m_Texts.clear();
    ShortMessageObj& again = Balloon(25);
    Step({&again});
    EXPECT_EQ(again.State, 1);
    EXPECT_EQ(g_GameState.BalloonOpen, 0) << "cleared on every drawn frame";
    EXPECT_TRUE(m_Texts.empty());
}

TEST_F(TalkTest, AMessageNumberWithoutTextsClosesOnItsFirstShownFrame) {
    // The numbers sit at the edges of the tables: 27 follows the last scripted message, 99 and 105
    // lie on either side of the cheers 100 to 104, and -1 is below everything.
    for (int number : {27, 99, 105, -1}) {
        cCharacterManagerObj.Objects.clear();
        g_GameState.BalloonOpen = 0;
        ShortMessageObj& b = Balloon(number);
        Step({&b});
        // A single step takes it from waiting to closed and leaves BalloonOpen at 0, so a wrong
        // number cannot block later balloons.
        EXPECT_EQ(b.State, 2) << number;
        EXPECT_EQ(g_GameState.BalloonOpen, 0) << number;
    }
}

TEST_F(TalkTest, NoBalloonIsMadeWhileOneIsOpen) {
    g_GameState.BalloonOpen = 1;
    // Spawned directly instead of through Balloon, which has to return a reference to the object
    // made; here there must be none.
    testsupport::Spawn({.type = 208, .param = 102, .startActive = 1.0f});
    EXPECT_EQ(CountObjects(208), 0);
}

TEST_F(TalkTest, ASignFadesInBy20FromFrame1AndOutBy30) {
    GiveSet(44, true);
    cEnemyObjectBase& o = Make(19, 600, 400, 10);
    auto& sign = static_cast<Tutorialobj&>(o);
    PlayerBox(585, 615, 373, 427);  // on the sign
    sign.CheckCollision();          // Frame 0: opens, no fade yet
    EXPECT_EQ(sign.Open, 1);
    EXPECT_EQ(sign.Alpha, 0);
    EXPECT_EQ(CountEffects(38), 1);
    EXPECT_EQ(Plays(g_SeUIConfirmMajor), 1);
    for (int f = 1; f <= 13; ++f) {
        ++sign.Frame;
        sign.CheckCollision();
    }
    EXPECT_EQ(sign.Alpha, 255);     // 13 x 20 = 260, clamped
    PlayerBox(685, 715, 373, 427);  // 100 away: out of reach (14 + 20)
    // Set by hand to a value other than 0, to show that the closing sign leaves Frame alone while
    // its alpha is still high.
    sign.Frame = 70;
    sign.CheckCollision();
    EXPECT_EQ(sign.Open, 0);
    EXPECT_EQ(sign.Alpha, 225);
    EXPECT_EQ(sign.Frame, 70);
    // Six more steps of 30 give 195, 165, 135, 105, 75 and 45. The last is the first at or below
    // 60, so the reset of Frame falls on that step.
    for (int f = 0; f < 6; ++f) sign.CheckCollision();
    EXPECT_EQ(sign.Alpha, 45);
    EXPECT_EQ(sign.Frame, 0) << "reset once the alpha is 60 or less";
    // Opened again with the options over the stage: drawn at most at 60.
    sign.Alpha = 200;
    g_GameState.SubState = eGameSubState::Config;
    ClearDrawQueue();
    sign.Draw();
    // The limit is written back to the sign's own Alpha by Draw, not just applied to the colour of
    // the images.
    EXPECT_EQ(sign.Alpha, 60);
    ASSERT_EQ(Images(44).size(), 3u);
    EXPECT_EQ(Images(44)[0].colour.Alpha(), 60);
}

TEST_F(TalkTest, TheSignBoxTextAndTheEmptyBox) {
    GiveSet(44, true);
    SetView(100, 0);
    cEnemyObjectBase& sign = Make(19, 700, 500, 13);
    // Set directly, so the box is drawn at full alpha without the heroine having to open the sign
    // first.
    static_cast<Tutorialobj&>(sign).Alpha = 255;
    ClearDrawQueue();
    sign.Draw();
    // Box x = 700 - 252 - 100 = 348, y = 500 - 403 = 97; middle slice 504 - 406 = 98 wide.
    const std::vector<stDrawRequest> box = Images(44);
    ASSERT_EQ(box.size(), 3u);
    hud_test::ExpectRects(box[0], {1025, 575, 201, 306}, {348, 97, 201, 306});
    hud_test::ExpectRects(box[1], {1226, 575, 98, 306}, {549, 97, 98, 306});
    hud_test::ExpectRects(box[2], {1324, 575, 205, 306}, {647, 97, 205, 306});
    ASSERT_EQ(m_Texts.size(), 1u);
    // The text sits 50 px in from the box on both axes: 348 + 50 = 398 and 97 + 50 = 147.
    EXPECT_EQ(m_Texts[0].x, 398);
    EXPECT_EQ(m_Texts[0].y, 147);
    EXPECT_EQ(m_Texts[0].priority, 33268);
    // Near the left and top edges the box stays at x 250 and y 0; texts 14-21 sit 5 higher.
    cCharacterManagerObj.Objects.clear();
    m_Texts.clear();
    // Unclamped, the box would be at x = 300 - 252 - 100 = -52 and y = 200 - 403 = -203. Held at
    // 250 and 0, it puts the text at 250 + 50 = 300 and 0 + 50 - 5 = 45.
    cEnemyObjectBase& corner = Make(19, 300, 200, 14);
    corner.Draw();
    ASSERT_EQ(m_Texts.size(), 1u);
    EXPECT_EQ(m_Texts[0].x, 300);
    EXPECT_EQ(m_Texts[0].y, 45);
    // A number without a text: the box alone.
    for (int param : {22, -1}) {
        cCharacterManagerObj.Objects.clear();
        m_Texts.clear();
        Make(19, 700, 500, param).Draw();
        EXPECT_TRUE(m_Texts.empty()) << param;
    }
}

TEST_F(TalkTest, AHintSignNeedsItsWorldAndTheBondItem) {
    GiveSet(44, true);
    GiveSet(38, true);
    const struct {
        int world;
        bool owned;
        bool shown;
    } cases[] = {{1, true, true}, {1, false, false}, {6, true, true}, {7, true, false}, {0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        cCharacterManagerObj.Objects.clear();
        m_Texts.clear();
        // A fresh save for each case; otherwise the item owned in the first case would still be
        // there in the second, which tests its absence.
        g_SaveData = CSaveData{};
        g_StageSelect.World = c.world;
        // The item's index is 67 plus the world, so world 6 uses 73. The bound keeps the write
        // inside the array for the worlds that have no hints.
        if (c.owned && c.world >= 0 && 67 + c.world < kOwnedItemCount)
            g_SaveData.OwnedItems[0][67 + c.world] = 1;
        // The opening sound has a cooldown that could swallow the play of a later case and spoil
        // the count at the end.
        g_SoundCooldown = cSoundCooldown{};
        cEnemyObjectBase& o = Make(215, 600, 400, 1);
        auto& sign = static_cast<SecretMoonHintobj&>(o);
        PlayerBox(585, 615, 373, 427);
        sign.CheckCollision();
        ClearDrawQueue();
        sign.Draw();
        EXPECT_EQ(sign.Open, c.shown ? 1 : 0);
        EXPECT_EQ(Images(38).size(), c.shown ? 1u : 0u);
        EXPECT_EQ(m_Texts.size(), c.shown ? 1u : 0u);
    }
    // One play each for worlds 1 and 6 with the item owned; the three signs that stay shut make no
    // sound.
    EXPECT_EQ(Plays(g_SeUIConfirmMajor), 2);
}

TEST(TalkTexts, TheQuotedRowsAreTheGames) {
    EXPECT_EQ(std::u16string(TutorialText(0)),
              u"こんにちは！\nこの海は初めて！というあなたに！\n赤トゲをさわると死にます！\nどうぞ！");
    EXPECT_EQ(std::u16string(TutorialText(13)),
              u"ここまで来るとは…\nただ者ではありませんね。\n\nありがとうございます。");
    EXPECT_EQ(std::u16string(HintText(1, 1, 1)), u"やっぱり気になる？\nゴールの奥！\nごーごー！だよ！");
    // An empty text is still an entry: this row exists and returns a string of no characters,
    // whereas a key outside the table returns null.
    EXPECT_EQ(std::u16string(HintText(1, 1, 2)), u"");
    const stTalkLine& hello = ScriptedMessage(0)->Lines[0];
    EXPECT_EQ(std::u16string(hello.Text), u"　やっほー！ぺるのちゃん！");
    EXPECT_EQ(hello.Speaker, 1);
    EXPECT_EQ(hello.Voice, 0);
    const stTalkLine& go = ScriptedMessage(14)->Lines[0];
    EXPECT_EQ(std::u16string(go.Text), u"いけいけーぺるのちゃん！");
    EXPECT_EQ(go.Speaker, 1);
    EXPECT_EQ(go.Voice, 24);
}

TEST(TalkTexts, TheTablesHaveTheGamesKeysSpeakersAndLineTimes) {
    EXPECT_EQ(TutorialText(21) != nullptr, true);
    EXPECT_EQ(TutorialText(22), nullptr);
    EXPECT_EQ(TutorialText(-1), nullptr);
    // Hints: world 1 stages 1-6, 2: 1-7, 3: 1-6, 4: 1-10, 5: 1-9, 6: 1-8; params 0-2, 0-3 in 6-3.
    const int stages[7] = {0, 6, 7, 6, 10, 9, 8};
    int hints = 0;
    // The loops run past the valid keys at both ends of each range, so missing rows and surplus
    // ones both fail. stages[w] is read only after w is known to be 1 to 6.
    for (int w = 0; w <= 7; ++w) {
        for (int s = 0; s <= 11; ++s) {
            for (int p = -1; p <= 4; ++p) {
                const bool keyed =
                    w >= 1 && w <= 6 && s >= 1 && s <= stages[w] && p >= 0 && p <= (w == 6 && s == 3 ? 3 : 2);
                EXPECT_EQ(HintText(w, s, p) != nullptr, keyed) << w << "-" << s << "-" << p;
                hints += keyed;
            }
        }
    }
    // The stages add up to 6 + 7 + 6 + 10 + 9 + 8 = 46; three hints each make 138, and the fourth
    // one in 6-3 makes 139.
    EXPECT_EQ(hints, 139);
    // Speakers (A 1, T 2, H 3, C 4, 5, P 7) and line times of messages 0-26.
    const struct {
        // One letter for each line, in the same order as the times; the length of times is what
        // the line count is checked against.
        const char* speakers;
        std::vector<int> times;
    } messages[] = {
        {"AHTP", {290, 290, 290, 240}},
        {"HPHP", {290, 240, 240, 240}},
        {"HPH", {290, 240, 240}},
        {"ATP", {290, 240, 240}},
        {"TAH", {290, 240, 240}},
        {"TAT", {290, 240, 240}},
        {"HP", {290, 240}},
        {"ATP", {290, 240, 240}},
        {"HPHPP", {290, 240, 240, 240, 240}},
        {"TPH", {290, 240, 240}},
        {"A5AP", {290, 240, 240, 240}},
        {"PP5P", {290, 240, 240, 240}},
        {"55P", {290, 240, 240}},
        {"P", {290}},
        {"A", {290}},
        {"T", {290}},
        {"H", {290}},
        {"CPPCPCCPCP", {290, 240, 240, 240, 240, 240, 240, 240, 240, 240}},
        {"PPCPPCCPPCCP", {290, 240, 310, 310, 240, 310, 270, 280, 310, 280, 310, 280}},
        {"P5PP", {290, 240, 310, 310}},
        {"HTAPH", {290, 240, 310, 310, 290}},
        {"APA", {290, 310, 310}},
        {"CP", {290, 270}},
        {"HPHTAPHP", {290, 240, 310, 310, 240, 310, 270, 280}},
        {"CP", {350, 350}},
        {"HPHPHPH", {340, 340, 340, 310, 330, 310, 270}},
        {"HATP", {340, 340, 340, 340}},
    };
    ASSERT_EQ(std::size(messages), static_cast<size_t>(kScriptedMessageCount));
    // Indexed by the speaker's number, so 1 gives A and 7 gives P. Numbers 0 and 6 give a question
    // mark, which no row above contains, so such a speaker fails.
    const std::string letters = "?ATHC5?P";
    for (int m = 0; m < kScriptedMessageCount; ++m) {
        SCOPED_TRACE(m);
        const stTalkMessage* message = ScriptedMessage(m);
        ASSERT_NE(message, nullptr);
        // Fatal on a mismatch, because the loop below indexes the expected times and speakers by
        // the message's own count.
        ASSERT_EQ(message->Count, static_cast<int>(messages[m].times.size()));
        for (int k = 0; k < message->Count; ++k) {
            const stTalkLine& line = message->Lines[k];
            EXPECT_EQ(letters[static_cast<size_t>(line.Speaker)], messages[m].speakers[k]);
            EXPECT_EQ(line.Time, messages[m].times[static_cast<size_t>(k)]);
            // A full-width space leads every line but those of 14-16.
            EXPECT_EQ(line.Text[0] == u'　', m < 14 || m > 16);
        }
        // The first line sets its bar to 80 (message 4: 100).
        EXPECT_EQ(message->Lines[0].Stretch, m == 4 ? 100.0f : 80.0f);
    }
    EXPECT_EQ(ScriptedMessage(20)->Lines[4].Stretch, 80.0f);
    EXPECT_EQ(ScriptedMessage(21)->Lines[2].Stretch, 100.0f);
    EXPECT_EQ(ScriptedMessage(27), nullptr);
    // Random cheers: the picks each speaker has.
    const struct {
        int message, speaker;
        std::set<int> picks;
    } cheers[] = {
        {100, 1, {0, 4, 5}},          {100, 2, {3, 4, 5}},          {100, 3, {3, 4, 5}},
        {100, 4, {0, 1, 2, 3, 4, 5}}, {101, 1, {0, 1, 2, 3, 4}},    {101, 2, {0, 1, 2, 3, 4}},
        {101, 3, {0, 1, 2, 3, 4}},    {101, 4, {0, 1, 2, 3, 4}},    {102, 1, {0, 1, 2, 3}},
        {102, 4, {0, 1, 2, 3}},       {103, 1, {0, 1, 2, 3, 4, 5}}, {103, 3, {0, 1, 2, 3, 4, 5}},
        {104, 2, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cheers) {
        std::set<int> picks;
        // Tries one pick below and one above the range 0 to 5, so a line answered outside it shows
        // up as an extra member of the set.
        for (int p = -1; p <= 6; ++p)
            if (RandomLine(c.message, c.speaker, p)) picks.insert(p);
        EXPECT_EQ(picks, c.picks) << c.message << " speaker " << c.speaker;
    }
    // The maximum belongs to the message, not the speaker: for message 100 it is 5, yet Asuka has
    // no lines for 1 to 3. A pick within the range can therefore still give null.
    EXPECT_EQ(RandomPickMax(100), 5);
    EXPECT_EQ(RandomPickMax(102), 3);
    EXPECT_EQ(RandomPickMax(104), 4);
    EXPECT_EQ(RandomLine(101, 2, 4)->Voice, kNoVoice);
    EXPECT_EQ(RandomLine(103, 1, 5)->Voice, kNoVoice);
}

TEST(TalkTexts, EveryCharacterIsInTheBakedFont) {
    std::ifstream in(std::string(NUKU_BINARY_DIR) + "/data/font.lfw", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Vorlen::stLfwFile lfw;
    ASSERT_TRUE(Vorlen::ParseLfw(bytes.data(), bytes.size(), &lfw));
    std::set<uint32_t> points;
    for (const Vorlen::stFontGlyph& g : lfw.Glyphs) points.insert(g.CodePoint);
    std::set<uint32_t> missing;
    // The callback captures nothing, so both sets reach it through the one context pointer. The
    // cast inside must name exactly this pair type.
    std::pair<std::set<uint32_t>*, std::set<uint32_t>*> context{&points, &missing};
    ForEachTalkText(
        [](const char16_t* text, void* ctx) {
            auto* sets = static_cast<std::pair<std::set<uint32_t>*, std::set<uint32_t>*>*>(ctx);
            for (const char16_t* c = text; *c; ++c) {
                if (*c == u'\n' || *c == u' ') continue;  // line breaks and spaces need no glyph
                // Missing characters are gathered in a sorted set instead of failing one by one,
                // so each is counted once and the message names the lowest code point.
                if (!sets->first->count(*c)) sets->second->insert(*c);
            }
        },
        &context);
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters lack a glyph, the first U+" << std::hex
                                 << (missing.empty() ? 0 : *missing.begin());
}

}  // namespace
