// The rail track shared by the rail lift, the rail block and the rail ladder: direction codes, the corner
// table, the start tile and the used marks of the rail tiles.
#pragma once

#include "game/core/enemy_object_base.h"

// Direction codes of a rail rider (its Param): 0 standing, 2 down, 4 left, 6 right, 8 up, 10 falling.
namespace RailDir {
constexpr int Stand = 0;
constexpr int Down = 2;
constexpr int Left = 4;
constexpr int Right = 6;
constexpr int Up = 8;
constexpr int Fall = 10;
}  // namespace RailDir

// Kinds of the two rail tiles.
// A rail piece; its Angle is its used mark: a marked piece (Angle not 0, as a stage may spawn it) turns
// nobody until a rider's start clears the marks. Turning a rider does not mark a piece, so a closed loop
// without a start tile keeps working.
constexpr int kRailLineKind = 50;
constexpr int kRailStartKind = 51;  // a start tile; its Param is the direction it sends a rider

// The rail code every rail object carries in its Param, whatever its class: a rider's direction, a start
// tile's direction, a rail piece's shape (RailTurn's codes).
inline int& RailCode(cEnemyObjectBase& o) { return o.Param; }
inline int RailCode(const cEnemyObjectBase& o) { return o.Param; }

// The direction after a corner rail (codes 1, 3, 7, 9 as on a number pad) for a rider moving in `dir`; the
// direction itself when the rail does not turn that way (straight rails, or a corner met from a side it has
// no opening on).
int RailTurn(int dir, int railCode);

// The speeds of a direction code at speed p (pixels per frame): 2 (0, p), 4 (-p, 0), 6 (p, 0), 8 (0, -p);
// 0 stops it and zeroes Frame; 10 falls, adding 0.1 a frame to Vy below 9. Any other code leaves them.
void ApplyRailDirection(cEnemyObjectBase& o, int p);

// Every rail piece of the stage loses its used mark.
void ClearRailMarks();

// The direction of a start tile whose box overlaps the rider's box; `found` false when none does.
int StartTileUnder(const cEnemyObjectBase& o, bool& found);

// How a rider meets the tiles while it runs.
enum class eRailMeet {
    Near,        // within p pixels on both axes; a start tile snaps it there once its Frame is 2 or more
    NearNoSnap,  // within p pixels on both axes; never snapped (the ladder)
    Exact,       // only when its X and Y equal the tile's DrawX and DrawY; never snapped (the block)
};

// One frame of rail following for a running rider at speed p (Param is its direction): a start tile gives
// its direction, zeroes Frame and clears the used marks; an unmarked corner rail turns it and zeroes Frame.
void FollowRails(cEnemyObjectBase& o, int p, eRailMeet meet);
