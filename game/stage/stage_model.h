// The stage file's data model: plain records filled by CStageInfo::Load, one per msgpack array of the
// file (stage, map, map chip, object record). Element numbers are the records' array positions.
#pragma once

#include <string>
#include <vector>

// One object record of a map: the type, its cell and the spawn values handed to the factory. The reader
// holds every value but the type to the ranges of stage_info.h (kObjectValueLimit, kObjectCellFirst..Last).
class CObjectChip {
public:
    virtual ~CObjectChip() = default;
    int Type = 0;                            // element 3: 1-299 a stage object, 300 the heroine's start
    int Column = 0;                          // element 16
    int Row = 0;                             // element 17
    int ParamA = 0, ParamB = 0, ParamC = 0;  // elements 0-2
    int ParamG = 0;                          // element 4
    int Respawn = 0;                         // element 5
    int ActivateScroll = 0;                  // element 6
    int AlwaysActive = 0;                    // element 7
    int StartActive = 0;                     // element 8
    float Vx = 0, Param = 0, Angle = 0, Param2 = 0;  // elements 9-12
    int ParamD = 0, ParamE = 0, ParamF = 0;          // elements 13-15
};

// One cell of the chip grid.
class CMapChip {
public:
    virtual ~CMapChip() = default;
    int ChipNumber = 0;  // element 0; an empty chip array is 0
};

// One map (area) of a stage.
class CMapModel {
public:
    virtual ~CMapModel() = default;
    int BgmNumber = 0;                 // element 1; 0 plays music 2
    int BackgroundNumber = 0;          // element 2
    int AreaIndex = 0;                 // element 4; area 0 is the main map
    int Value6 = 0;                    // element 6, the editor's
    int Value9 = 0;                    // element 9, the editor's
    int ChipsetNumber = 0;             // element 10; 0 uses the background number
    int Value11 = 0;                   // element 11, the editor's
    int HeightInChips = 0;             // element 3, rows
    int WidthInChips = 0;              // element 12, columns
    std::string Text7;                 // element 7, the editor's
    std::string MapName;               // element 0
    std::vector<CObjectChip> Objects;  // element 8
    std::vector<CMapChip> Chips;       // element 5, row by row, left to right
};

// A whole stage file.
class CStageModel {
public:
    virtual ~CStageModel() = default;
    std::string StringA;          // element 3, the editor's
    std::string StringB;          // element 2, the editor's
    int IntA = 0;                 // element 1, the editor's
    int IntB = 0;                 // element 4, the editor's
    std::vector<CMapModel> Maps;  // element 0
};
