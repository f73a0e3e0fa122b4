// Storage of the current scene.
#include "engine/scene.h"

int g_Scene = eScene::UpdatePrompt;
