// The talk-scene player: the single instance that starts a scene by number, runs and draws it each frame
// and stops it; it builds the picture and font back ends, the talk input and the game's scenario layer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "scenario/adv_geometry.h"

class kivkivADV;
class FontPhysicalLayer;
class DrawPhysicalLayer;
class InputFunctionLayer;
struct stImageSet;

// Hears what callers ask of the talk player, after the request is taken. The game runs with the null
// observer (these do-nothing defaults); tests install a recorder (tests/support/talk_recorder.h).
class IAdvObserver {
public:
    virtual ~IAdvObserver() = default;
    virtual void OnStartScenario(int32_t /*id*/) {}  // every id StartScenario is given, script or not
    virtual void OnUpdate() {}
    virtual void OnDraw() {}
    virtual void OnStop() {}
    virtual void OnRelease() {}
    virtual void OnBindingRefresh() {}
};

class ADVManager {
public:
    ADVManager();
    // Resets the scene still held (its voice ends) before the layer goes.
    ~ADVManager();
    // Moving hands over the layer; a layer replaced is reset and freed as by the destructor.
    ADVManager(ADVManager&& other) noexcept;
    ADVManager& operator=(ADVManager&& other) noexcept;

    // The instance; the first call (the key map's load at game start) initialises it.
    static ADVManager& GetInstance();
    // Tests: puts the instance back to "never created" (its layer reset and freed); the next GetInstance
    // initialises it again.
    static void ResetInstance();

    // Queues the scene script of `id` (the table of ScenarioPath) and requests its start on the next
    // update; the keys down now read as held in the scene (InputFunctionLayer::HoldIntoScene). An id without
    // a script changes nothing.
    virtual void StartScenario(int32_t id);
    // The same with a script path.
    virtual void StartScenarioFile(const char* path);
    // Ends the scene: the layer's reset (its voice first).
    virtual void Stop();
    // True once the scene's script has ended (also before the first scene); false without a layer.
    virtual bool IsFinished();
    // One frame of the scene.
    virtual void Update();
    // Queues the scene's drawing for the frame.
    virtual void Draw();
    // Nothing calls it.
    virtual void Empty6() {}
    // Frees the layer and the pictures it cached (shutdown); the back ends stay until the instance goes.
    virtual void Release();
    // Builds the back ends ("font.lfw" 26, "font_rubi.lfw" 12), the talk input, the layer with the game's
    // text settings and tag handlers, and starts it: the start's result.
    virtual bool Initialize();
    // Re-binds the talk input to player 1's key map and pad map (after the key map changed).
    void RefreshInputBindings();

    // "talk/script/scenario/<file>" of a scene id; none for ids without a script (26-29, others, negative).
    static std::optional<std::string> ScenarioPath(int32_t id);

    // The observer every instance reports to; nullptr puts the null observer back. Not owned: it must
    // outlive its installation.
    static void SetObserver(IAdvObserver* observer);

    std::unique_ptr<kivkivADV> Layer;
    std::shared_ptr<FontPhysicalLayer> FontPhysical;
    std::shared_ptr<DrawPhysicalLayer> DrawPhysical;
    std::shared_ptr<InputFunctionLayer> Input;

private:
    void Start(const std::string& path);

    bool m_Created = false;  // GetInstance has initialised this instance
    // NUKU_TRACE_TALK=1, read by Initialize: a "talk" trace line as each scene is asked for and once it has
    // been stopped, with what the talk player holds that a scene makes (pictures cached, drawables alive,
    // room for draw-effect steps).
    bool m_TraceTalk = false;
};

// The talk text's style spans: "tume" proportional placement, "size" a font size, "red" and "white", and
// "color" with a number in C notation (decimal, 0x hexadecimal, 0 octal) saturated to 32 signed bits.
// Case matters; other names override nothing.
void HandleTextOptionTag(const std::string& name, const std::string& arg, uint16_t flags, uint32_t colour,
                         uint32_t size, std::optional<uint16_t>& flagsOut, std::optional<uint32_t>& colourOut,
                         std::optional<uint32_t>& sizeOut);
// Every icon is a blank 30 x 30 cell in white: no picture.
stImageSet* HandleIconTag(const std::string& name, CADVRect& rect, uint32_t& colour);
