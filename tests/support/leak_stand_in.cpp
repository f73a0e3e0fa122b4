// A stand-in for a game that leaks, which the headless runner's own test starts in its place
// (tests/headless/run_game_test.cpp): it drops the only pointer to a block of 56 bytes and exits 0, so the
// leak check of the sanitizer build reports the block and makes the exit code 1.
#include <cstdlib>

namespace {

void* volatile g_Block = nullptr;

}  // namespace

int main() {
    g_Block = std::malloc(56);
    g_Block = nullptr;
    return 0;
}
