// The test option --stage W:S: a new run in slot 0 that enters a stage as a door does, once the title is
// ready, so whole-program tests start straight in the stage they are about.
#pragma once

// A new game in slot 0 (no file written), the stage select and the in-game pictures requested, the scene
// InGame, then cGameState::ChangeStage to world `world` stage `stage` (so the hazard level is the stage
// number). Area 0, no checkpoint.
void EnterTestStage(int world, int stage);

// Once per main-loop frame, after the scene's handler: with --stage, enters the stage on the first frame
// that ends in the title with its common images in; afterwards (and without the option) does nothing.
void UpdateTestStageOption();

// Forgets that the option has been carried out (tests).
void ResetTestStageOption();
