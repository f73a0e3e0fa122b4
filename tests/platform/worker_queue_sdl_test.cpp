// The SDL kit's worker queue: jobs in order, cancelled jobs at a stop, workers joined and started again.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/worker_queue.h"

namespace {

using sdlkit::WorkerQueue;

TEST(WorkerQueue, OneWorkerRunsTheJobsInTheOrderTheyCame) {
    WorkerQueue queue(1);
    std::mutex mutex;
    std::vector<int> order;
    std::promise<void> last;
    for (int i = 0; i < 5; ++i) {
        queue.Submit([&, i] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
            if (i == 4) last.set_value();
        });
    }
    last.get_future().wait();
    queue.Stop();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(WorkerQueue, WorkersStartWithTheFirstJobAndStopJoinsThem) {
    WorkerQueue queue(2);
    EXPECT_EQ(queue.RunningWorkers(), 0);
    std::promise<void> ran;
    queue.Submit([&] { ran.set_value(); });
    EXPECT_EQ(queue.RunningWorkers(), 2);
    ran.get_future().wait();
    queue.Stop();
    EXPECT_EQ(queue.RunningWorkers(), 0);
    queue.Stop();  // a second stop finds nothing to do
    // The next job starts them again.
    std::promise<void> again;
    queue.Submit([&] { again.set_value(); });
    EXPECT_EQ(queue.RunningWorkers(), 2);
    again.get_future().wait();
}

TEST(WorkerQueue, AStopCancelsTheJobsNotStartedAndLetsTheRunningOneFinish) {
    WorkerQueue queue(1);
    std::promise<void> started;
    std::atomic<bool> firstFinished{false};
    // The only worker holds the first job until the stop has taken the workers (and with them the jobs
    // still waiting), so the second job can never start: no timing involved.
    queue.Submit([&] {
        started.set_value();
        while (queue.RunningWorkers() != 0) std::this_thread::yield();
        firstFinished = true;
    });
    started.get_future().wait();
    std::atomic<int> secondRan{0}, secondCancelled{0};
    queue.Submit([&] { ++secondRan; }, [&] { ++secondCancelled; });
    queue.Submit([&] { ++secondRan; });  // no cancel step: simply dropped
    queue.Stop();
    EXPECT_TRUE(firstFinished);
    EXPECT_EQ(secondRan, 0);
    EXPECT_EQ(secondCancelled, 1);
}

}  // namespace
