// Parsed talk-markup elements: the base every element derives from, the kinds of drawables layout hands
// out, the punctuation tables and the parse error.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenario/adv_geometry.h"
#include "scenario/message_setting.h"

class DrawFunctionLayer;
class IDrawObject;

enum class eMessageStructureType : int32_t { Text = 0, Rubi = 1, Icon = 2, TextOption = 3 };

// What a drawable handed to the emit callback is.
enum class eMessageType : int32_t { Text = 0, Rubi = 1, Icon = 2, TextChange = 3 };

// (type, the character's UTF-8 bytes or null, their count or 0, the drawable).
using MessageBuildCallback = std::function<void(eMessageType type, const char* bytes, int32_t length,
                                                std::shared_ptr<IDrawObject>& object)>;

// Sentence ends: only the last of a run gets the extra mark spacing.
inline constexpr std::array<char16_t, 5> g_SentenceEndMarks = {u'\u3002', u'\uFF1F', u'\uFF01', u'\u266A',
                                                               u'\u2026'};
// Characters after which the typewriter pauses.
inline constexpr std::array<char16_t, 6> g_PauseMarks = {u'\u3001', u'\u3002', u'\uFF1F',
                                                         u'\uFF01', u'\u266A', u'\u2026'};

// True when the UTF-8 character at p decodes to one of `marks`.
template <std::size_t N>
bool IsMessageMark(const char* p, const std::array<char16_t, N>& marks);

// Raises the markup error: the empty plain text (a thrown `const char*`).
[[noreturn]] void ThrowMessageError();

class IMessageStructure {
public:
    explicit IMessageStructure(eMessageStructureType type) : Type(type) {}
    IMessageStructure(const IMessageStructure&) = delete;
    IMessageStructure& operator=(const IMessageStructure&) = delete;
    virtual ~IMessageStructure() = default;
    // Where the element would end: out = (x, y, width, height) of its last line.
    virtual void Measure(const stMessageSetting& setting, DrawFunctionLayer* layers,
                         const CADVPoint& lineStart, const CADVPoint& pen, int32_t lineHeight,
                         CADVRect& out) = 0;
    // Lays the element out from `pen`, wrapping at `clip`'s right edge when given, and hands every
    // drawable to `emit` (when set); outPen receives the pen after the element.
    virtual void Build(const stMessageSetting& setting, DrawFunctionLayer* layers, const CADVPoint& lineStart,
                       const CADVPoint& pen, int32_t lineHeight, const MessageBuildCallback& emit,
                       const CADVRect* clip, CADVPoint& outPen) = 0;
    // An element of the tag's body; raises the markup error by default.
    virtual void AddChild(std::shared_ptr<IMessageStructure> child);
    // The tag's argument; raises the markup error by default.
    virtual void SetArg(const std::string& arg);

    eMessageStructureType Type;
};

using MessageStructureList = std::vector<std::shared_ptr<IMessageStructure>>;
