#!/usr/bin/env bash
# The save-reader fuzz target, seeded with files as the game writes them.
# usage: fuzz/save_run.sh [SECONDS] [BUILD_DIR]    (same as fuzz/run.sh save_readers [SECONDS] [BUILD_DIR])
exec "$(dirname "$0")/run.sh" save_readers "$@"
