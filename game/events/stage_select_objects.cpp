// The world-map markers' constructor values.
#include "game/events/stage_select_objects.h"

#include "game/core/object_types.h"

// Builds the three map cell types, each constructor passing its object to its type's own row
// function.
StageSelect_Stage::StageSelect_Stage() { ApplyStageSelect_StageRow(*this); }

StageSelect_Road::StageSelect_Road() { ApplyStageSelect_RoadRow(*this); }

StageSelect_Shop::StageSelect_Shop() { ApplyStageSelect_ShopRow(*this); }
