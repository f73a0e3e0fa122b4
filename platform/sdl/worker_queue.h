// SDL kit: the one worker queue of asynchronous loads (pictures and sounds decode there). Its workers
// start with the first job and are joined by Stop, which the kit's shutdown calls.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdlkit {

class WorkerQueue {
public:
    explicit WorkerQueue(int workers);
    ~WorkerQueue();  // stops (see Stop)
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // Queues `run` for a worker (first in, first out; started when the first job comes). `cancel`, when
    // given, runs instead of `run` on the thread that calls Stop if the job has not started by then.
    void Submit(std::function<void()> run, std::function<void()> cancel = nullptr);
    // Cancels every job that has not started, waits for the running ones and joins every worker. The next
    // Submit starts the workers again.
    void Stop();
    // Blocks until no job is queued or running (the test option --wait-loads, through FinishAsyncLoads).
    void WaitIdle();
    // Workers started and not yet joined.
    int RunningWorkers();

private:
    struct Job {
        std::function<void()> run;
        std::function<void()> cancel;
    };
    void Work();

    const int m_WorkerCount;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;  // a job finished (WaitIdle)
    std::deque<Job> m_Jobs;
    int m_Busy = 0;  // jobs running
    std::vector<std::thread> m_Workers;
    bool m_Stopping = false;
};

// The kit's queue: two workers, so one long decode does not hold up the rest.
// How many loader threads the kit runs (two to four, by the processors).
int KitLoaderThreads();
WorkerQueue& KitWorkers();

}  // namespace sdlkit
