// The first scene: it hands over to the title on its first frame, leaving the clear colour black for the
// game while the kit clears in white.
#include "frontend/update_prompt.h"

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "frontend/title.h"
#include "platform/record/record_kit.h"
#include "tests/support/game_fixture.h"

namespace {

class UpdatePrompt : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetUpdatePromptScene();
        g_Title.StateFrames = 7;
    }
};

TEST_F(UpdatePrompt, FirstFrameResetsTheTitleSwitchesToItAndShowsOneFrame) {
    UpdateUpdatePromptScene();
    EXPECT_EQ(g_Scene, eScene::Title);
    EXPECT_EQ(g_Title.StateFrames, 0);
    EXPECT_EQ(reckit::Core().clears, 1);
    EXPECT_EQ(reckit::Core().presents, 1);
}

TEST_F(UpdatePrompt, HandsOverOnlyOnItsFirstFrame) {
    UpdateUpdatePromptScene();
    g_Scene = eScene::UpdatePrompt;
    g_Title.StateFrames = 7;
    UpdateUpdatePromptScene();
    EXPECT_EQ(g_Scene, eScene::UpdatePrompt);
    EXPECT_EQ(g_Title.StateFrames, 7);
    EXPECT_EQ(reckit::Core().presents, 2);  // but it still draws its frame
}

TEST_F(UpdatePrompt, AnotherClearColourBecomesBlackWhileTheKitIsToldWhite) {
    g_ClearColor = 0xFFFFFFFFu;
    UpdateUpdatePromptScene();
    EXPECT_EQ(g_ClearColor, 0xFF000000u);
    EXPECT_EQ(reckit::Core().clearR, 255);
    EXPECT_EQ(reckit::Core().clearG, 255);
    EXPECT_EQ(reckit::Core().clearB, 255);
}

TEST_F(UpdatePrompt, ABlackClearColourLeavesTheKitAlone) {
    reckit::Core().clearR = 9;
    UpdateUpdatePromptScene();
    EXPECT_EQ(reckit::Core().clearR, 9);
}

TEST_F(UpdatePrompt, TheTitleRunsFromTheSecondLoopFrame) {
    RunMainLoopFrame();
    EXPECT_EQ(g_Scene, eScene::Title);
    EXPECT_EQ(g_Title.StateFrames, 0);
    RunMainLoopFrame();
    EXPECT_EQ(g_Title.StateFrames, 1);  // the title's own frame
}

}  // namespace
