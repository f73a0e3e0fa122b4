// The banner that tells the player a save file could not be written (on the next frame of whatever screen
// is up, see ShowSaveFailureNotice), beside the four numbered banners of the banner table.
#pragma once

constexpr int kSaveFailedBanner = 10;
constexpr char16_t kSaveFailedText[] = u"セーブできませんでした";
