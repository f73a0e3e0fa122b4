// The stage record's one instance.
#include "game/stage.h"

cStage g_Stage;
