// The first scene (eScene::UpdatePrompt): it makes sure the updater's two data files exist and hands
// over to the title on its first frame.
#pragma once

// One frame of the scene.
void UpdateUpdatePromptScene();
// Back to the state before the first frame (tests).
void ResetUpdatePromptScene();
