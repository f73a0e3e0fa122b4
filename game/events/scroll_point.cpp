// The scroll marker's starting values.
#include "game/events/scroll_point.h"

#include "game/core/object_types.h"

ScrollPoint::ScrollPoint() { ApplyScrollPointRow(*this); }
