// Stage builder: turns every stage source W_S.txt of a folder into the stage file W_S.dsm the game loads.
// usage: stage_builder SOURCE_DIR OUT_DIR. A fault names the file and line and fails the whole run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/stage_builder/stage_source.h"

namespace fs = std::filesystem;

namespace {

// "W_S.txt" with W and S decimal numbers.
bool IsStageSourceName(const std::string& name) {
    const size_t us = name.find('_');
    // The length test comes first because size() - 4 is unsigned and would wrap for a name shorter
    // than the suffix.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".txt") != 0 || us == std::string::npos)
        return false;
    // Since the name ends in ".txt", the first underscore lies before the suffix and the length
    // here cannot go below zero. For "1_2.txt", us is 1 and the length is 7 - 4 - 1 - 1 = 1,
    // giving "1" and "2". A second underscore ends up in s and fails the digit test.
    const std::string w = name.substr(0, us), s = name.substr(us + 1, name.size() - 4 - us - 1);
    auto digits = [](const std::string& t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    return digits(w) && digits(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stage_builder SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path sourceDir = argv[1], outDir = argv[2];
    std::error_code ec;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(sourceDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && IsStageSourceName(name)) sources.push_back(entry.path());
    }
    // A folder that cannot be opened yields the end iterator, so the loop above runs zero times
    // and the error has to be picked up here.
    if (ec) {
        std::fprintf(stderr, "stage_builder: cannot read %s\n", sourceDir.string().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting makes the first reported fault the same on every
    // run. The order is by text, so "10_1.txt" comes before "2_1.txt".
    std::sort(sources.begin(), sources.end());
    fs::create_directories(outDir, ec);
    for (const fs::path& source : sources) {
        std::ifstream in(source, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // An empty source passes this test, because the failed insertion marks text and not in;
        // the parser then refuses it for having no map.
        if (!in) {
            std::fprintf(stderr, "stage_builder: cannot read %s\n", source.string().c_str());
            return 1;
        }
        stagebuild::stSourceStage stage;
        std::string error;
        if (!stagebuild::ParseStageSource(text.str(), source.string(), stage, error)) {
            std::fprintf(stderr, "stage_builder: %s\n", error.c_str());
            return 1;
        }
        const std::vector<uint8_t> bytes = stagebuild::PackStage(stage);
        const fs::path target = outDir / source.filename().replace_extension(".dsm");
        // Writing beside the target and renaming afterwards keeps a failed write from leaving a
        // half-written stage under the final name.
        const fs::path temp = target.string() + ".tmp";
        {
            // The inner block destroys the stream, and so closes the file, before the rename
            // below.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "stage_builder: cannot write %s\n", temp.string().c_str());
                return 1;
            }
        }
        fs::rename(temp, target, ec);
        if (ec) {
            std::fprintf(stderr, "stage_builder: cannot write %s\n", target.string().c_str());
            return 1;
        }
    }
    std::printf("stage_builder: %zu stages\n", sources.size());
    return 0;
}
