// The base of every talk-scene drawable: a base state (rectangle, colour, angle), the state drawn this
// frame, worked out from the base and the drawable's draw effects, and its frame count.
#pragma once

#include <cstdint>
#include <vector>

#include "scenario/adv_geometry.h"
#include "scenario/draw_effect_list.h"

class DrawEffect;
class IDrawPhysicalLayer;
class IFontPhysicalLayer;

class IDrawObject {
public:
    IDrawObject();
    IDrawObject(const IDrawObject&) = delete;
    IDrawObject& operator=(const IDrawObject&) = delete;

    // Current := Base, then the normal steps for frame f (skipped before their start, applied while
    // running, shown at their end once finished), then the persistent steps. With Finalize set every
    // normal step jumps to its end, the result becomes the new base and the normal list is dropped.
    virtual void ApplyEffects(uint32_t frame);
    // Queues the drawable through the back ends at `rect`, on `layer`, in `argb`, turned by `angle`
    // radians. Called by the draw list with the drawable's Current state.
    virtual void Draw(IDrawPhysicalLayer* draw, IFontPhysicalLayer* font, const CADVRect* rect, int32_t layer,
                      uint32_t argb, double angle) = 0;
    virtual ~IDrawObject();
    // Drops both lists; Count = 0 (EndFrame stays).
    virtual void ClearEffect();
    // Plays `effect` from frame 0: shares its lists (sorted in place by end frame).
    virtual void SetDrawEffect(const DrawEffect& effect);
    // Adds `effect`'s steps to what is playing; Count keeps running. Throws the text of a scene that made
    // too much (scene_limits.h) before a list would pass kEffectListMaxSteps; lists extended before that
    // stay extended.
    virtual void AddDrawEffect(const DrawEffect& effect);
    // Once per frame: finishes the normal steps when `finish` is set or Count reached EndFrame, applies
    // the effects for Count, advances Count and the delete countdown.
    virtual void Update(bool finish);
    virtual void SetBaseColor(uint32_t argb);
    virtual CADVPoint* GetPos();
    virtual void SetPos(const CADVPoint& pos);
    virtual double GetAngle();
    virtual void SetAngle(double radians);

    // The next update jumps every normal step to its end and keeps the result.
    void SetFinal();
    // n > 0: deleted in the n-th update from now; otherwise at once.
    void SetDelete(int32_t n);
    int32_t GetCount() const;
    uint8_t GetAlpha() const;
    void SetAlpha(uint8_t alpha);
    uint32_t GetColor() const;
    // `text` read as an unsigned number of automatic base ("0x80FFFFFF", "255"); no number gives 0.
    void SetColor(const char* text);

    bool Deleted = false;   // not drawn; erased by the draw list's next update walk
    uint32_t Count = 0;     // frames updated since the last SetDrawEffect or ClearEffect
    uint32_t EndFrame = 0;  // end frame of the last normal step
    bool Finalize = false;
    int32_t DeleteCountdown = -1;  // updates left before Deleted; -1 or 0: none running
    DrawEffectListHandle Effects;
    DrawEffectListHandle PersistentEffects;
    CADVRect Current;
    uint32_t CurrentColor = 0xFFFFFFFFu;
    double CurrentAngle = 0;  // radians
    CADVRect Base;
    uint32_t BaseColor = 0xFFFFFFFFu;
    double BaseAngle = 0;  // radians

    // Drawables alive now, of every kind (main thread only): the script calls that make them are bounded
    // by it (scene_limits.h).
    static int64_t LiveCount();

    // Lists already extended by one AddDrawEffect call.
    using ExtendedLists = std::vector<const stDrawEffectList*>;
    // AddDrawEffect within one call: a list that several drawables of a group share takes the effect's
    // steps once, not once per drawable. Groups hand it to their children.
    virtual void AddDrawEffectOnce(const DrawEffect& effect, ExtendedLists* extended);

protected:
    // Sorts the normal list in place by end frame (stable) and takes the last step's end frame.
    void SortEffects();
};
