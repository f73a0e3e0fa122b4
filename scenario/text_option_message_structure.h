// A style span: a named tag whose handler may change the flags, colour and size of its body.
#pragma once

#include <optional>

#include "scenario/message_structure.h"

class TextOptionMessageStructure : public IMessageStructure {
public:
    explicit TextOptionMessageStructure(std::string name);
    // The last child's rectangle, the children measured one after another (all 0 without children).
    void Measure(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
                 const CADVPoint& pen, int32_t lineHeight, CADVRect& out) override;
    // Emits the span's font change, the children, then a change back to the font in force before.
    void Build(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
               const CADVPoint& pen, int32_t lineHeight, const MessageBuildCallback& emit,
               const CADVRect* clip, CADVPoint& outPen) override;
    void AddChild(std::shared_ptr<IMessageStructure> child) override;
    void SetArg(const std::string& arg) override;

    std::string Name;
    std::string Arg;
    std::optional<uint16_t> FlagsOverride;
    std::optional<uint32_t> ColorOverride;  // ARGB
    std::optional<uint32_t> SizeOverride;   // pixels
    MessageStructureList Children;
};
