// The companion balloon: its trigger, start and line advance, the panel plates it fills, the voices, and its
// closing.
#include "game/gimmicks/short_message_obj.h"

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/font_sprite.h"
#include "engine/math_util.h"
#include "frontend/stage_select.h"
#include "game/bosses/boss_base.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/stage/talk_texts.h"
#include "game/state/game_state.h"

namespace {

// Takes a talk balloon from its trigger to its removal. CheckCollision decides when it starts and
// moves it from line to line by Frame; the draw methods choose the line, fill the speaker plates
// shared through g_GameState, play the voice and close the balloon after the last line. The two
// sides lean on each other: drawing writes LineTime and, for a random cheer, the first
// LineCounter, and CheckCollision reads both. BalloonOpen holds back a triggered balloon while
// another exchange has it set.
constexpr int kChatMessage = 104;
constexpr int kChatWaitFrames = 600;
constexpr int kRandomLineTime = 290;
constexpr int kClosedFrames = 120;  // a closed balloon lives this long
constexpr int kSwitchedMessage = 25;
constexpr int kSwitchedMessageState = 15;  // SwitchStates entry: message 25 told already
constexpr int kOpenSoundCooldown = 53;
constexpr int kOpenSoundGap = 6;
constexpr int kVoiceFrame = 20;
constexpr int kTextFontSlot = 0;
constexpr uint16_t kTextPriority = 33267;

}  // namespace

void PlayTalkVoice(int speaker, int voice) {
    if (voice == kNoVoice) return;
    switch (speaker) {
        case Speaker::Asuka:
            PlayAsukaVoice(voice);
            break;
        case Speaker::Tsubaki:
            PlayTsubakiVoice(voice);
            break;
        case Speaker::Hina:
            PlayHinaVoice(voice);
            break;
        case Speaker::Coela:
        case Speaker::Dream:
            PlayCoelaVoice(voice);
            break;
        case Speaker::Heroine:
            g_Player.PlayVoice(voice);
            break;
        default:
            break;
    }
}

ShortMessageObj::ShortMessageObj() { ApplyShortMessageObjRow(*this); }

void ShortMessageObj::Start() {
    SetState(kShowing);
    g_GameState.ResetBalloonBar();
}

// BalloonOpen is given back if this balloon took it or if its message has an entry. Frame restarts
// so that kClosedFrames counts from the closing.
void ShortMessageObj::Close() {
    if (m_SetOpen || ScriptedMessage(Message()) || IsRandomMessage(Message())) g_GameState.BalloonOpen = 0;
    Frame = 0;
    State = kClosed;
}

// The trigger sticks: nothing here clears Triggered, so a balloon that had to wait for another one
// still starts after she has walked away.
void ShortMessageObj::CheckCollision() {
    cGameState& gs = g_GameState;
    if (!Triggered) {
        if (ReachX() == 0 && ReachY() == 0) {
            // Near the view: the right edge stops short by the balloon margin.
            const float cx = g_Camera.X, cy = g_Camera.Y;
            // With the camera at X 0 and BalloonEdgeMargin 0, DrawX from -120 up to just under
            // 1400 counts as near.
            if (State == kWaiting && DrawX >= cx - 120 && DrawX < cx + 1280 - gs.BalloonEdgeMargin + 120 &&
                DrawY >= cy - HalfHeight - 120 && DrawY < cy + 840 + HalfHeight) {
                Triggered = 1;
            }
        } else if (GetDistanceToPlayerX() <= static_cast<float>(ReachX()) &&
                   GetDistanceToPlayerY() <= static_cast<float>(ReachY())) {
            Triggered = 1;
        }
    }
    if (State == kWaiting) {
        if (Triggered && gs.BalloonOpen == 1) {
            // waits for the open exchange to close
        } else if (Message() == kChatMessage) {
            // An untriggered chat gets here even while another balloon is open. It does not take
            // BalloonOpen yet; DrawRandom does that after the wait.
            Start();
        } else if (Triggered) {
            gs.BalloonOpen = 1;
            // Records who took the flag, so that Close can release it even for a message without
            // an entry.
            m_SetOpen = 1;
            Start();
        }
    }
    if (State == kShowing) {
        // The chat reaches kShowing without setting BalloonOpen, so its sound is held until the
        // flag is set.
        if (SoundPlayed() == 0 && gs.BalloonOpen == 1) {
            PlaySoundCooled(g_SeUIConfirmMajor, kOpenSoundCooldown, kOpenSoundGap);
            SoundPlayed() = 1.0f;
        }
        // A random cheer not yet opened (line 0) does not advance: the chat's 600-frame wait must run out.
        const bool waiting = IsRandomMessage(Message()) && LineCounter == 0;
        // LineTime comes from the last draw, so this compares Frame with the time of the line on
        // screen.
        if (!waiting && Frame >= LineTime) {
            ++LineCounter;
            gs.SpeakerTurn = LineCounter;
            Frame = 0;
            // The next line uses the other plate: counter 1 takes plate 1, counter 2 plate 0. Its
            // text starts at alpha 0.
            gs.SpeakerPlates[LineCounter % 2].Fade = 0;
        }
    } else if (State == kClosed && Frame >= kClosedFrames) {
        IsDead = 1;
    }
}

