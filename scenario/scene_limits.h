// What a talk scene may make through the script API outside its Lua state's memory (which has its own
// limit, script_limits.h): pictures in the cache, draw objects, draw-effect steps, texts, characters,
// mirror flags, choices; and what its draw effects may play in a frame. The bounds on one call's own things
// (a text's bytes, a list's steps, a new character, cache entry or mirror flag) are checked in the call,
// before it makes anything; the counts of what is alive (drawables, draw-effect room) once after every
// script call (the binding's after-call check, adv_script_api.h), wherever the call made them. Past a bound
// the call throws a text (the binding raises it as the script's error), so the scene ends with its report
// and the game goes on. The bounds are on what is alive at once, not on what a scene ever made, so a long
// scene never meets them. Each is many times the most the sample scenes and replays hold with the talk screen
// (measured: 109 draw objects, room for 92 effect steps, 4 steps in a list, 14 pictures, a message of 91
// bytes, 2 speakers, 2 characters, 2 mirror flags, 2 choices), and small enough that the pools, which keep
// the blocks of what was freed, give little memory to a scene that runs into them. Apart from these, what a
// scene makes the game write to its log is bounded over the whole scene, as print's output is: past the bound
// its lines are dropped and the scene goes on (scene_log.h).
#pragma once

#include <cstddef>
#include <cstdint>

// Entries of the picture cache, loaded pictures and failed loads together (a scene's failed loads go with
// its end). A loaded picture stays until the player's release, since drawables that outlive the scene may
// still point at it: this bounds the pictures too.
constexpr size_t kPictureCacheMaxEntries = 256;
// Bytes of one picture path, and of the folder of a character's pictures. The loader cuts a path at
// 1,023 characters, so a longer one never names its own file.
constexpr size_t kPicturePathMaxBytes = 1024;
// Bytes of a message's text, markup included: 6 times what the talk window shows (about 110 letters, 330
// bytes). Its letters are a draw object each, and the backlog keeps 20 texts.
constexpr size_t kTextMaxBytes = 2048;
// Bytes of a character's name and of its display name (the sample's take 4 and 6).
constexpr size_t kNameMaxBytes = 64;
// Speakers named in one message (the talk screen has 4 positions).
constexpr size_t kSpeakersMax = 8;
// Draw objects alive at once, of every kind and wherever held (the draw list, the talk screen, groups,
// script variables); every letter of a text is one. A message, the name label and the three backlog
// entries in view, each at its longest, take some 10,000. A scene that runs into the bound leaves the
// pools and the heap some 11 MB (Release build) to hand to the next. Counted after each call: the call
// that meets the bound may have made a message's drawables past it at most.
constexpr int64_t kLiveDrawObjectsMax = 16384;
// Steps one draw-effect list may hold, or be made with room for.
constexpr size_t kEffectListMaxSteps = 256;
// Room for draw-effect steps in every list alive at once (a list holds its steps in its room; each step is
// an object of its own besides). The message being revealed takes 2 a letter. Counted after each call, as
// the drawables are.
constexpr int64_t kLiveEffectRoomMax = 65536;
// Steps of loop bodies one frame plays, over every drawable. A body may hold loops of its own, and two loops
// of one list may play the same body, so what a frame plays grows as a power of the nesting (a script's 44
// steps, 22 levels of two loops, play 4 million a frame; 40 levels would hold the frame for hours): past
// this, loops play nothing more until the next frame. The talk screen's own effects hold no loops; a loop
// of four steps on every letter of a message at its longest plays some 8,000.
constexpr int64_t kLoopStepsPerFrameMax = 65536;
// Registered characters; they stay until the player's release.
constexpr size_t kCharasMax = 64;
// Positions with a mirror flag (the talk screen has 4).
constexpr size_t kMirrorsMax = 64;
// Choices offered at once.
constexpr size_t kChoicesMax = 64;
// Bytes of the game's log that the work of one scene's scripts may write, line ends included: its failed
// character registrations (up to five lines of a path or two each), pictures, sounds and files that would not
// load, its failure reports, whatever the calls it makes log. Past it one line says that the rest of the
// scene's failures are not logged (scene_log.h), as print's output is bounded. The log goes to the player's
// disk; the sample's scenes log nothing.
constexpr size_t kLogBytesPerScene = size_t{64} << 10;

// Throws the text of a scene that holds too much once a script call has returned: kLiveDrawObjectsMax
// drawables alive or more (`drawObjects`), or room for kLiveEffectRoomMax draw-effect steps or more
// (`effectRoom`). The call that meets a bound ends the scene: a scene that makes one drawable a call is told
// "16384 alive". A call makes at most a message's letters, its name labels and a few pictures, so what is
// alive stays near the bounds.
void CheckLiveCounts(int64_t drawObjects, int64_t effectRoom);

// Throws, as a thrown text like the API's other errors, `format` (a printf format taking two long long
// values) formatted with `count` and `limit`: "too many choices: %lld, at most %lld". The text lives on
// after the throw (the binding copies it).
[[noreturn]] void ThrowSceneLimit(const char* format, int64_t count, int64_t limit);
