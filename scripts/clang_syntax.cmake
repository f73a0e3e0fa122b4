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
  # The gcc build's precompiled header (a gcc file clang cannot read) is left out: every source is read
  # with its own includes alone, so one missing from a source shows here.
  string(REGEX REPLACE " -Winvalid-pch" "" cmd "${cmd}")
  string(REGEX REPLACE " -include [^ ]*cmake_pch\\.hxx" "" cmd "${cmd}")
  string(REPLACE " -c " " " cmd "${cmd}")
  string(REPLACE "$" "$$" cmd "${cmd}")
  string(MD5 tag "${src}${cmd}")
  set(stamp "clang_syntax/${tag}.ok")
  string(REPLACE ":" "$:" src_escaped "${src}")
  string(REPLACE " " "$ " src_escaped "${src_escaped}")
  string(APPEND out "build ${stamp}: syntax ${src_escaped}\n  cmd = cd ${dir} && ${cmd} -fsyntax-only -Werror -MD -MT ${stamp} -MF ${BUILD_DIR}/${stamp}.d\n")
  string(APPEND all " ${stamp}")
endforeach()
string(APPEND out "\nbuild all: phony${all}\ndefault all\n")
file(MAKE_DIRECTORY "${BUILD_DIR}/clang_syntax")
file(WRITE "${BUILD_DIR}/clang_syntax.ninja" "${out}")
