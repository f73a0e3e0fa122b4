// The contact of a moving box (the heroine, a stage object) with one box of the stage (a map chip, a solid
// object): where a slope's surface is under it, whether it lands on the top, hits its head on the bottom or
// meets a side. BoxContact is pure: everything it reads is in its arguments and it writes nothing; the mover
// moves, lands and bounces by its own rules from the record it returns.
#pragma once

// The box touched. top is the edge against gravity (the smaller y under normal gravity).
struct stContactBox {
    float top = 0, bottom = 0, left = 0, right = 0;
    bool solid = false;     // stops from every side
    bool platform = false;  // stops only from above: the mover lands on its top
    int slopeUpRight = 0;   // ground rising to the right: 45 or 30 (degrees) or a 16-bit angle; 0 flat
    int slopeUpLeft = 0;    // ground rising to the left, the same
    float vy = 0;           // the box's own vertical speed, pixels per frame
};

// The grid cells around the box's own cell that are solid (all false for a box without a cell). A box
// whose neighbour beyond the touched side is solid is an inner seam of a wall and does not push there.
struct stContactCells {
    bool onTop = false;    // (column, row - sign): against gravity, on its top
    bool beyond = false;   // (column, row + sign): past its bottom
    bool beyond2 = false;  // (column, row + 2 sign)
    bool toLeft = false;   // (column - 1, row)
    bool toRight = false;  // (column + 1, row); (column + 2, row) for a box 80 pixels wide
};

// The moving box as the frame found it.
struct stContactMover {
    float top = 0, bottom = 0, left = 0, right = 0;  // its hit box, top the edge against gravity
    float x = 0, y = 0;                              // centre now
    float prevX = 0, prevY = 0;                      // centre at the end of the previous frame
    float halfWidth = 0, halfHeight = 0;
    float vy = 0;  // pixels per frame
    int sign = 1;  // gravity: -1 reversed, any other value normal
};

// Where the heroine's contact and the stage objects' differ (see HeroineContactRules and
// ObjectContactRules in the callers).
struct stContactRules {
    // A slope given as a 16-bit angle rises by the angle's sine; false: it keeps keptRise.
    bool angleSlopes = false;
    float keptRise = 0;
    // A slope surface that is not a number still catches the mover.
    bool unorderedSurfaceCatches = false;
    // A mover whose bottom edge lies exactly on the box's top overlaps it.
    bool restingOverlaps = false;
    // Only a box 40 pixels wide has the inner seam on its top (a solid cell on it).
    bool topSeamNeeds40 = false;
    // The head hit reads the move since the previous frame; false: the vertical speed.
    bool ceilingByMove = false;
    // A box 80 pixels tall looks two cells beyond its bottom for the seam; false: it has none there.
    bool tallSeamTwoBeyond = false;
    // The box's top edge is taken this much lower (toward gravity) for the side test.
    float sideTopLift = 0;
    // The side band (the previous body's height): its top edge counts strictly inside it; the bottom
    // edge too, and a box spanning it only when the previous centre was beside the box. false: the
    // bottom edge counts on the band's ends as well, a box spanning it always, and a box given upside down
    // (top below bottom, as under reversed gravity) when the previous centre lies between its edges and
    // beside it.
    bool strictSideBand = false;
    // A box centred exactly on the previous centre is a wall on both sides.
    bool tieIsBothSides = false;
};

// One slope of the box under normal gravity.
struct stSlopeContact {
    float rise = 0;        // the surface above the box's top at the mover's uphill edge (0 past the box)
    bool catches = false;  // the mover's bottom is 3 pixels above the surface or lower
    float y = 0;           // the mover's centre standing on the surface
};

struct stBoxContact {
    bool touches = false;    // the boxes overlap or touch (edges included)
    bool slopes = false;     // normal gravity: slopes count (there are none under reversed gravity)
    stSlopeContact upRight;  // of slopeUpRight, the mover's right edge sets the height
    stSlopeContact upLeft;   // of slopeUpLeft, its left edge
    bool overlaps = false;   // the boxes overlap: only then do the results below count
    bool flat = false;       // a box without slopes
    // The previous centre was inside the box (2 pixels above and below, 5 either side).
    bool prevInside = false;
    // A flat solid or platform box the mover came down onto from above this frame (not at a seam).
    bool landsOnTop = false;
    float landY = 0;  // the mover's centre standing on the top
    // A solid box the mover rose into from below (not at a seam).
    bool hitsCeiling = false;
    float ceilingY = 0;  // the mover's centre 1 pixel clear of the bottom
    // A flat solid box beside the mover's previous body: a wall.
    bool meetsSide = false;
    bool wallOnRight = false;  // the wall is on its right: it goes back to the box's left edge
    bool wallOnLeft = false;   // on its left: to the box's right edge
};

stBoxContact BoxContact(const stContactMover& mover, const stContactBox& box, const stContactCells& cells,
                        const stContactRules& rules);

// The cells around grid cell (column, row) of a box `width` pixels wide, read from the stage's collision
// grid (none for column and row -1).
stContactCells ContactCellsAround(int column, int row, int sign, float width);

// The distance from the point (x, y) to a box of half sizes halfWidth by halfHeight centred on (centreX,
// centreY) and turned by angle16 (16-bit units) about its centre; exactly 0 on or inside the box. The point
// is turned into the box's own frame by -angle16 and held to the box there.
float RotatedBoxGap(float x, float y, float centreX, float centreY, int angle16, float halfWidth,
                    float halfHeight);
