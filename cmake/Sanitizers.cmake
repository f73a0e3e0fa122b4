# The instrumented builds: the fuzz build (NUKU_FUZZ), the sanitizer build (NUKU_SANITIZE) of the tests and
# the thread sanitizer's (NUKU_SANITIZE_THREAD).
# Included by the top CMakeLists.txt before any target, so every library and executable gets these flags.

if(NUKU_FUZZ)
  # The fuzz build: every library carries the fuzzer's coverage and ASan/UBSan, so a target that links the
  # game library explores the game's own code and stops at the first fault.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_compile_definitions(NUKU_ADDRESS_SANITIZER=1)
  add_link_options(-fsanitize=address,undefined)
  # Line tables only: what the sanitizers' reports print, at a smaller compile and a much smaller link.
  add_compile_options(-gline-tables-only)
  # -O1, as libFuzzer and the sanitizers are usually built: about a third less compile time than -O2 and
  # still fast enough to run many inputs a second.
  add_compile_options(-O1)
endif()

if(NUKU_SANITIZE)
  # The game, its kits and benchmarks carry the sanitizers; the test files' and the sample tools' own code
  # (targets with NUKU_NO_SANITIZER set, see tests/CMakeLists.txt and the tools) does not: their checks are
  # for the game, and the tools paint the sample's pictures several times faster without them. They still
  # link the sanitizers' runtime and the instrumented game.
  # GCC's "undefined" leaves out float-cast-overflow: a float outside int's range, or NaN, converted to an
  # int. Stage files, talk scripts and the objects' own arithmetic all reach such conversions, so it is on
  # for every sanitized source (and stops the program like the other checks).
  add_compile_options(
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:NUKU_NO_SANITIZER>>>:-fsanitize=address,undefined,float-cast-overflow;-fno-sanitize-recover=undefined,float-cast-overflow>"
    -fno-omit-frame-pointer)
  # Code that builds differently under AddressSanitizer asks this definition, which every target of the
  # build shares, not the compiler: the tests and tools, built without the sanitizer, see the game's form.
  add_compile_definitions(NUKU_ADDRESS_SANITIZER=1)
  # Line tables only: what the sanitizers' reports print (function, file, line, inlined frames) at about a
  # fifth less compile time and half the object size of full debug information. A debugger session that
  # wants local variables uses a build of its own.
  add_compile_options(-g1)
  # -O1 (after the build type's -O2), the optimisation the sanitizers are made for: a tenth to a half less
  # compile time per source than -O2, and the runs stay fast enough for the headless tests.
  add_compile_options(-O1)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # Executables at fixed addresses: a position-independent one spends a third of its start relocating
  # itself, and the test run starts one for every test case.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
endif()

if(NUKU_SANITIZE_THREAD)
  if(NUKU_SANITIZE OR NUKU_FUZZ)
    message(FATAL_ERROR "NUKU_SANITIZE_THREAD builds alone: ThreadSanitizer and AddressSanitizer do not mix")
  endif()
  # The races between the game's threads (the watchdog and the script it pokes, the kit's workers and the
  # frame loop). The game and its kits carry ThreadSanitizer; the test files and the sample tools do not, as
  # in the sanitizer build (their threads' calls into the game are still seen there), and link its runtime.
  # Lua is the system's library, which the sanitizer cannot see inside: docs/testing.md says how to run with
  # an instrumented one.
  add_compile_options(
    "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:NUKU_NO_SANITIZER>>>:-fsanitize=thread>" -fno-omit-frame-pointer -g1 -O1)
  add_link_options(-fsanitize=thread)
endif()
