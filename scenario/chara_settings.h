// Reading a character's settings file ("setting.xml" or "old_setting.xml") into its registration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "scenario/chara_graphic_data.h"

// Loads a picture by path (the scenario layer's cache); null when it cannot be loaded.
using CharaImageLoader = std::function<stImageSet*(const std::string& path)>;

// Deeper element nesting is refused before parsing: the XML parser recurses once per level.
constexpr int kCharaXmlMaxDepth = 64;

// True when no element of `text` (up to `size` bytes) nests deeper than kCharaXmlMaxDepth.
bool CharaXmlDepthWithin(const char* text, size_t size);

// Parses `text` (zero-terminated, changed in place by the parser) and appends its images to `entry`:
// newFormat = "setting.xml" (body and face sheet), else "old_setting.xml". Image names already in `names`
// are skipped; `faceCounter` gives images without face_start_num their first face. Pictures are loaded
// from `folder` (ending in "/" or empty). False when the text is no well-formed XML or nests too deeply;
// then `reason`, when given, says why (the parser's message and the byte offset).
bool ReadCharaSettings(char* text, size_t size, bool newFormat, const std::string& folder,
                       stCharaEntry& entry, std::set<std::string>& names, int64_t& faceCounter,
                       const CharaImageLoader& load, std::string* reason = nullptr);
