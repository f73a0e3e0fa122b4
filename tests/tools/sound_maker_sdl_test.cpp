// The sound maker tool: music that the BGM table gives a loop-back point gets an intro of exactly that
// length, so the sample tracks loop back where the game says; other music keeps the list's length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kit.h"
#include "platform/sdl/sound_mixer.h"

namespace {

TEST(SoundMaker, MusicWithALoopPointStartsWithAnIntroOfThatLength) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("nuku_sound_maker_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream list(dir / "list.txt");
        list << "# path | kind | seconds | seed\n"
                "BGM/boss_world05.ogg | music | 2 | 34\n"
                "BGM/boss_world06.ogg | music | 2 | 35\n"
                "BGM/talk.ogg | music | 2 | 21\n"
                "BGM/title.ogg | music | 2 | 20\n";
    }
    const std::string command = std::string("\"") + NUKU_BINARY_DIR + "/sound_maker\" \"" +
                                (dir / "list.txt").string() + "\" \"" + (dir / "data").string() +
                                "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    sdlkit::snd::SetAudioDeviceAllowed(false);
    SetAsyncLoadEnabled(0);
    SetSoundLoadMode(kit::SoundLoadMemory);
    // Loop-back points of the BGM table: 44.393 s and 47.117 s; talk.ogg loops from 0 (no intro).
    const struct {
        const char* path;
        int lengthMs;
    } cases[] = {
        {"BGM/boss_world05.ogg", 44393 + 2000},
        {"BGM/boss_world06.ogg", 47117 + 2000},
        {"BGM/talk.ogg", 2000},
        {"BGM/title.ogg", 2000},
    };
    for (const auto& c : cases) {
        const int handle = LoadSoundHandle((dir / "data" / c.path).string());
        ASSERT_NE(handle, -1) << c.path;
        EXPECT_EQ(GetSoundHandleLengthMs(handle), c.lengthMs) << c.path;
        DeleteSoundHandle(handle);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
