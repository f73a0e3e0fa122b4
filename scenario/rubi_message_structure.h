// A ruby group: a base element with its reading set small and centred above it; it never breaks
// across lines.
#pragma once

#include "scenario/text_message_structure.h"

class RubiMessageStructure : public IMessageStructure {
public:
    RubiMessageStructure();
    // Without a base: (pen, 0 x 0).
    void Measure(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
                 const CADVPoint& pen, int32_t lineHeight, CADVRect& out) override;
    // Without a base nothing is laid out or emitted and the pen stays.
    void Build(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
               const CADVPoint& pen, int32_t lineHeight, const MessageBuildCallback& emit,
               const CADVRect* clip, CADVPoint& outPen) override;
    // Replaces the base: only the last element of the body stays.
    void AddChild(std::shared_ptr<IMessageStructure> child) override;
    void SetArg(const std::string& arg) override;

    std::string Ruby;
    std::shared_ptr<IMessageStructure> Base;
    TextMessageStructure RubyText;
};
