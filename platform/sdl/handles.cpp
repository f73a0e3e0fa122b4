// SDL kit: DeleteImage frees image and sound handles alike.
#include "platform/kit_handles.h"

int DeleteImage(int handle, int) {
    if (handle == -1) return -1;
    return -1;  // no handles exist yet
}
