# Makes an installable sample program folder from data/: the folder as a user
# starts with it, with what the tools make from it (the databases of the
# client's FMS, the server's sound effects), as the run command prepares run/.
# cmake -DKIND=Vantrel|Kordex -DSOURCE=<repo>/data -DOUT=<folder> -DMKDB=... -DMKAIRAC=... -DMKWAV=... -P PrepareSample.cmake
file(REMOVE_RECURSE "${OUT}.new")
file(COPY "${SOURCE}/${KIND}/" DESTINATION "${OUT}.new")

function(kx_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Sample ${KIND}: ${ARGN} failed (${status}): ${err}")
  endif()
endfunction()

if(KIND STREQUAL "Vantrel")
  set(db "${OUT}.new/FMS/db")
  kx_run("${MKDB}" "${db}/empty.sql" "${db}/empty.mdb")
  kx_run("${MKDB}" "${db}/world.sql" "${db}/zentavo.mdb")
  kx_run("${MKAIRAC}" import "${SOURCE}/Kordex/Data" "${db}/zentavo.mdb")
elseif(KIND STREQUAL "Kordex")
  kx_run("${MKWAV}" "${OUT}.new/Cockpits/Default/sound")
  kx_run("${MKWAV}" "${OUT}.new/Templates/Default/sound")
endif()

file(REMOVE_RECURSE "${OUT}")
file(RENAME "${OUT}.new" "${OUT}")
