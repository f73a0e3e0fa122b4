// The scroll marker's starting values.
#include "game/scroll_point.h"

#include "game/object_types.h"

ScrollPoint::ScrollPoint() { ApplyScrollPointRow(*this); }
