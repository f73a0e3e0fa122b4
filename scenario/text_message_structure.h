// A run of plain message text (may hold line feeds): measured and laid out one character at a time.
#pragma once

#include "scenario/message_structure.h"

class TextMessageStructure : public IMessageStructure {
public:
    explicit TextMessageStructure(std::string text = {});
    void Measure(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
                 const CADVPoint& pen, int32_t lineHeight, CADVRect& out) override;
    void Build(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
               const CADVPoint& pen, int32_t lineHeight, const MessageBuildCallback& emit,
               const CADVRect* clip, CADVPoint& outPen) override;
    // Mode 0: the base font, emitting `Text`; mode 1: the ruby font, emitting `Rubi`. Both set that
    // font themselves (keeping the top four style bits in force) and restore the font after.
    void MeasureText(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
                     const CADVPoint& pen, int32_t lineHeight, int32_t mode, int32_t spacing, CADVRect& out);
    void BuildText(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
                   const CADVPoint& pen, int32_t lineHeight, int32_t mode, int32_t spacing,
                   const MessageBuildCallback& emit, const CADVRect* clip, CADVPoint& outPen);

    std::string Text;  // UTF-8
};
