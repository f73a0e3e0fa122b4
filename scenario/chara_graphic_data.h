// A registered talk-scene character: its images, each holding a range of face numbers, read from the
// character folder's "setting.xml" (body + face sheet) and "old_setting.xml" (sheet of whole pictures).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stImageSet;

// One image of a character.
class ICharaGraphicData {
public:
    virtual ~ICharaGraphicData() = default;
    // The first face number the image holds, and how many.
    virtual int32_t GetFaceStartNum() = 0;
    virtual int32_t GetFaceNum() = 0;
};

// A body picture with one face cell laid over it. Pixels throughout.
struct stNewFormatCharaGraphicData : ICharaGraphicData {
    int32_t GetFaceStartNum() override { return FaceStart; }
    int32_t GetFaceNum() override { return FaceNum; }

    stImageSet* TemplateImage = nullptr;  // <name>_template.<ext>
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t HeightSpace = 0;  // the body's bottom edge sits this far above the anchor
    int32_t SideFaceNum = 0;  // face cells per row of the face sheet
    int32_t CenterX = 0;      // x of the anchor in the body
    int32_t FaceNum = 0;
    int32_t FaceStart = 0;
    stImageSet* FaceImage = nullptr;  // <name>_face.<ext>: cells framed by one-pixel lines
    int32_t FaceX = 0;                // where the face cell goes on the body
    int32_t FaceY = 0;
    int32_t FaceWidth = 0;
    int32_t FaceHeight = 0;
};

// A sheet of whole-character cells without gaps.
struct stOldFormatCharaGraphicData : ICharaGraphicData {
    int32_t GetFaceStartNum() override { return FaceStart; }
    int32_t GetFaceNum() override { return FaceNum; }

    stImageSet* Image = nullptr;  // <name>.<ext>
    int32_t Width = 0;            // one cell
    int32_t Height = 0;
    int32_t SideFaceNum = 0;
    int32_t CenterX = 0;
    int32_t FaceNum = 0;
    int32_t FaceStart = 0;
};

// One registered character, keyed by Name.
struct stCharaEntry {
    std::string Name;
    std::string DisplayName;  // "<tume>" + display name + "</tume>": labels use proportional placement
    std::vector<std::shared_ptr<ICharaGraphicData>> Graphics;  // in reading order
    std::vector<int32_t> Formats;  // per image: 1 "setting.xml", 0 "old_setting.xml"
};
