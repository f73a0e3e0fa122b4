// Recording kit: DeleteImage, IsHandleLoading and FinishAsyncLoads over image, sound and stream-file handles.
#include "platform/kit_file.h"
#include "platform/kit_handles.h"
#include "platform/kit_sound.h"
#include "platform/record/record_image.h"

namespace reckit {
int ImageLoadState(int handle);
int DeleteImageHandle(int handle);
}  // namespace reckit

int DeleteImage(int handle, int) {
    if (handle <= 0) return -1;
    if (kit::IsSoundHandle(handle)) {
        const int result = DeleteSoundHandle(handle);
        if (result == 0) reckit::Images().deletedSounds.push_back(handle);
        return result;
    }
    return reckit::DeleteImageHandle(handle);
}

int IsHandleLoading(int handle) {
    if (handle <= 0) return -1;
    if (kit::IsSoundHandle(handle)) return IsSoundHandleLoading(handle);
    if (kit::IsStreamHandle(handle)) return 0;  // stream files are complete once open
    return reckit::ImageLoadState(handle);
}

// Loads of the recording kit finish only when the test completes them; the calls are counted.
void FinishAsyncLoads() { ++reckit::Images().finishLoadCalls; }
