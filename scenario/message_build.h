// The walk both message builders share: the starting font change, every element laid out line by line,
// and the change back to the font in force before.
#pragma once

#include <cstdint>

#include "scenario/message_structure.h"
#include "scenario/string_draw_object.h"

// Lines start at `origin` x; the first one rubyFontSize below `origin` (room for its ruby) and each
// next one lineSpacing + rubyFontSize + fontSize lower. Font changes of the walk itself go straight to
// `children`; everything the elements make goes to `emit`. outSize (when given) = (0, 0, width of the
// last line, fontSize + rubyFontSize).
void BuildMessage(const MessageStructureList& message, DrawFunctionLayer* layers,
                  const stMessageSetting& setting, const CADVPoint& origin, uint32_t startColour,
                  DrawObjectList& children, const MessageBuildCallback& emit, const CADVRect* clip,
                  CADVRect* outSize);
