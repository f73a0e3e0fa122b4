# The sample game folder (build/data) and its steps; included by the top CMakeLists.txt after the tools,
# which the steps run.

# The sample game folder beside the executable: every script of tools/sample.d, in name order. Each step
# is a declared build output (a stamp in sample_steps/) that depends on its script, on the tools, files and
# folders named by its "# sample-depends:" line ("@earlier" = every earlier step), so a changed tool or list
# regenerates that step's files and an unchanged tree regenerates nothing.
# NUKU_SAMPLE_NUMBERED hands the generators their numbered look (a changed switch changes the commands, so
# the pictures are made again).
if(NUKU_SAMPLE_NUMBERED)
  set(NUKU_SAMPLE_NUMBERED_FLAG 1)
else()
  set(NUKU_SAMPLE_NUMBERED_FLAG 0)
endif()
file(GLOB NUKU_SAMPLE_STEPS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sample.d/*.sh)
list(SORT NUKU_SAMPLE_STEPS)
set(NUKU_SAMPLE_STAMPS "")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/data ${CMAKE_BINARY_DIR}/sample_steps)
foreach(step ${NUKU_SAMPLE_STEPS})
  get_filename_component(step_name ${step} NAME_WE)
  set(stamp ${CMAKE_BINARY_DIR}/sample_steps/${step_name}.stamp)
  set(step_depends ${step})
  file(STRINGS ${step} declared REGEX "^# sample-depends:")
  string(REGEX REPLACE "^# sample-depends:" "" declared "${declared}")
  separate_arguments(declared)
  foreach(dep ${declared})
    if(dep STREQUAL "@earlier")
      list(APPEND step_depends ${NUKU_SAMPLE_STAMPS})
    elseif(TARGET ${dep})
      list(APPEND step_depends ${dep})
    elseif(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dep})
      file(GLOB_RECURSE dep_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dep}/*)
      list(APPEND step_depends ${dep_files})
    else()
      list(APPEND step_depends ${CMAKE_SOURCE_DIR}/${dep})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E env NUKU_SAMPLE_NUMBERED=${NUKU_SAMPLE_NUMBERED_FLAG}
            bash ${step} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${step_depends}
    COMMENT "Sample data: ${step_name}"
    VERBATIM)
  list(APPEND NUKU_SAMPLE_STAMPS ${stamp})
endforeach()
add_custom_target(sample_data ALL DEPENDS ${NUKU_SAMPLE_STAMPS})
