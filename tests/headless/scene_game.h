// A copy of the game whose talk scene file is a test's script, for whole-program talk tests: the executable
// copied, the built data mirrored by symbolic links but for the scene file, written with its byte order mark.
// And the processor time the games a test ran have taken.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace headless {

// `to` mirrors the folder `from` by symbolic links, but the file at `replaced` (a path below `from`), which
// is written with `text`; the folders on its way are made for real.
inline void MirrorReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::filesystem::path& replaced, const std::string& text) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    const fs::path first = *replaced.begin();
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        const fs::path name = e.path().filename();
        if (name != first)
            fs::create_symlink(e.path(), to / name);
        else if (replaced == first)
            std::ofstream(to / name, std::ios::binary) << text;
        else
            MirrorReplacing(e.path(), to / name, replaced.lexically_relative(first), text);
    }
}

// A game folder whose scene file `scene` (of talk/script/scenario/; the opening scene, talk 0, unless
// given) is `script`: the executable copied, the built data mirrored.
struct stSceneGame {
    explicit stSceneGame(const std::string& script, const std::string& scene = "talk_00_opening.lua")
        : Root("talkgame") {
        std::filesystem::create_directories(Game);
        std::filesystem::create_directories(Save);
        std::filesystem::copy_file(NUKU_GAME_EXE, Game / "nukunuku");
        MirrorReplacing(std::filesystem::path(NUKU_BINARY_DIR) / "data", Game / "data",
                        "talk/script/scenario/" + scene, "\xEF\xBB\xBF" + script);
        std::filesystem::create_symlink(std::filesystem::path(NUKU_BINARY_DIR) / "data2.bin",
                                        Game / "data2.bin");
    }
    // Replaces the scene file `scene` with `script` too. The scene folder is made for real by the
    // constructor, so its links can be replaced.
    void Replace(const std::string& scene, const std::string& script) const {
        const std::filesystem::path file = Game / "data/talk/script/scenario" / scene;
        std::filesystem::remove(file);
        std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" + script;
    }
    testsupport::TempFolder Root;
    std::filesystem::path Game = Root / "game", Save = Root / "save";
};

// The processor time, in seconds, of the children this process has waited for (a game run, with the shell
// and the time-out that start it): its growth over a run is that run's.
inline double ChildrenProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace headless
