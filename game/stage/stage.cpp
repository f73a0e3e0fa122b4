// The stage record's one instance. The background pass is in stage_draw.cpp, above the camera and the
// background selector it reads.
#include "game/stage/stage.h"

cStage g_Stage;
