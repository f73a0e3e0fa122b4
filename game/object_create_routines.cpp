// The built classes, one line each; every class without a line here is made as a placeholder. A class
// leaves the placeholder by adding its line (and its include).
#include "game/object_create_routines.h"

#include "game/enemies/create_enemy_zone.h"
#include "game/enemies/kurage.h"
#include "game/enemies/shot_objects.h"
#include "game/enemies/yadokari.h"
#include "game/gimmicks/doors.h"
#include "game/gimmicks/floors.h"
#include "game/gimmicks/goals.h"
#include "game/gimmicks/hint_signs.h"
#include "game/gimmicks/lifts.h"
#include "game/gimmicks/line_lift.h"
#include "game/gimmicks/moving_blocks.h"
#include "game/gimmicks/moving_ladders.h"
#include "game/gimmicks/screw_laser.h"
#include "game/gimmicks/short_message_obj.h"
#include "game/gimmicks/springs_spikes.h"
#include "game/placeholder_object.h"
#include "game/player/player_bullet_bomb.h"
#include "game/scroll_point.h"
#include "game/stage_select_objects.h"

// Turns a class tag into a newly allocated object that the caller owns. A tag with a case gets
// that class's default constructor; a tag without one falls through to a placeholder that takes
// part in the stage but has no behaviour. Stage objects and bosses go through separate functions
// because they come back as different base types. The type id plays no part in choosing the class:
// it is handed on to the placeholders, which print it. Neither function keeps a pointer to what it
// returns, so dropping the result destroys the object.
std::unique_ptr<cEnemyObjectBase> CreateObjectOfClass(eObjectClass cls, int type) {
    switch (cls) {
        // On return the unique_ptr to the derived class converts to one of cEnemyObjectBase, so a
        // class given a case here has to derive publicly from that base and have a constructor
        // callable without arguments. The object is later deleted through the base pointer, which
        // requires a virtual destructor in the base.
        case eObjectClass::ScrollPoint:
            return std::make_unique<ScrollPoint>();
        case eObjectClass::StageSelect_Stage:
            return std::make_unique<StageSelect_Stage>();
        case eObjectClass::StageSelect_Road:
            return std::make_unique<StageSelect_Road>();
        case eObjectClass::StageSelect_Shop:
            return std::make_unique<StageSelect_Shop>();
        // The constructor call passes nothing, so the object can't learn its type id here.
        // Whatever differs between two doors of this class has to be written into the object by
        // the caller afterwards.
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
        case eObjectClass::Lift_sayuu:
            return std::make_unique<Lift_sayuu>();
        case eObjectClass::FallLift:
            return std::make_unique<FallLift>();
        case eObjectClass::JougeLift:
            return std::make_unique<JougeLift>();
        case eObjectClass::KaitenLift:
            return std::make_unique<KaitenLift>();
        // LineLift, LineLift_Line and LineLift_Line_Start are three tags with a case each. A
        // request for one returns that object, so the caller has to ask for the others by their
        // own tags.
        case eObjectClass::LineLift:
            return std::make_unique<LineLift>();
        case eObjectClass::TenbinLift:
            return std::make_unique<TenbinLift>();
        case eObjectClass::HurikoLift:
            return std::make_unique<HurikoLift>();
        case eObjectClass::LineLift_Line:
            return std::make_unique<LineLift_Line>();
        case eObjectClass::LineLift_Line_Start:
            return std::make_unique<LineLift_Line_Start>();
        case eObjectClass::Bane:
            return std::make_unique<Bane>();
        case eObjectClass::Toge_Normal:
            return std::make_unique<Toge_Normal>();
        case eObjectClass::Toge_Death:
            return std::make_unique<Toge_Death>();
        case eObjectClass::ScrewTogebar:
            return std::make_unique<ScrewTogebar>();
        case eObjectClass::TogeGear:
            return std::make_unique<TogeGear>();
        case eObjectClass::TouchBrakeBlock:
            return std::make_unique<TouchBrakeBlock>();
        case eObjectClass::BeltConvear:
            return std::make_unique<BeltConvear>();
        case eObjectClass::SlipBlock:
            return std::make_unique<SlipBlock>();
        case eObjectClass::Hasigo:
            return std::make_unique<Hasigo>();
        case eObjectClass::LineBlock:
            return std::make_unique<LineBlock>();
        case eObjectClass::MoveIceBlock:
            return std::make_unique<MoveIceBlock>();
        case eObjectClass::AngleBlock:
            return std::make_unique<AngleBlock>();
        case eObjectClass::ScrewLaser:
            return std::make_unique<ScrewLaser>();
        case eObjectClass::Hasigo_Move:
            return std::make_unique<Hasigo_Move>();
        case eObjectClass::Hasigo_Kasoku:
            return std::make_unique<Hasigo_Kasoku>();
        case eObjectClass::NormalKurage:
            return std::make_unique<NormalKurage>();
        case eObjectClass::NotFallKurage:
            return std::make_unique<NotFallKurage>();
        case eObjectClass::FallDistanceKurage:
            return std::make_unique<FallDistanceKurage>();
        case eObjectClass::JumpKurage:
            return std::make_unique<JumpKurage>();
        case eObjectClass::ToughKurage:
            return std::make_unique<ToughKurage>();
        case eObjectClass::BiribiriKurage:
            return std::make_unique<BiribiriKurage>();
        case eObjectClass::DistanceKurage:
            return std::make_unique<DistanceKurage>();
        // The _Big forms are classes of their own, not a size passed to the plain ones. A new
        // variant therefore needs its own tag, class and case; changing the NormalKurage case does
        // not affect this one.
        case eObjectClass::NormalKurage_Big:
            return std::make_unique<NormalKurage_Big>();
        case eObjectClass::NotFallKurage_Big:
            return std::make_unique<NotFallKurage_Big>();
        case eObjectClass::DistanceKurage_Big:
            return std::make_unique<DistanceKurage_Big>();
        case eObjectClass::FallDistanceKurage_Big:
            return std::make_unique<FallDistanceKurage_Big>();
        case eObjectClass::ToughKurage_Big:
            return std::make_unique<ToughKurage_Big>();
        case eObjectClass::BiribiriKurage_Big:
            return std::make_unique<BiribiriKurage_Big>();
        case eObjectClass::NormalYadokari:
            return std::make_unique<NormalYadokari>();
        case eObjectClass::JumpYadokari:
            return std::make_unique<JumpYadokari>();
        case eObjectClass::ChakuchiHannouYadokari:
            return std::make_unique<ChakuchiHannouYadokari>();
        // No zone stands in for another: without its case, CreateEnemyZone_Random would reach the
        // default branch and become a placeholder, not a plain CreateEnemyZone.
        case eObjectClass::CreateEnemyZone:
            return std::make_unique<CreateEnemyZone>();
        case eObjectClass::CreateEnemyZone_OutScreen:
            return std::make_unique<CreateEnemyZone_OutScreen>();
        case eObjectClass::CreateEnemyZone_Random:
            return std::make_unique<CreateEnemyZone_Random>();
        // Shots come from the same routine as the fixed objects of a stage. Whoever fires one
        // receives it before it has a position or spawn values and has to set them before the shot
        // is used.
        case eObjectClass::EnemyBullet_BoundBall:
            return std::make_unique<EnemyBullet_BoundBall>();
        case eObjectClass::EnemyBullet_Wind:
            return std::make_unique<EnemyBullet_Wind>();
        case eObjectClass::EnemyBullet_Shougekiha:
            return std::make_unique<EnemyBullet_Shougekiha>();
        case eObjectClass::EnemyBullet_Bomb:
            return std::make_unique<EnemyBullet_Bomb>();
        case eObjectClass::EnemyBullet_Sakuretudan:
            return std::make_unique<EnemyBullet_Sakuretudan>();
        case eObjectClass::EnemyBullet_ThunderBrake:
            return std::make_unique<EnemyBullet_ThunderBrake>();
        case eObjectClass::EnemyBullet_BallWater:
            return std::make_unique<EnemyBullet_BallWater>();
        case eObjectClass::CoelaHanshaBullet:
            return std::make_unique<CoelaHanshaBullet>();
        case eObjectClass::CoelaTuibiBullet:
            return std::make_unique<CoelaTuibiBullet>();
        case eObjectClass::WaterSpark:
            return std::make_unique<WaterSpark>();
        case eObjectClass::Aqua_WaterBall:
            return std::make_unique<Aqua_WaterBall>();
        case eObjectClass::Lamdae_Crystalbit:
            return std::make_unique<Lamdae_Crystalbit>();
        case eObjectClass::Lamdae_SwordHantei:
            return std::make_unique<Lamdae_SwordHantei>();
        // The player's bomb also comes back as a cEnemyObjectBase, so the pointer type does not
        // tell the holder whose shot it is.
        case eObjectClass::PlayerBullet_Bomb:
            return std::make_unique<PlayerBullet_Bomb>();
        // Catches tags without a case and also values outside the enumeration, which is why the
        // result is never null. It also keeps the compiler from warning about a forgotten case;
        // the sign of one is an inert outlined box in the stage.
        default:
            // The placeholder takes its starting values from cls, while type is just its label:
            // with type 57 it draws "57" 3 pixels in from the top left corner of its box. A wrong
            // type shows a wrong number but leaves kind, box and HP alone.
            return std::make_unique<cPlaceholderObject>(cls, type);
    }
}

// A built boss gets its case here and not in the function above, since the boss slot needs a
// cBossBase.
std::unique_ptr<cBossBase> CreateBossOfClass(eObjectClass cls, int type) {
    switch (cls) {
        // case eObjectClass::Boss_1World: return std::make_unique<Boss_1World>();
        default:
            // Unlike cPlaceholderObject, this constructor applies no starting row for cls; it just
            // stores class and type. Box and HP stay as cBossBase sets them, so two unbuilt bosses
            // differ on screen only by their number.
            return std::make_unique<cPlaceholderBoss>(cls, type);
    }
}
