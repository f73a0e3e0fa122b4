// The built classes, one line each; every class without a line here is made as a placeholder. A class
// leaves the placeholder by adding its line (and its include).
#include "game/object_create_routines.h"

#include "game/gimmicks/doors.h"
#include "game/gimmicks/goals.h"
#include "game/gimmicks/hint_signs.h"
#include "game/gimmicks/short_message_obj.h"
#include "game/placeholder_object.h"
#include "game/scroll_point.h"
#include "game/stage_select_objects.h"

std::unique_ptr<cEnemyObjectBase> CreateObjectOfClass(eObjectClass cls, int type) {
    switch (cls) {
        case eObjectClass::ScrollPoint:
            return std::make_unique<ScrollPoint>();
        case eObjectClass::StageSelect_Stage:
            return std::make_unique<StageSelect_Stage>();
        case eObjectClass::StageSelect_Road:
            return std::make_unique<StageSelect_Road>();
        case eObjectClass::StageSelect_Shop:
            return std::make_unique<StageSelect_Shop>();
        case eObjectClass::NormalDoor:
            return std::make_unique<NormalDoor>();
        case eObjectClass::WorldSelectDoor:
            return std::make_unique<WorldSelectDoor>();
        case eObjectClass::ScreenOutChangeMap:
            return std::make_unique<ScreenOutChangeMap>();
        case eObjectClass::ShopDoor:
            return std::make_unique<ShopDoor>();
        case eObjectClass::Yajirusi:
            return std::make_unique<Yajirusi>();
        case eObjectClass::GoalGeat:
            return std::make_unique<GoalGeat>();
        case eObjectClass::GoalDream:
            return std::make_unique<GoalDream>();
        case eObjectClass::ChuukanPoint:
            return std::make_unique<ChuukanPoint>();
        case eObjectClass::Tutorialobj:
            return std::make_unique<Tutorialobj>();
        case eObjectClass::SecretMoonHintobj:
            return std::make_unique<SecretMoonHintobj>();
        case eObjectClass::ShortMessageObj:
            return std::make_unique<ShortMessageObj>();
        default:
            return std::make_unique<cPlaceholderObject>(cls, type);
    }
}

std::unique_ptr<cBossBase> CreateBossOfClass(eObjectClass cls, int type) {
    switch (cls) {
        // case eObjectClass::Boss_1World: return std::make_unique<Boss_1World>();
        default:
            return std::make_unique<cPlaceholderBoss>(cls, type);
    }
}
