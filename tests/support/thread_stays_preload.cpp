// A stand-in for a library thread that nothing joins, which a whole-program test preloads into a game
// (LD_PRELOAD) to see the game's exit name it: as the game starts, a thread named "stays-on" is started
// that sleeps for the life of the process.
#include <pthread.h>
#include <unistd.h>

namespace {

void* Stay(void*) {
    for (;;) pause();
    return nullptr;
}

__attribute__((constructor)) void StartTheThreadThatStays() {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, Stay, nullptr) != 0) return;
    pthread_setname_np(thread, "stays-on");
    pthread_detach(thread);
}

}  // namespace
