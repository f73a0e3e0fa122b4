// The stage fuzz targets' seeds: the sample stages, packed from sample/stages as the stage builder packs
// them.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/stage_builder/stage_source.h"

// Writes each sample stage that parses into dir as "seed_<name>".
inline void WriteStageSeeds(const char* dir) {
    const std::filesystem::path sources = std::filesystem::path(NUKU_SOURCE_DIR) / "sample" / "stages";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sources, ec)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        stagebuild::stSourceStage stage;
        std::string error;
        if (!stagebuild::ParseStageSource(text.str(), entry.path().string(), stage, error)) continue;
        const std::vector<uint8_t> bytes = stagebuild::PackStage(stage);
        std::ofstream out(std::filesystem::path(dir) / ("seed_" + entry.path().stem().string()),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}
