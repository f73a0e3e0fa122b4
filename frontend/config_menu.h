// The options scene (eScene::Config); least form until the options are built.
#pragma once

// One frame of the options: update and draw.
void UpdateConfigMenu();
// Draws the options (also used inside the in-game scene).
void DrawConfigMenu();
