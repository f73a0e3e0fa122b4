// The contact geometry of a moving box with one box of the stage, shared by the heroine and the objects.
#include "game/core/box_contact.h"

#include <algorithm>
#include <cmath>

#include "engine/math_util.h"
#include "game/state/game_state.h"

namespace {

// The rise of a slope over d pixels: 45 and 30 are degrees, any other value a 16-bit angle (or, without
// angle slopes, the kept rise).
float SlopeRise(int slope, float d, const stContactRules& rules) {
    // The rise is added to the top's y, so it lowers the surface: 20 pixels from the high end it
    // is 20 lower at 45, and 10 lower at 30.
    if (slope == 45) return d;
    if (slope == 30) return d * 0.5f;
    if (!rules.angleSlopes) return rules.keptRise;
    return -(GetSin(slope & 0xFFFF) * d);
}

stSlopeContact Slope(int slope, float d, bool past, float top, const stContactMover& m,
                     const stContactRules& rules) {
    stSlopeContact s;
    if (slope == 0) return s;
    // An angle slope without its own rise keeps the kept one even past the box.
    s.rise = past && (rules.angleSlopes || slope == 45 || slope == 30) ? 0 : SlopeRise(slope, d, rules);
    const float surface = top + s.rise;
    // Both forms agree on ordinary numbers, with a reach of 3 pixels: a bottom at 97 catches a
    // surface at 100. They differ only when a value is NaN, where the negated form still catches.
    s.catches = rules.unorderedSurfaceCatches ? !(m.bottom + 3 < surface) : m.bottom + 3 >= surface;
    s.y = surface - m.halfHeight;
    return s;
}

bool LandsOnTop(const stContactMover& m, const stContactBox& b, const stContactCells& cells,
                const stContactRules& rules, bool reversed) {
    // The move is subtracted along with 5 pixels of slack. With prevY 50, half 30, a move of 8 and
    // a still box, the top must lie at 67 or lower on the screen.
    const float d = m.y - m.prevY;
    const float half = m.halfHeight;
    const bool comesDown = reversed ? (d <= 0 && m.prevY - half - d + 5 + b.vy >= b.top)
                                    : (d - b.vy >= 0 && b.top >= m.prevY + half - d - 5 + b.vy);
    if (!comesDown) return false;
    // A top with a solid cell on it is an inner edge of a wall.
    const bool seam = cells.onTop && (!rules.topSeamNeeds40 || b.right - b.left == 40);
    // Under topSeamNeeds40 an 80-wide box can still be landed on with a solid cell on top.
    return !seam;
}

bool HitsCeiling(const stContactMover& m, const stContactBox& b, const stContactCells& cells,
                 const stContactRules& rules, bool reversed) {
    // Either the current or the previous centre is enough, so a mover that slides out from under
    // the box in this frame still hits it.
    const bool under = (m.x >= b.left && m.x <= b.right) || (m.prevX >= b.left && m.prevX <= b.right);
    const float fsign = reversed ? -1.0f : 1.0f;
    bool reaches;
    if (rules.ceilingByMove) {
        const float d = m.y - m.prevY;
        if (!(fsign * d < 0)) return false;
        // With prevY 100, y 90 and top 60, the move is -10 and the box's bottom must lie between
        // 70 and 100.
        reaches = reversed ? (b.bottom <= m.top - d && b.bottom >= m.prevY)
                           : (b.bottom >= m.top - d && m.prevY >= b.bottom);
    } else {
        if (!(fsign * m.vy < 0)) return false;
        reaches = reversed ? m.top + m.vy + 5 >= b.bottom : b.bottom >= m.top + m.vy - 5;
    }
    if (!under || !reaches) return false;
    // A solid cell beyond the bottom (toward gravity) makes the bottom an inner seam, not a ceiling.
    const bool tall = b.bottom - b.top == 80.0f || b.top - b.bottom == 80.0f;
    // An 80-tall box tests the cell two rows on, and only if the rule asks for it; otherwise it
    // has no seam.
    const bool seam = tall ? rules.tallSeamTwoBeyond && cells.beyond2 : cells.beyond;
    return !seam;
}

bool MeetsSide(const stContactMover& m, const stContactBox& b, const stContactRules& rules) {
    // The height before the move decides, so this frame's fall or jump does not change which walls
    // are met.
    const float lo = m.prevY - m.halfHeight, hi = m.prevY + m.halfHeight;
    const bool beside = m.prevX < b.left || m.prevX > b.right;
    if (rules.strictSideBand) {
        const float t = b.top + rules.sideTopLift;
        const auto inside = [&](float y) { return y > lo && y < hi; };
        const bool spans = std::fmin(t, b.bottom) <= lo && std::fmax(t, b.bottom) >= hi;
        return inside(t) || inside(b.bottom) || (spans && beside);
    }
    // This band also counts a bottom edge exactly at the limit: with lo 80 and hi 120, a bottom at
    // 80 meets the side here but not in the strict band. The last case covers boxes whose top has
    // the larger y.
    const float t = b.top + rules.sideTopLift;
    return (lo < t && t < hi) || (lo <= b.bottom && b.bottom <= hi) || (t <= lo && hi <= b.bottom) ||
           (t > b.bottom && m.prevY >= b.bottom && m.prevY <= t && beside);
}

}  // namespace