void ShortMessageObj::Draw() {
    TextX = 115;
    // Lines are loaded and the balloon is closed by the draw methods below, so neither happens
    // outside Play.
    if (State != kShowing || g_GameState.SubState != eGameSubState::Play) return;
    if (Message() == kSwitchedMessage && g_GameState.SwitchStates[kSwitchedMessageState] != 0) {
        g_GameState.BalloonOpen = 0;  // told already: it stays silent
        return;
    }
    if (IsRandomMessage(Message())) {
        DrawRandom();
    } else {
        DrawScripted();
    }
}

void ShortMessageObj::DrawLine(const char16_t* text, int slot) {
    const stSpeakerPlate& plate = g_GameState.SpeakerPlates[slot];
    DrawFontText(kTextFontSlot, text, TextX, Trunc(plate.Y + 5), kTextPriority,
                 stColor(plate.Fade, 100, 100, 100));
}

void ShortMessageObj::DrawScripted() {
    const stTalkMessage* message = ScriptedMessage(Message());
    const int count = message ? message->Count : 0;
    const int c = LineCounter;
    // Line k shows while the counter is k (speaking) or k + 1 (fading under the next line).
    for (int k = 0; k < count; ++k) {
        if (c != k && c != k + 1) continue;
        const stTalkLine& line = message->Lines[k];
        // The loop goes upward, so the line being spoken writes last and LineTime ends as its
        // time, not that of the fading line.
        LineTime = line.Time;
        stSpeakerPlate& plate = g_GameState.SpeakerPlates[k % 2];
        plate.Kind = line.Speaker;
        // A Stretch of 0 or less keeps the value the plate already has.
        if (line.Stretch > 0) plate.Stretch = line.Stretch;
        // The test on c keeps the fading line, which is drawn too, from speaking again.
        if (Frame == kVoiceFrame && c == k) PlayTalkVoice(line.Speaker, line.Voice);
        DrawLine(line.Text, k % 2);
    }
    if (c >= count) {
        if (Message() == kSwitchedMessage) g_GameState.SwitchStates[kSwitchedMessageState] = 1;
        Close();
    }
}

void ShortMessageObj::DrawRandom() {
    cGameState& gs = g_GameState;
    // The chat dies whenever a boss is in the stage.
    if (Message() == kChatMessage && g_Boss) {
        IsDead = 1;
        return;
    }
    if (LineCounter == 0) {
        if (Message() == kChatMessage) {
            if (Frame < kChatWaitFrames) return;
            gs.BalloonOpen = 1;
            m_SetOpen = 1;
            // The voice frame and the line time must count from the opening, not from the start of
            // the wait.
            Frame = 0;
        }
        const bool coelaOnly = g_StageSelect.World == 4 && Message() <= 102;
        gs.SpeakerPlates[0].Kind = coelaOnly ? Speaker::Coela : GetRandomInt(1, 4);
        // Speaker and line are picked once. Setting LineCounter to 1 keeps later draws from
        // picking again and lets CheckCollision start advancing.
        RandomPick = GetRandomInt(0, RandomPickMax(Message()));
        LineCounter = 1;
    }
    const int speaker = gs.SpeakerPlates[0].Kind;
    const stTalkLine* line = RandomLine(Message(), speaker, RandomPick);
    LineTime = kRandomLineTime;
    // Without a line nothing is said or written, but the balloon still lasts its 290 frames.
    if (line) {
        if (Frame == RandomVoiceFrame(Message(), speaker) && LineCounter == 1)
            PlayTalkVoice(speaker, line->Voice);
        DrawLine(line->Text, 0);
    }
    // A cheer has a single line, so the first advance, from 1 to 2, ends it.
    if (LineCounter >= 2) Close();
}
