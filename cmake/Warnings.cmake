# Our own code builds with warnings as errors; Qt's generated moc files are
# compiled inside the same targets, so only flags that moc output passes are used.
function(kx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  # The fuzz build uses clang, whose warnings differ from the compiler the
  # code is kept clean for.
  if(NOT KX_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports false "restrict" overlaps inside std::string at -O3.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
endfunction()

# One library per folder of common/ and platform/.
function(kx_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS" ${ARGN})
  # Shared, so a program and the 3D gauge library it loads see one copy of
  # the process-wide state (regional settings, dialogs, log).
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS})
  kx_warnings(${name})
endfunction()

# kx_bench(name SOURCES a.cpp LIBS lib1): a Google Benchmark program under bench/.
function(kx_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} platform_app kx_benchmain)
  kx_warnings(${name})
endfunction()
