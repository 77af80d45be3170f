# client_layer(target folder [lower folders...])
# Before the target builds, its folder's sources are checked for includes of
# client folders that are neither its own nor one of the lower folders named;
# one such include fails the build with the file and the line.
function(client_layer target folder)
  set(allowed ${folder} ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers)
  string(REPLACE ";" "," allowed_list "${allowed}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR}/${folder} -DALLOWED=${allowed_list}
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/client/CheckLayers.cmake
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/client/CheckLayers.cmake
    COMMENT "Checking the includes of client/${folder}"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()
