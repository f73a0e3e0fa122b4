# The second compiler without a second build: writes a Ninja file that runs clang++ -fsyntax-only, with the
# warnings of the build made errors, over every source of BUILD_DIR/compile_commands.json (the gcc build's
# exact flags). Each source leaves a stamp and the list of headers it read, so only sources whose own text or
# headers changed are checked again.
# SKIP_SOURCES names a file listing sources (absolute paths, one a line) that clang already compiles for
# real with the same warnings as errors and each with its own includes (the fuzz build's list): they are
# left out.
# usage: cmake -DBUILD_DIR=... [-DSKIP_SOURCES=FILE] -P scripts/clang_syntax.cmake
#        && ninja -f BUILD_DIR/clang_syntax.ninja
cmake_minimum_required(VERSION 3.25)
file(READ "${BUILD_DIR}/compile_commands.json" commands)
set(skip "")
if(SKIP_SOURCES)
  file(STRINGS "${SKIP_SOURCES}" skip)
endif()
string(JSON count LENGTH "${commands}")
# Its own log and header lists (builddir), apart from the build's: each Ninja file prunes the other's entries.
set(out "builddir = clang_syntax\nrule syntax\n  command = $cmd && touch $out\n  depfile = $out.d\n  deps = gcc\n  description = clang $in\n\n")
set(all "")
set(pchs "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON cmd GET "${commands}" ${i} command)
  string(JSON src GET "${commands}" ${i} file)
  string(JSON dir GET "${commands}" ${i} directory)
  if(src IN_LIST skip)
    continue()
  endif()
  # The compiler (after any launcher such as ccache) becomes clang++; the object file is not written.
  # (CMake applies a REGEX REPLACE at every match, '^' included, so the leading words are cut by hand.)
  string(FIND "${cmd}" " " space)
  string(SUBSTRING "${cmd}" 0 ${space} first)
  math(EXPR space "${space} + 1")
  string(SUBSTRING "${cmd}" ${space} -1 cmd)
  if(first MATCHES "ccache$")
    string(FIND "${cmd}" " " space)
    math(EXPR space "${space} + 1")
    string(SUBSTRING "${cmd}" ${space} -1 cmd)
  endif()
  set(cmd "clang++ ${cmd}")
  string(REGEX REPLACE " -o [^ ]+" "" cmd "${cmd}")
  # The gcc build's precompiled header is a gcc file clang cannot read. Where a source has one (the test
  # files: the standard headers and gtest; game sources the fuzz build does not compile: the standard
  # headers), clang reads the same header list once, precompiled for clang with the flags all sources of
  # that header share. Every other source is read with its own includes alone, so one missing from it shows
  # here (the game's sources in the fuzz build, which has no precompiled header).
  string(REGEX REPLACE " -Winvalid-pch" "" cmd "${cmd}")
  string(REGEX MATCH " -include ([^ ]*cmake_pch\\.hxx)" pch_include "${cmd}")
  set(pch_header "${CMAKE_MATCH_1}")
  string(REGEX REPLACE " -include [^ ]*cmake_pch\\.hxx" "" cmd "${cmd}")
  string(REPLACE " -c " " " cmd "${cmd}")
  string(REPLACE "$" "$$" cmd "${cmd}")
  set(pch_use "")
  set(pch_dep "")
  if(pch_header)
    string(MD5 pch_tag "${pch_header}")
    set(pch "clang_syntax/${pch_tag}.pch")
    if(NOT pch_tag IN_LIST pchs)
      list(APPEND pchs ${pch_tag})
      # The source's own command without the source: the header's flags are those of its sources.
      string(LENGTH "${src}" src_length)
      string(LENGTH "${cmd}" cmd_length)
      math(EXPR keep "${cmd_length} - ${src_length}")
      string(SUBSTRING "${cmd}" 0 ${keep} pch_cmd)
      string(APPEND out "build ${pch}: syntax ${pch_header}\n  cmd = cd ${dir} && ${pch_cmd} -x c++-header ${pch_header} -o ${BUILD_DIR}/${pch} -Werror -Wno-pragma-system-header-outside-header -MD -MT ${pch} -MF ${BUILD_DIR}/${pch}.d\n")
    endif()
    set(pch_use " -include-pch ${BUILD_DIR}/${pch}")
    set(pch_dep " | ${pch}")
  endif()
  string(MD5 tag "${src}${cmd}${pch_use}")
  set(stamp "clang_syntax/${tag}.ok")
  string(REPLACE ":" "$:" src_escaped "${src}")
  string(REPLACE " " "$ " src_escaped "${src_escaped}")
  string(APPEND out "build ${stamp}: syntax ${src_escaped}${pch_dep}\n  cmd = cd ${dir} && ${cmd}${pch_use} -fsyntax-only -Werror -MD -MT ${stamp} -MF ${BUILD_DIR}/${stamp}.d\n")
  string(APPEND all " ${stamp}")
endforeach()
string(APPEND out "\nbuild all: phony${all}\ndefault all\n")
file(MAKE_DIRECTORY "${BUILD_DIR}/clang_syntax")
file(WRITE "${BUILD_DIR}/clang_syntax.ninja" "${out}")
