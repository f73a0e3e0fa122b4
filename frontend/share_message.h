// The share message of the clear results: the clear time, the ranking title, the slot's lives and misses as
// four lines of text handed to the optional share library on a Menu press.
#pragma once

#include <string>

// The share library's message entry ("PostTwitterMessage"): the finished text, UTF-32 on Linux.
using SharePostFunc = void (*)(const wchar_t* message);

// Where the share message reaches the share library. Start-up points PostFunc at the loaded entry's
// variable (which holds null while the library is missing or after it was freed); a test points it at its
// own recording function's variable. A null link sends nothing.
struct stShareLinks {
    SharePostFunc* PostFunc = nullptr;
};
extern stShareLinks g_ShareLinks;

// The message's buffer holds 400 UTF-16 units with its terminator: the text is cut at 399.
constexpr size_t kShareMessageCapacity = 400;
// The ranking title and the link are cut to these many UTF-16 units; with them the longest message (hours
// 999, three-digit lives, ten-digit misses) is 215 + 180 = 395 units and always fits.
constexpr size_t kShareTitleLimit = 127;
constexpr size_t kShareLinkLimit = 180;

// The four lines of the message, at most 399 units: the clear time, `title`, `lives` and `misses` and the
// link on the last line.
std::u16string BuildShareMessage(int hours, int minutes, int seconds, const std::u16string& title, int lives,
                                 int misses, const std::u16string& link);

// The link of the last line: NUKU_SHARE_LINK when it is set and not empty, else "Link=" in section
// "[Share]" of "share.ini" in the save folder; empty when neither is there. Cut to 180 units.
std::u16string ShareLink();

// Called in every frame of a result panel that offers the message, with the clear time. Acts only in a
// frame in which Menu went down (player 1's pressed word): builds the message from the ranking title
// (g_GameState.RankTitle) and the current slot's lives and misses, plays g_SeSecretmoon, and hands the
// text to the share library when it is loaded.
void PostClearTweet(int hours, int minutes, int seconds);
