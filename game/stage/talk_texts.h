// The fixed texts of the stages' talk: the tutorial signs, the star-fragment hint signs, the scripted
// companion exchanges (messages 0-26) and the random cheers (messages 100-104), with speakers, line times
// and voice cues. Every lookup is bounds-checked: a key without an entry gives null.
#pragma once

// Speakers of the talk panel: the face is image set 225 entry speaker - 1.
namespace Speaker {
constexpr int Asuka = 1;
constexpr int Tsubaki = 2;
constexpr int Hina = 3;
constexpr int Coela = 4;
constexpr int Dream = 5;  // the unnamed voice of the dream stages (Coela's voice where voiced)
constexpr int Heroine = 7;
}  // namespace Speaker

constexpr int kNoVoice = -1;

// One line of an exchange: who speaks, for how many frames, which voice line (the speaker's cue; for the
// heroine a voice event; kNoVoice for none), the text (one row), and the bar length factor the line sets
// on its plate (0 = leaves it).
struct stTalkLine {
    int Speaker;
    int Time;
    int Voice;
    const char16_t* Text;
    float Stretch;
};

struct stTalkMessage {
    const stTalkLine* Lines;
    int Count;
};

constexpr int kTutorialCount = 22;
constexpr int kHintCount = 139;
constexpr int kScriptedMessageCount = 27;  // messages 0-26
constexpr int kFirstRandomMessage = 100;
constexpr int kLastRandomMessage = 104;

// Tutorial sign text 0-21 (multi-line), or null.
const char16_t* TutorialText(int param);
// Hint sign text of (world, stage, param), or null for a key not in the table. (1, 1, 2) is the empty text.
const char16_t* HintText(int world, int stage, int param);
// A scripted message 0-26, or null.
const stTalkMessage* ScriptedMessage(int number);
// Whether the number is one of the random cheers 100-104.
bool IsRandomMessage(int number);
// The highest pick of a random message (0-based), or -1.
int RandomPickMax(int number);
// The line of a random message for speaker 1-4 and a pick, or null when the pick has no entry.
const stTalkLine* RandomLine(int number, int speaker, int pick);
// The frame of the line at which a random message's voice plays.
int RandomVoiceFrame(int number, int speaker);
// Every text of the tables, for the font check.
void ForEachTalkText(void (*visit)(const char16_t* text, void* context), void* context);
