// The abstract scenario layer: text settings, the backlog of shown messages, the draw list and the logical
// input of a talk scene, and the hooks the game's layer fills (music, sounds, voices).
#pragma once

#include <boost/circular_buffer.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "scenario/message_setting.h"

class DrawFunctionLayer;
class IDrawPhysicalLayer;
class IFontPhysicalLayer;
class InputFunctionLayer;

// The scenario layer's input mode.
enum class eADVMode : int32_t {
    Message = 0,  // normal input
    Auto = 1,     // set by the script: input is ignored, the script advances by itself
    Select = 2,   // a choice is offered
    Backlog = 3,  // the backlog is open
};

// One screen position and the character standing there.
struct stPositionSlot {
    bool Used = false;
    int32_t Position = 0;
    std::string CharaName;  // registered name
    int32_t Face = 0;
    bool Mirror = false;
    bool Active = false;  // a current speaker
};

// One shown message. Without a speaker: empty label and name, -1 for face, side and voice.
struct stBacklogEntry {
    std::string Label;      // the speakers' display names
    std::string CharaName;  // registered name of the first speaker
    std::string Text;       // with its markup
    int32_t Face = -1;
    int32_t Side = -1;   // the talk screen's side of the speaker's position
    int32_t Voice = -1;  // -1 none
};

constexpr size_t kBacklogCapacity = 20;

class ADVLayer {
public:
    // The draw list is made over the two back ends; the settings take their defaults.
    ADVLayer(std::shared_ptr<IDrawPhysicalLayer> draw, std::shared_ptr<IFontPhysicalLayer> font,
             std::shared_ptr<InputFunctionLayer> input);
    ADVLayer(const ADVLayer&) = delete;
    ADVLayer& operator=(const ADVLayer&) = delete;

    // Called every frame after the script step. Empty here.
    virtual void OnUpdate();
    virtual ~ADVLayer();
    // Once a frame.
    virtual void Update() = 0;
    virtual void Draw() = 0;
    // Music change asked for by the script. Empty here.
    virtual void ChangeBGM(int32_t id);
    // Nothing calls it.
    virtual void Empty5(int32_t);
    // Sound asked for by the script; kind 0 is also the choice cursor's. Empty here.
    virtual void PlaySE(int32_t kind);
    // Starts voice `number` of character `name`; returns its length in frames, -1 when none plays.
    virtual int32_t PlayVoice(const std::string& name, int32_t number);
    // Called just before the script is resumed while the layer is busy, before a new script is loaded
    // while busy, when skip-all starts while busy, and after the backlog closes. Empty here.
    virtual void OnInterrupt();

    std::shared_ptr<DrawFunctionLayer> DrawFunctions;
    std::shared_ptr<InputFunctionLayer> Input;
    stMessageSetting MessageSetting;
    // Newest first; adding to a full ring drops the oldest.
    boost::circular_buffer<stBacklogEntry> Backlog{kBacklogCapacity};
};
