#!/usr/bin/env bash
# The file-system fuzz target: generated archives seed the corpus.
# usage: fuzz/vfs_run.sh [SECONDS] [BUILD_DIR]     (same as fuzz/run.sh vfs_archive [SECONDS] [BUILD_DIR])
exec "$(dirname "$0")/run.sh" vfs_archive "$@"
