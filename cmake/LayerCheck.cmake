# The folders of a program are layers: a folder's files may include only
# their own folder and the folders below it. Before a layer's target builds,
# every header and source under its folder is scanned, and an include of a
# folder above it fails the build, naming the file and the line.
#
# The rooms of the tree keep apart the same way: DENIED names the top-level
# rooms a folder's files may not include at all (the peers include no
# program, the tools include no peer).
#
# kx_layer_check(target [ROOT server ALLOWED shell cycle ...] FOLDER <dir> [DENIED client tools ...])
# in a CMakeLists; run as a script by itself:
#   cmake [-DROOT=server -DALLOWED=a,b] -DFOLDER=<dir> [-DDENIED=c,d] [-DSTAMP=<file>] -P LayerCheck.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
  string(REPLACE "," ";" allowed "${ALLOWED}")
  string(REPLACE "," ";" denied "${DENIED}")
  file(GLOB_RECURSE files "${FOLDER}/*.h" "${FOLDER}/*.cpp")
  set(faults "")
  set(denials "")
  foreach(file IN LISTS files)
    if(ROOT)
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${ROOT}/")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]${ROOT}/([^/\">]+).*$" "\\1" used "${line}")
        if(NOT used IN_LIST allowed)
          string(APPEND faults "\n  ${file}: ${line}")
        endif()
      endforeach()
    endif()
    foreach(room IN LISTS denied)
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${room}/")
      foreach(line IN LISTS lines)
        string(APPEND denials "\n  ${file}: ${line}")
      endforeach()
    endforeach()
  endforeach()
  set(report "")
  if(faults)
    string(APPEND report "includes from a layer above (${ROOT}/ allows only ${ALLOWED} here):${faults}\n")
  endif()
  if(denials)
    string(APPEND report "includes from a room this folder may not use (none of ${DENIED}):${denials}\n")
  endif()
  if(report)
    message(FATAL_ERROR "${report}")
  endif()
  if(STAMP)
    file(TOUCH "${STAMP}")
  endif()
  return()
endif()

set(KX_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(kx_layer_check target)
  cmake_parse_arguments(ARG "" "ROOT;FOLDER" "ALLOWED;DENIED" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_FOLDER}/*.h" "${ARG_FOLDER}/*.cpp")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers)
  string(REPLACE ";" "," allowed "${ARG_ALLOWED}")
  string(REPLACE ";" "," denied "${ARG_DENIED}")
  set(what ${target})
  if(ARG_ROOT)
    set(what ${ARG_ROOT}/${target})
  endif()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${ARG_ROOT} -DFOLDER=${ARG_FOLDER} -DALLOWED=${allowed} -DDENIED=${denied}
            -DSTAMP=${stamp} -P ${KX_LAYER_CHECK_SCRIPT}
    DEPENDS ${sources} ${KX_LAYER_CHECK_SCRIPT}
    COMMENT "Checking the includes of ${what}"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()
