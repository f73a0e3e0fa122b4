// The scroll markers among the object manager's stage objects, for the camera and the auto-scroll.
#include "game/stage/scroll_markers.h"

#include "game/core/character_manager.h"
#include "game/stage/auto_scroll.h"

void ForEachScrollMarker(const std::function<void(const stScrollMarker&)>& fn) {
    for (const auto& object : cCharacterManagerObj.Objects) {
        const cEnemyObjectBase& m = *object;
        if (m.Kind != kScrollPointKind) continue;
        fn(stScrollMarker{m.DrawX, m.DrawY, m.Angle, m.Param, m.Vx, m.ParamD});
    }
}
