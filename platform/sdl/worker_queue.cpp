// SDL kit: the worker queue of asynchronous loads.
#include "platform/sdl/worker_queue.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace sdlkit {

WorkerQueue::WorkerQueue(int workers) : m_WorkerCount(workers) {}

WorkerQueue::~WorkerQueue() { Stop(); }

void WorkerQueue::Submit(std::function<void()> run, std::function<void()> cancel) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Workers.empty()) {
            m_Stopping = false;
            for (int i = 0; i < m_WorkerCount; ++i) m_Workers.emplace_back([this] { Work(); });
        }
        m_Jobs.push_back(Job{std::move(run), std::move(cancel)});
    }
    m_Wake.notify_one();
}

void WorkerQueue::Stop() {
    std::vector<std::thread> workers;
    std::deque<Job> cancelled;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
        cancelled.swap(m_Jobs);
        workers.swap(m_Workers);
    }
    m_Wake.notify_all();
    m_Idle.notify_all();
    for (std::thread& worker : workers) worker.join();
    for (Job& job : cancelled) {
        if (job.cancel) job.cancel();
    }
}

void WorkerQueue::WaitIdle() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Stopping || (m_Jobs.empty() && m_Busy == 0); });
}

int WorkerQueue::RunningWorkers() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<int>(m_Workers.size());
}

void WorkerQueue::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            if (m_Stopping) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            ++m_Busy;
        }
        job.run();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            --m_Busy;
        }
        m_Idle.notify_all();
    }
}

int KitLoaderThreads() {
    // Half the processors, two to four: picture decodes (mostly inflate) at the start of a stage keep them
    // busy, while the software GL's rasteriser threads and the main thread keep the rest.
    static const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 2, 4);
    return count;
}

WorkerQueue& KitWorkers() {
    // Made on first use, after the kit's other state, so it is destroyed (and joined) before that state.
    static WorkerQueue queue(KitLoaderThreads());
    return queue;
}

}  // namespace sdlkit
