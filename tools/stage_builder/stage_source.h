// Stage sources: the text form of a stage file (sample/stages/W_S.txt, format in sample/stages/README.md),
// read into plain records and packed as the msgpack stage file the game loads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stagebuild {

// One object record: the type, its cell and the eighteen values of the file's object array.
struct stSourceObject {
    int Type = 0;
    int Column = 0, Row = 0;
    int ParamA = 0, ParamB = 0, ParamC = 0;          // elements 0-2
    int ParamG = 0;                                  // element 4
    int Respawn = 0;                                 // element 5
    int ActivateScroll = 0;                          // element 6
    int AlwaysActive = 0;                            // element 7
    int StartActive = 0;                             // element 8
    float Vx = 0, Param = 0, Angle = 0, Param2 = 0;  // elements 9-12
    int ParamD = 0, ParamE = 0, ParamF = 0;          // elements 13-15
    int Line = 0;                                    // source line, for messages
};

// One map of a stage.
struct stSourceMap {
    std::string Name;
    int Area = 0;
    int Bgm = 0;
    int Background = 0;
    int Chipset = 0;
    int Width = 0, Height = 0;  // in chips, from the chip block
    std::vector<int> Chips;     // row by row, Width x Height; 0 = empty cell
    std::vector<stSourceObject> Objects;
};

struct stSourceStage {
    std::vector<stSourceMap> Maps;
};

// Reads a stage source. On a fault returns false with `error` = "FILE:LINE: what" (FILE as given).
bool ParseStageSource(const std::string& text, const std::string& fileName, stSourceStage& out,
                      std::string& error);

// The stage file's bytes: root [maps, 0, "", "", 0]; every map a 13-element array, every chip an array
// holding its number (an empty array for 0), every object an 18-element array, floats as float32.
std::vector<uint8_t> PackStage(const stSourceStage& stage);

}  // namespace stagebuild
