// Stepwise loaders: a multi-stage load run over several frames, each stage waiting for a kit handle.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/kit_handles.h"

namespace Vorlen::Resource {

// What one step tells its loader.
enum class eAsyncLoadReturnCode : int {
    Continue = 0,    // done; the next step runs at once, in the same frame
    Yield = 1,       // not done; runs again next frame, without looking at the handle
    WaitHandle = 2,  // done; the next step runs in a later frame, once the kit reports the handle ready
};

class IAsyncLoader {
public:
    virtual ~IAsyncLoader() = default;
    virtual void SetOnComplete(std::function<void()> onComplete) = 0;
    virtual std::function<void()> GetOnComplete() = 0;
    // One frame of work (main thread, from the frame pump).
    virtual void Step() = 0;
    // 1 while steps remain, 0 when every step ran, -1 when the load failed.
    virtual int GetState() = 0;
};

// A loader over working data T shared by its steps.
template <class T>
class AsyncLoader : public IAsyncLoader, public std::enable_shared_from_this<AsyncLoader<T>> {
public:
    using StepFunction = std::function<eAsyncLoadReturnCode(int handle, T& data)>;

    explicit AsyncLoader(int kitHandle) : handle(kitHandle) {}

    // Appends a step at the back; dropped when the handle is already -1. Returns this loader.
    std::shared_ptr<AsyncLoader> Then(StepFunction step) {
        if (handle != -1) steps.push_back(std::move(step));
        return this->shared_from_this();
    }

    void SetOnComplete(std::function<void()> complete) override { onComplete = std::move(complete); }
    std::function<void()> GetOnComplete() override { return onComplete; }

    void Step() override {
        if (handle == -1) return;
        if (waitForHandle) {
            const int state = IsHandleLoading(handle);
            if (state == 1) return;
            if (state != 0) {  // the kit gave up on the handle: the load fails, no completion
                success = false;
                handle = -1;
                steps.clear();
                return;
            }
        }
        while (!steps.empty()) {
            const eAsyncLoadReturnCode code = steps.front()(handle, data);
            if (code == eAsyncLoadReturnCode::Continue) {
                steps.pop_front();
                continue;
            }
            if (code == eAsyncLoadReturnCode::Yield) {
                waitForHandle = false;
                return;
            }
            // WaitHandle (and any other value): done, wait for the handle before the next step.
            steps.pop_front();
            waitForHandle = true;
            if (!steps.empty()) return;
        }
        // Every step ran (a last WaitHandle completes at once, without waiting).
        success = true;
        handle = -1;
        if (onComplete) onComplete();
    }

    int GetState() override {
        if (!steps.empty()) return 1;
        return success ? 0 : -1;
    }

    int handle;
    std::deque<StepFunction> steps;
    bool success = false;
    T data{};
    bool waitForHandle = true;
    std::function<void()> onComplete;
};

// The font loader's working data: the file's bytes.
struct stLoadData {
    std::vector<uint8_t> data;
};

// Every loader created and not yet finished, in creation order (the frame pump steps them).
extern std::vector<std::shared_ptr<IAsyncLoader>> g_AsyncLoaders;

// A new loader on a kit handle, also appended to g_AsyncLoaders.
template <class T>
std::shared_ptr<AsyncLoader<T>> CreateAsyncLoader(int handle) {
    auto loader = std::make_shared<AsyncLoader<T>>(handle);
    g_AsyncLoaders.push_back(loader);
    return loader;
}

// The frame pump's loader step, once per frame: Step then GetState on every loader in order; a loader
// that is no longer running (state not 1) leaves g_AsyncLoaders (other owners may still hold it).
void StepAsyncLoaders();

}  // namespace Vorlen::Resource
