// The program's spine: start-up, the main loop and shutdown.
#pragma once

// Runs the whole program with its command line; returns the process exit code.
int AppMain(int argc, char** argv);
