// The banners that tell the player of the saves (on the next frame of whatever screen is up, see
// ShowSaveFailureNotice), beside the four numbered banners of the banner table: a save file that could not
// be written, a save.dat that could not be read, a file kept beside a save file under a new name.
#pragma once

constexpr int kSaveFailedBanner = 10;
constexpr char16_t kSaveFailedText[] = u"セーブできませんでした";
// The slot chosen plays as a new game that no save keeps: the file is left for a start that can read it.
constexpr int kSaveNotReadBanner = 11;
constexpr char16_t kSaveNotReadText[] = u"セーブデータを開けませんでした";
// The save went ahead; what stood under the file's name is kept beside it (NAME.kept-N).
constexpr int kSaveKeptBanner = 12;
constexpr char16_t kSaveKeptText[] = u"前のセーブデータを残しました";

// The text of one of the three banners above, or null for any other number.
constexpr const char16_t* SaveNoticeText(int number) {
    switch (number) {
        case kSaveFailedBanner:
            return kSaveFailedText;
        case kSaveNotReadBanner:
            return kSaveNotReadText;
        case kSaveKeptBanner:
            return kSaveKeptText;
        default:
            return nullptr;
    }
}
