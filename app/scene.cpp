// Storage of the current scene.
#include "app/scene.h"

int g_Scene = eScene::UpdatePrompt;
