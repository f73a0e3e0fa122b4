# Fuzz targets (clang, -DNUKU_FUZZ=ON, see fuzz/run.sh): fuzz/*.cpp, each with LLVMFuzzerTestOneInput.
# Included by the top CMakeLists.txt in the fuzz build only; the flags of that build are in Sanitizers.cmake.
file(GLOB NUKU_FUZZ_SOURCES CONFIGURE_DEPENDS fuzz/*.cpp)
foreach(src ${NUKU_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src})
  target_compile_options(fuzz_${name} PRIVATE ${NUKU_WARNINGS} -fsanitize=fuzzer,address)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address)
  # Where the targets find the sample data their seeds come from.
  target_compile_definitions(fuzz_${name} PRIVATE NUKU_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(name MATCHES "^vfs_")
    # Compiled into the target itself, so the file system code carries the fuzzer's coverage.
    file(GLOB fuzz_vfs_sources CONFIGURE_DEPENDS engine/file/*.cpp)
    target_sources(fuzz_${name} PRIVATE ${fuzz_vfs_sources} platform/record/file.cpp platform/common/file_posix.cpp
      platform/common/os_open_file.cpp platform/os_path.cpp platform/utf8.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_${name} PRIVATE Boost::boost Threads::Threads)
  elseif(name MATCHES "^save_")
    # The save code is compiled into the target for the fuzzer's coverage; the target defines the save
    # folder and the log it uses.
    target_sources(fuzz_${name} PRIVATE game/save/save_data.cpp game/save/save_failure.cpp
      game/save/save_folder.cpp platform/os_file.cpp platform/common/os_open_file.cpp
      platform/common/os_output.cpp platform/os_path.cpp platform/utf8.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_${name} PRIVATE Boost::boost)
  elseif(name STREQUAL "stage_load" OR name MATCHES "^talk_")
    # The whole game library on the recording kit; the globals are reset between inputs as the tests
    # reset them (tests/support, header only). The stage builder's packer writes the stage seeds; the
    # talk target copies the sample's talk folder.
    if(name STREQUAL "stage_load")
      target_sources(fuzz_${name} PRIVATE tools/stage_builder/stage_source.cpp)
    endif()
    target_link_libraries(fuzz_${name} PRIVATE ${NUKU_WITH_RECORD})
  elseif(name MATCHES "^stage_")
    # The stage reader, the file system under it and the stage builder's packer (for the seeds) are
    # compiled into the target; the target supplies a silent log.
    file(GLOB fuzz_file_sources CONFIGURE_DEPENDS engine/file/*.cpp)
    target_sources(fuzz_${name} PRIVATE game/stage/stage_info.cpp tools/stage_builder/stage_source.cpp
      ${fuzz_file_sources} platform/record/file.cpp platform/common/file_posix.cpp
      platform/common/os_open_file.cpp platform/os_path.cpp platform/utf8.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_${name} PRIVATE Boost::boost Threads::Threads)
  elseif(name MATCHES "^chara_")
    # The character settings reader is compiled into the target alone (rapidxml and the pools are headers).
    target_sources(fuzz_${name} PRIVATE scenario/chara_settings.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_${name} PRIVATE Boost::boost Threads::Threads)
  elseif(name MATCHES "^number_")
    # The table parser is compiled into the target (its file reading lives in another source).
    target_sources(fuzz_${name} PRIVATE engine/number_table.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  else()
    target_link_libraries(fuzz_${name} PRIVATE ${NUKU_WITH_RECORD})
  endif()
endforeach()
