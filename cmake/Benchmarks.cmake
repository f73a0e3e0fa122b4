# Benchmarks (never run by ctest): bench/*.cpp, one executable each, Google Benchmark or plain main.
file(GLOB NUKU_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
if(NUKU_BENCH_SOURCES)
  find_package(benchmark QUIET)
  foreach(src ${NUKU_BENCH_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    # Figures from a sanitizer build mean nothing: there the benchmarks are built only when asked for
    # (the clang syntax pass still reads them).
    if(NUKU_SANITIZE OR NUKU_SANITIZE_THREAD)
      add_executable(bench_${name} EXCLUDE_FROM_ALL ${src})
    else()
      add_executable(bench_${name} ${src})
    endif()
    target_compile_options(bench_${name} PRIVATE ${NUKU_WARNINGS})
    # The stage frame, the enemy shots and the last stand measure game code alone: they draw into the
    # recording kit.
    if(name STREQUAL "stage_frame" OR name STREQUAL "enemy_shots" OR name STREQUAL "last_stand" OR
       name STREQUAL "crowded_stage")
      target_link_libraries(bench_${name} PRIVATE ${NUKU_WITH_RECORD})
    else()
      target_link_libraries(bench_${name} PRIVATE ${NUKU_WITH_SDL})
    endif()
    if(benchmark_FOUND)
      target_link_libraries(bench_${name} PRIVATE benchmark::benchmark)
    endif()
  endforeach()
endif()
