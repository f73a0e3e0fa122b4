#!/usr/bin/env bash
# The launcher of the tests that run with the leak check (their executables' CROSSCOMPILING_EMULATOR,
# tests/CMakeLists.txt): runs a test's command, and once more when its only trouble is LeakSanitizer's own
# fatal error.
# usage: tests/support/test_launcher.sh COMMAND [ARGUMENT...]
#
# The leak check at a process's exit stops the process's threads from a tracer thread of its own, and that
# tracer can itself crash ("Tracer caught signal 11: ..."), a fault of the sanitizer that a loaded machine
# brings out. The sanitizer then ends the process with exit code 1 and "LeakSanitizer has encountered a
# fatal error", without a report: the leak check never ran, and the run says nothing of the test. Such a
# run is run once more, after a line that says so; a second one fails. A run that holds a report (a leak,
# any AddressSanitizer or UndefinedBehaviorSanitizer report), any other line of the sanitizers' (a warning)
# or a failed assertion fails at once, fatal error or not. A whole-program test writes the sanitizer lines of the games it starts into its own output
# (tests/headless/run_game.h), so a game's fatal error is run again and a game's report fails alike.
set -uo pipefail
# The listing of the tests at the build (gtest_discover_tests) runs as it is: its standard output is the
# list, apart from its standard error.
[[ " $* " == *" --gtest_list_tests "* ]] && exec "$@"
output=$(mktemp "${TMPDIR:-/tmp}/nuku_test_output.XXXXXX") || exit 1
trap 'rm -f "$output"' EXIT
# Standard output and error into one pipe, as CTest gives them, and on to CTest as they come.
"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
# Worth a second run: a failure that holds the fatal error, and of the sanitizers' lines (the runtime's
# "==PID==..." lines, a "runtime error", a summary, a deadly signal) and gtest's failures, only the fatal
# error's own.
if ((status != 0)) && grep -q 'LeakSanitizer has encountered a fatal error' "$output"; then
  others=$(grep -E '^==[0-9]+==|runtime error: |^SUMMARY: |Sanitizer:DEADLYSIGNAL|^\[  FAILED  \]|: Failure$' "$output" |
    grep -vE '^==[0-9]+==(LeakSanitizer has encountered a fatal error|HINT: )')
  if [[ -z $others ]]; then
    echo "test launcher: LeakSanitizer's own fatal error and nothing else wrong: the test runs once more"
    "$@" 2>&1
    status=$?
  fi
fi
exit "$status"
