// The rail track: corner table, direction speeds, start tiles and the used marks.
#include "game/gimmicks/rail.h"

#include <cmath>

#include "game/core/character_manager.h"

// Finds the row of the present direction and the column of the corner. Rail 1 joins up and right:
// arriving downward leaves to the right, arriving leftward leaves upward. Unknown codes and
// directions outside the table return dir unchanged.
int RailTurn(int dir, int railCode) {
    // Rows: moving down, up, left, right; columns: rails 1, 3, 7, 9. 0 = no turn.
    struct Row {
        int Dir;
        int To[4];
    };
    static constexpr Row kTurns[4] = {
        {RailDir::Down, {RailDir::Right, RailDir::Left, 0, 0}},
        {RailDir::Up, {0, 0, RailDir::Right, RailDir::Left}},
        {RailDir::Left, {RailDir::Up, 0, RailDir::Down, 0}},
        {RailDir::Right, {0, RailDir::Up, 0, RailDir::Down}},
    };
    int column = -1;
    switch (railCode) {
        case 1:
            column = 0;
            break;
        case 3:
            column = 1;
            break;
        case 7:
            column = 2;
            break;
        case 9:
            column = 3;
            break;
        default:
            return dir;
    }
    for (const Row& row : kTurns) {
        // A 0 in the table must not be returned, since 0 as a direction means standing still.
        if (row.Dir == dir) return row.To[column] != 0 ? row.To[column] : dir;
    }
    return dir;
}

void ApplyRailDirection(cEnemyObjectBase& o, int p) {
    const float speed = static_cast<float>(p);
    switch (RailCode(o)) {
        case RailDir::Stand:
            // Standing holds Frame at 0.
            o.Frame = 0;
            o.Vx = o.Vy = 0;
            break;
        case RailDir::Down:
            o.Vx = 0;
            o.Vy = speed;
            break;
        case RailDir::Left:
            o.Vy = 0;
            o.Vx = -speed;
            break;
        case RailDir::Right:
            o.Vy = 0;
            o.Vx = speed;
            break;
        case RailDir::Up:
            o.Vx = 0;
            o.Vy = -speed;
            break;
        case RailDir::Fall:
            // Falling adds to the present Vy and leaves Vx alone; from rest it takes about 90
            // frames to reach 9.
            if (o.Vy < 9) o.Vy += 0.1f;
            break;
        default:
            break;
    }
}

// Resets the rail lines of the whole stage, not just those near one object, because FollowRails
// turns only at lines whose Angle is 0.
void ClearRailMarks() {
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->Kind == kRailLineKind) objects[i]->Angle = 0;
    }
}

int StartTileUnder(const cEnemyObjectBase& o, bool& found) {
    found = false;
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        const cEnemyObjectBase& t = *objects[i];
        // Dead tiles are ignored, and of several overlapping tiles the first in the object list
        // wins.
        if (t.Kind != kRailStartKind || t.IsDead) continue;
        // The tile's box as the start test builds it: a cell around its draw position.
        const float left = t.DrawX - t.HalfWidth, right = t.DrawX + t.Radius;
        const float top = t.DrawY - t.Radius, bottom = t.DrawY + t.HalfHeight;
        // The rider's Top and Bottom trade places under reversed gravity, so they are sorted
        // first. The test is strict: boxes that only share an edge do not meet.
        const float oTop = std::fmin(o.Top, o.Bottom), oBottom = std::fmax(o.Top, o.Bottom);
        if (o.Right > left && right > o.Left && oBottom > top && bottom > oTop) {
            found = true;
            return RailCode(t);
        }
    }
    return 0;
}

void FollowRails(cEnemyObjectBase& o, int p, eRailMeet meet) {
    const float reach = static_cast<float>(p);
    auto meets = [&](const cEnemyObjectBase& t) {
        // Exact relies on float equality, so it needs positions that land precisely on the tile.
        // The other modes accept a distance up to the speed on both axes: at speed 5 a tile 5 px
        // away counts, one 6 px away does not.
        if (meet == eRailMeet::Exact) return o.X == t.DrawX && o.Y == t.DrawY;
        return std::fabs(o.X - t.DrawX) <= reach && std::fabs(o.Y - t.DrawY) <= reach;
    };
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& t = *objects[i];
        if (&t == &o || t.IsDead) continue;
        if (t.Kind == kRailStartKind && meets(t)) {
            // Frame returns to 0 at each meeting, so an object just leaving a tile, still within
            // reach, is not pulled back onto it.
            if (meet == eRailMeet::Near && o.Frame >= 2) {
                o.X = t.DrawX;
                o.Y = t.DrawY;
            }
            RailCode(o) = RailCode(t);
            o.Frame = 0;
            ClearRailMarks();
        } else if (t.Kind == kRailLineKind && t.Angle == 0 && meets(t)) {
            o.Frame = 0;
            // A corner changes only the direction; the position is not moved onto the corner as it
            // can be at a start tile.
            RailCode(o) = RailTurn(RailCode(o), RailCode(t));
        }
    }
}
