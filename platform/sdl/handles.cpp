// SDL kit: DeleteImage, IsHandleLoading and FinishAsyncLoads over image, sound and stream-file handles.
#include "platform/kit_file.h"
#include "platform/kit_handles.h"
#include "platform/kit_sound.h"
#include "platform/sdl/image_store.h"
#include "platform/sdl/worker_queue.h"

namespace sdlkit {
int ImageLoadState(int handle);
int DeleteImageHandle(int handle);
}  // namespace sdlkit

int DeleteImage(int handle, int) {
    if (handle <= 0) return -1;
    if (kit::IsSoundHandle(handle)) return DeleteSoundHandle(handle);
    if (kit::IsStreamHandle(handle)) return -1;  // stream files close through CloseStreamFile
    return sdlkit::DeleteImageHandle(handle);
}

int IsHandleLoading(int handle) {
    if (handle <= 0) return -1;
    if (kit::IsSoundHandle(handle)) return IsSoundHandleLoading(handle);
    if (kit::IsStreamHandle(handle)) return 0;  // stream files are complete once open
    return sdlkit::ImageLoadState(handle);
}

void FinishAsyncLoads() {
    // Pictures and sounds decode on the one worker queue; a decoded picture gets its texture here.
    sdlkit::KitWorkers().WaitIdle();
    sdlkit::PumpImageLoads();
}
