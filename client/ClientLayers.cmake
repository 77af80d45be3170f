# client_layer(target folder [lower folders...])
# Before the target builds, its folder's sources are checked for includes of
# client folders that are neither its own nor one of the lower folders named;
# one such include fails the build with the file and the line.
function(client_layer target folder)
  kx_layer_check(${target} ROOT client FOLDER ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ALLOWED ${folder} ${ARGN})
endfunction()
