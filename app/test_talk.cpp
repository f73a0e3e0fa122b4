// The --talk test option.
#include "app/test_talk.h"

#include "app/game_main.h"
#include "app/test_options.h"
#include "engine/image_set.h"
#include "engine/scene_frame.h"
#include "engine/wipe_manager.h"
#include "frontend/title.h"
#include "platform/kit_core.h"
#include "scenario/adv_manager.h"

namespace {
// Set before the first StartScenario and cleared only by ResetTestTalkOption, so later frames
// update the running scene instead of starting it over.
bool g_TestTalkStarted = false;
}

bool RunTestTalkFrame() {
    if (!g_TestOptions.hasTalk) return false;
    ADVManager& adv = ADVManager::GetInstance();
    const int32_t id = g_TestOptions.talkId;
    if (!g_TestTalkStarted) {
        g_TestTalkStarted = true;
        KitLog("test option --talk: scene %d starts at frame %ld", static_cast<int>(id), g_LoopFrames);
        // The talk screen's pictures, held since the start, decode now as for play.
        DecodePicturesForPlay();
        adv.StartScenario(id);
    }
    adv.Update();
    // Read once, after Update and before Stop, so the drawing below goes by the state this frame
    // reached, whatever Stop changes.
    const bool finished = adv.IsFinished();
    if (finished) {
        adv.Stop();
        KitLog("talk: scene %d finished at frame %ld", static_cast<int>(id), g_LoopFrames);
        // Only a request: the last frame is still drawn below, with the wipe but without the
        // stopped scene.
        g_QuitRequested = true;
    }
    DrawSceneFrame(0xFF000000u, [&adv, finished] {
        if (!finished) adv.Draw();
        cWipeManagerObj.Draw();
    });
    return true;
}

void ResetTestTalkOption() { g_TestTalkStarted = false; }