stBoxContact BoxContact(const stContactMover& m, const stContactBox& b, const stContactCells& cells,
                        const stContactRules& rules) {
    stBoxContact c;
    // Under reversed gravity, top and bottom swap their order on the y axis, which is why later
    // tests mirror their comparisons.
    const bool reversed = m.sign == -1;
    c.touches = b.right >= m.left && m.right >= b.left && b.bottom >= m.top && m.bottom >= b.top;
    c.slopes = !reversed;
    // Distance is measured from the slope's high end: with the box's right at 200 and the mover's
    // at 180, d is 20. Once the mover's edge reaches that end it is past the slope.
    c.upRight = Slope(b.slopeUpRight, b.right - m.right, m.right >= b.right, b.top, m, rules);
    c.upLeft = Slope(b.slopeUpLeft, m.left - b.left, b.left >= m.left, b.top, m, rules);

    const bool horizontal = b.right > m.left && m.right > b.left;
    bool vertical;
    if (reversed) {
        vertical = m.top > b.bottom && (rules.restingOverlaps ? b.top >= m.bottom : b.top > m.bottom);
    } else {
        // Without restingOverlaps, a mover standing exactly on the top does not overlap, so no
        // landing is reported for it.
        vertical = b.bottom > m.top && (rules.restingOverlaps ? m.bottom >= b.top : m.bottom > b.top);
    }
    c.overlaps = horizontal && vertical;
    c.flat = b.slopeUpRight == 0 && b.slopeUpLeft == 0;
    c.landY = reversed ? b.top + m.halfHeight : b.top - m.halfHeight;
    // One extra pixel keeps the mover clear of the box: a bottom at 200 and halfHeight 30 give
    // 231, or 169 when reversed.
    c.ceilingY = b.bottom + (reversed ? -1.0f : 1.0f) * (m.halfHeight + 1);
    // Slopes and snap positions are already filled in here; the landing, ceiling and side results
    // keep their defaults.
    if (!c.overlaps) return c;
    const float lowY = std::fmin(b.top, b.bottom), highY = std::fmax(b.top, b.bottom);
    c.prevInside =
        m.prevY >= lowY - 2 && m.prevY <= highY + 2 && m.prevX > b.left - 5 && m.prevX < b.right + 5;

    // A platform can only be landed on, while ceilings and sides need a solid box. A slope on
    // either side turns off the flat top and the sides but not the ceiling.
    c.landsOnTop = (b.solid || b.platform) && c.flat && LandsOnTop(m, b, cells, rules, reversed);
    c.hitsCeiling = b.solid && HitsCeiling(m, b, cells, rules, reversed);

    c.meetsSide = b.solid && c.flat && MeetsSide(m, b, rules);
    if (c.meetsSide) {
        // The side comes from the previous x, and a solid neighbour cell on that side cancels the
        // wall as an inner seam. At an exact tie the rule gives both walls or neither, though
        // meetsSide stays true.
        const float centre = (b.left + b.right) * 0.5f;
        if (rules.tieIsBothSides) {
            c.wallOnRight = centre >= m.prevX && !cells.toLeft;
            c.wallOnLeft = centre <= m.prevX && !cells.toRight;
        } else {
            c.wallOnRight = centre > m.prevX && !cells.toLeft;
            c.wallOnLeft = m.prevX > centre && !cells.toRight;
        }
    }
    return c;
}

stContactCells ContactCellsAround(int column, int row, int sign, float width) {
    stContactCells cells;
    // Column and row both -1 mean the box has no grid cell, so no neighbour is looked up.
    if (column == -1 && row == -1) return cells;
    const int s = sign == -1 ? -1 : 1;
    const auto solid = [](int c, int r) { return g_GameState.GetGridCell(c, r) == eGridCell::Solid; };
    cells.onTop = solid(column, row - s);
    cells.beyond = solid(column, row + s);
    cells.beyond2 = solid(column, row + 2 * s);
    cells.toLeft = solid(column - 1, row);
    // An 80-wide box covers two columns, so its right neighbour is two columns away.
    cells.toRight = solid(column + (width == 80.0f ? 2 : 1), row);
    return cells;
}

float RotatedBoxGap(float x, float y, float centreX, float centreY, int angle16, float halfWidth,
                    float halfHeight) {
    // The point is turned into the box's own axes, then clamped to the nearest point of the box.
    // Unrotated, with half sizes 20 and 10, an offset of (23, 14) leaves (3, 4), a gap of 5;
    // inside the box the gap is 0.
    const float dx = x - centreX, dy = y - centreY;
    const float c = GetCos(-angle16), s = GetSin(-angle16);
    const float lx = dx * c - dy * s;
    const float ly = dx * s + dy * c;
    const float nx = std::clamp(lx, -halfWidth, halfWidth);
    const float ny = std::clamp(ly, -halfHeight, halfHeight);
    return std::hypot(lx - nx, ly - ny);
}
