// An inline icon: a picture cell resolved by name through the settings' icon handler.
#pragma once

#include "scenario/message_structure.h"

class IconMessageStructure : public IMessageStructure {
public:
    IconMessageStructure();
    // (pen, the cell's size as last resolved; 0 x 0 before the first build).
    void Measure(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
                 const CADVPoint& pen, int32_t lineHeight, CADVRect& out) override;
    // Throws std::runtime_error when the settings have no icon handler.
    void Build(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
               const CADVPoint& pen, int32_t lineHeight, const MessageBuildCallback& emit,
               const CADVRect* clip, CADVPoint& outPen) override;
    void SetArg(const std::string& arg) override;

    std::string Name;
    CADVRect Rect;       // source cell of the icon's picture, pixels
    uint32_t Color = 0;  // ARGB
};
