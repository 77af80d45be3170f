# The folders of a program are layers: a folder's files may include only
# their own folder and the folders below it. Before a layer's target builds,
# every header and source under its folder is scanned, and an include of a
# folder above it fails the build, naming the file and the line.
#
# kx_layer_check(target ROOT server FOLDER <dir> ALLOWED shell cycle ...)
# in a CMakeLists; run as a script by itself:
#   cmake -DROOT=server -DFOLDER=<dir> -DALLOWED=a,b [-DSTAMP=<file>] -P LayerCheck.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
  string(REPLACE "," ";" allowed "${ALLOWED}")
  file(GLOB_RECURSE files "${FOLDER}/*.h" "${FOLDER}/*.cpp")
  set(faults "")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${ROOT}/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]${ROOT}/([^/\">]+).*$" "\\1" used "${line}")
      if(NOT used IN_LIST allowed)
        string(APPEND faults "\n  ${file}: ${line}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "includes from a layer above (${ROOT}/ allows only ${ALLOWED} here):${faults}")
  endif()
  if(STAMP)
    file(TOUCH "${STAMP}")
  endif()
  return()
endif()

set(KX_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(kx_layer_check target)
  cmake_parse_arguments(ARG "" "ROOT;FOLDER" "ALLOWED" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_FOLDER}/*.h" "${ARG_FOLDER}/*.cpp")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers)
  string(REPLACE ";" "," allowed "${ARG_ALLOWED}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${ARG_ROOT} -DFOLDER=${ARG_FOLDER} -DALLOWED=${allowed} -DSTAMP=${stamp}
            -P ${KX_LAYER_CHECK_SCRIPT}
    DEPENDS ${sources} ${KX_LAYER_CHECK_SCRIPT}
    COMMENT "Checking the includes of ${ARG_ROOT}/${target}"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()
