// Stepwise loaders on the recording kit: Continue, Yield and WaitHandle over frames, failure, the pump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resource/async_loader.h"
#include "platform/kit_handles.h"
#include "platform/record/record_image.h"

using namespace Vorlen::Resource;

namespace {

using Code = eAsyncLoadReturnCode;

// Loaders made by CreateAsyncLoader are stepped through the global g_AsyncLoaders, so it is
// emptied on both sides of a test. The second clearing matters as well: steps built by Logged hold
// a pointer to this fixture, and a loader still waiting at the end of a test must not be stepped
// after the fixture is gone.
class AsyncLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        reckit::ResetImages();
        g_AsyncLoaders.clear();
    }
    void TearDown() override { g_AsyncLoaders.clear(); }

    // A step that logs its name and the frame it ran in, then returns code.
    AsyncLoader<stLoadData>::StepFunction Logged(const std::string& name, Code code) {
        // name and code are copied into the step, but frame is read through this when the step
        // runs, so the log shows the frame of the run and not the one in which the step was added.
        return [this, name, code](int, stLoadData&) {
            log.push_back(name + "@" + std::to_string(frame));
            return code;
        };
    }
    // The counter goes up before the pump runs, so steps of the first RunFrame log "@1".
    void RunFrame() {
        ++frame;
        StepAsyncLoaders();
    }

    int frame = 0;
    std::vector<std::string> log;
};

// Frame 1 finds the handle loading. In frame 2 step a runs and its WaitHandle ends the frame, even
// though the handle is ready by then. In frame 3 b returns Continue, so c follows in the same
// frame.
TEST_F(AsyncLoaderTest, WaitContinueWaitRunsOverTwoFramesAfterTheHandleIsReady) {
    const int handle = reckit::CreateImage(4, 4, 1);
    int completions = 0;
    auto loader = CreateAsyncLoader<stLoadData>(handle);
    loader->Then(Logged("a", Code::WaitHandle))
        ->Then(Logged("b", Code::Continue))
        ->Then(Logged("c", Code::WaitHandle));
    loader->SetOnComplete([&] { ++completions; });
    RunFrame();  // the handle is still loading: nothing runs
    EXPECT_TRUE(log.empty());
    reckit::CompleteImage(handle);
    RunFrame();
    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a@2", "b@3", "c@3"}));
    EXPECT_EQ(completions, 1);  // a last WaitHandle completes at once
    EXPECT_EQ(loader->GetState(), 0);
    EXPECT_EQ(loader->handle, -1);
    EXPECT_TRUE(g_AsyncLoaders.empty());
}

// Calls 1 and 2 return Yield and call 3 returns Continue, so three frames give one call each. The
// state stays 1 while the step yields and becomes 0 once it is through.
TEST_F(AsyncLoaderTest, YieldRunsOncePerFrameWithoutLookingAtTheHandle) {
    const int handle = reckit::CreateImage(4, 4, 0);
    int calls = 0;
    auto loader = CreateAsyncLoader<stLoadData>(handle);
    loader->Then([&](int, stLoadData&) { return ++calls < 3 ? Code::Yield : Code::Continue; });
    RunFrame();
    EXPECT_EQ(calls, 1);
    DeleteImage(handle);  // the handle is gone; a yielding step does not care
    RunFrame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(loader->GetState(), 1);
    RunFrame();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(loader->GetState(), 0);
}

// A waiting loader stays in g_AsyncLoaders after frame 1. Once the image fails, the next frame
// sets the state to -1 and drops the loader without running its step or its completion callback.
TEST_F(AsyncLoaderTest, HandleFailingWhileWaitingFailsTheLoadWithoutCompletion) {
    const int handle = reckit::CreateImage(4, 4, 1);
    int completions = 0;
    auto loader = CreateAsyncLoader<stLoadData>(handle);
    loader->Then(Logged("a", Code::Continue));
    loader->SetOnComplete([&] { ++completions; });
    RunFrame();
    EXPECT_EQ(g_AsyncLoaders.size(), 1u);
    reckit::FailImage(handle);
    RunFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(loader->GetState(), -1);
    EXPECT_TRUE(g_AsyncLoaders.empty());
}

// The state is already -1 before any frame runs, so a caller can see the failure right after
// creating the loader.
TEST_F(AsyncLoaderTest, LoaderOnMinusOneDropsItsStepsAndFailsAtOnce) {
    auto loader = CreateAsyncLoader<stLoadData>(-1);
    loader->Then(Logged("a", Code::Continue));
    EXPECT_TRUE(loader->steps.empty());
    EXPECT_EQ(loader->GetState(), -1);
    RunFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(g_AsyncLoaders.empty());
}

// Each step gets the loader's data by reference. Both return Continue and so run in one frame: the
// first leaves 9, 9, 9 and the second appends 1.
TEST_F(AsyncLoaderTest, StepsShareTheLoaderData) {
    const int handle = reckit::CreateImage(4, 4, 0);
    auto loader = CreateAsyncLoader<stLoadData>(handle);
    loader
        ->Then([](int, stLoadData& d) {
            d.data.assign(3, 9);
            return Code::Continue;
        })
        ->Then([](int, stLoadData& d) {
            d.data.push_back(1);
            return Code::Continue;
        });
    RunFrame();
    EXPECT_EQ(loader->data.data, (std::vector<uint8_t>{9, 9, 9, 1}));
}

// The finished loader sits between two waiting ones, so removing it must close the gap without
// swapping a and c: {a, b, c} becomes {a, c}.
TEST_F(AsyncLoaderTest, PumpKeepsTheOrderOfRunningLoaders) {
    const int ready = reckit::CreateImage(4, 4, 0);
    const int waiting = reckit::CreateImage(4, 4, 1);
    auto a = CreateAsyncLoader<stLoadData>(waiting);
    a->Then(Logged("a", Code::Continue));
    auto b = CreateAsyncLoader<stLoadData>(ready);
    b->Then(Logged("b", Code::Continue));
    auto c = CreateAsyncLoader<stLoadData>(waiting);
    c->Then(Logged("c", Code::Continue));
    RunFrame();
    ASSERT_EQ(g_AsyncLoaders.size(), 2u);
    EXPECT_EQ(g_AsyncLoaders[0], a);
    EXPECT_EQ(g_AsyncLoaders[1], c);
}

}  // namespace
