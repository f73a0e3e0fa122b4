// The list of live stepwise loaders and the frame pump's step over them.
#include "engine/resource/async_loader.h"

namespace Vorlen::Resource {

std::vector<std::shared_ptr<IAsyncLoader>> g_AsyncLoaders;

void StepAsyncLoaders() {
    // By index: a step may create a new loader, which then runs in the same pass.
    std::vector<bool> done;
    for (std::size_t i = 0; i < g_AsyncLoaders.size(); ++i) {
        std::shared_ptr<IAsyncLoader> loader = g_AsyncLoaders[i];
        if (loader) loader->Step();
        done.push_back(!loader || loader->GetState() != 1);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < g_AsyncLoaders.size(); ++i) {
        if (i < done.size() && done[i]) continue;
        g_AsyncLoaders[kept++] = std::move(g_AsyncLoaders[i]);
    }
    g_AsyncLoaders.resize(kept);
}

}  // namespace Vorlen::Resource
