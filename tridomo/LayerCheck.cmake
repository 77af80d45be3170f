# An include from a higher layer fails the build of the lower one, before
# anything of it compiles: every source and header of the layer's folder is
# scanned for #include "tridomo/<forbidden folder>/...".
#
# kx_layer_check(target FOLDER dir FORBIDS folder...) in a CMakeLists;
# cmake -DFOLDER=dir -DFORBIDS=a,b -DSTAMP=file -P LayerCheck.cmake to run
# the scan itself.
if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "," ";" FORBIDS "${FORBIDS}")
  file(GLOB files "${FOLDER}/*.h" "${FOLDER}/*.cpp")
  set(faults "")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      foreach(upper IN LISTS FORBIDS)
        if(line MATCHES "[\"<]tridomo/${upper}/")
          string(APPEND faults "\n  ${file}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "includes from a layer above (${FORBIDS}):${faults}")
  endif()
  if(STAMP)
    file(TOUCH "${STAMP}")
  endif()
  return()
endif()

set(KX_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(kx_layer_check target)
  cmake_parse_arguments(ARG "" "FOLDER" "FORBIDS" ${ARGN})
  if(NOT ARG_FORBIDS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_FOLDER}/*.h" "${ARG_FOLDER}/*.cpp")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers)
  string(REPLACE ";" "," forbids "${ARG_FORBIDS}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${ARG_FOLDER} -DFORBIDS=${forbids} -DSTAMP=${stamp}
            -P ${KX_LAYER_CHECK_SCRIPT}
    DEPENDS ${sources} ${KX_LAYER_CHECK_SCRIPT}
    COMMENT "Checking the includes of ${target}")
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()
