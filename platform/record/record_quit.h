// The recording kit's answer to IsQuitPending (false after every reset): what a test sets to play a closing
// game.
#pragma once

namespace reckit {

bool& QuitPending();

}  // namespace reckit
