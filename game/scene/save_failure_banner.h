// The banner that tells the player a save file could not be written (once a run, at the next play frame),
// beside the four numbered banners of the banner table.
#pragma once

constexpr int kSaveFailedBanner = 10;
constexpr char16_t kSaveFailedText[] = u"セーブできませんでした";
