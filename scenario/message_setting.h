// Layout and reveal settings of talk-scene text: fonts, colours, spacings, typewriter waits and the two
// handlers that give style spans and icons their meaning.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "scenario/adv_geometry.h"

struct stImageSet;

// (tag name, argument, flags, colour and size in force, then the three overrides it may fill).
using TextOptionHandler = std::function<void(
    const std::string& name, const std::string& arg, uint16_t flags, uint32_t colour, uint32_t size,
    std::optional<uint16_t>& flagsOut, std::optional<uint32_t>& colourOut, std::optional<uint32_t>& sizeOut)>;
// Fills the icon's source cell and colour from its name and returns its picture (or null).
using IconHandler = std::function<stImageSet*(const std::string& name, CADVRect& rect, uint32_t& colour)>;

struct stMessageSetting {
    int32_t fontSize = 26;      // pixels; the base font's key
    int32_t rubyFontSize = 13;  // pixels; also the room kept above each line for ruby
    uint16_t fontFlags = 0;     // bit 15: proportional placement
    uint16_t rubyFontFlags = 0;
    uint32_t textColor = 0xFFFFFFFFu;  // ARGB
    uint32_t rubyColor = 0xFFFFFFFFu;  // ARGB
    TextOptionHandler textOptionHandler;
    IconHandler iconHandler;
    int32_t rubySpacing = 0;  // pixels between ruby characters
    int32_t charSpacing = 0;  // pixels between characters and after icons
    int32_t lineSpacing = 0;  // pixels; line height = lineSpacing + rubyFontSize + fontSize
    int32_t markSpacing = 0;  // pixels after the last of a run of sentence-end marks
    int32_t charWait = 4;     // reveal frames per character and icon
    int32_t markWait = 20;    // reveal frames after a pause mark
    int32_t endWait = 120;    // frames a revealed text stays busy in automatic mode
    int32_t voiceWait = 15;   // frames added to a voice's length for a message's shortest display
    bool autoMode = false;
};
