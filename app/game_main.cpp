// The program's spine: start-up, the main loop and shutdown (skeleton: window and frame loop).
#include "app/game_main.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kit.h"

int AppMain(int argc, char** argv) {
    long frames = -1;
    bool turbo = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--turbo")) turbo = true;
    }
    SetWindowTitle("nukunuku");
    SetScreenMode(1280, 720, 32, 60);
    SetVSyncEnabled(!turbo);
    if (InitKit() != 0) return 0;
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (ProcessWindowMessages() != 0) break;
        ClearScreen();
        PresentScreen();
    }
    ShutdownKit();
    return 0;
}
