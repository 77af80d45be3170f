# What `cmake --install` and the Debian package (`cpack -G DEB`) put where,
# all in one place, by target name:
#   bin/                       the five programs, fglink, fgnav and the tools
#   lib/<suite>/               the suite's shared libraries and the 3D gauge
#                              library (the programs find them through their
#                              RPATH, $ORIGIN/../lib/<suite>)
#   share/<suite>/             read-only data: the sample program folders
#                              Kordex and Vantrel (copied to a user's own
#                              folder at a program's first start), the font
#                              set, the stand-in's, fglink's and mcpunit's files
#   share/man/man1/            a page per program (data/man/), compressed
#   share/doc/<suite>/         README.md, docs/, copyright, changelog.gz
#   share/applications/, share/icons/hicolor/scalable/apps/
#                              desktop entries and icons of Kordex, Vantrel, Mervale
#   lib/systemd/system/        kordex.service
#   lib/udev/rules.d/          the MCP unit's serial adapter as /dev/kx-mcp
# DESTDIR is honoured throughout (no rule writes outside the install prefix).
include(GNUInstallDirs)

set(KX_INSTALL_LIBDIR "${CMAKE_INSTALL_LIBDIR}/${KX_SHARE_NAME}")
set(KX_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/${KX_SHARE_NAME}")

# Programs a user starts (the test and bench programs stay in the build).
set(KX_INSTALLED_PROGRAMS kordex vantrel mervale pelorin standin fglink fgnav mkdb mkairac mkgauges gaugeshot
  gaugeimages mkwav perfcalc mcpunit fgtune)
foreach(program IN LISTS KX_INSTALLED_PROGRAMS)
  if(NOT TARGET ${program})
    message(FATAL_ERROR "Install: no target ${program}")
  endif()
endforeach()

# The suite's own shared libraries (one per folder, and the 3D gauge
# library), every one outside tests/ and bench/.
function(kx_shared_libraries dir out)
  set(found)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    if(NOT sub MATCHES "^${CMAKE_SOURCE_DIR}/(tests|bench)(/|$)")
      kx_shared_libraries("${sub}" below)
      list(APPEND found ${below})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
kx_shared_libraries("${CMAKE_SOURCE_DIR}" KX_INSTALLED_LIBRARIES)

# The installed programs find the suite's libraries in lib/<suite>, and the
# libraries each other there; in the build folder both keep the build's own
# RPATH.
set_target_properties(${KX_INSTALLED_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN/../${KX_INSTALL_LIBDIR}")
set_target_properties(${KX_INSTALLED_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
# Each library names the C library it runs on, even one that calls nothing of
# it directly (the linker's --as-needed would leave it out, and Debian's
# policy asks every shared library to be linked against libc).
foreach(lib IN LISTS KX_INSTALLED_LIBRARIES)
  target_link_libraries(${lib} PRIVATE "-Wl,--push-state,--no-as-needed,-lc,--pop-state")
endforeach()
install(TARGETS ${KX_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${KX_INSTALLED_LIBRARIES} LIBRARY DESTINATION ${KX_INSTALL_LIBDIR} NAMELINK_SKIP)

# The sample program folders, made once per change of data/ or of the tools.
set(KX_SAMPLES "${CMAKE_BINARY_DIR}/samples")
file(GLOB_RECURSE kx_sample_inputs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/Kordex/*"
  "${CMAKE_SOURCE_DIR}/data/Vantrel/*")
foreach(kind Kordex Vantrel)
  add_custom_command(OUTPUT "${KX_SAMPLES}/${kind}.stamp"
    # The tools are built with the sanitizers in a test build; what they keep
    # until exit is not this step's business.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
      ${CMAKE_COMMAND} -DKIND=${kind} -DSOURCE=${CMAKE_SOURCE_DIR}/data -DOUT=${KX_SAMPLES}/${kind}
      -DMKDB=$<TARGET_FILE:mkdb> -DMKAIRAC=$<TARGET_FILE:mkairac> -DMKWAV=$<TARGET_FILE:mkwav>
      -P ${CMAKE_SOURCE_DIR}/cmake/PrepareSample.cmake
    COMMAND ${CMAKE_COMMAND} -E touch "${KX_SAMPLES}/${kind}.stamp"
    DEPENDS ${kx_sample_inputs} mkdb mkairac mkwav ${CMAKE_SOURCE_DIR}/cmake/PrepareSample.cmake
    COMMENT "Sample program folder ${kind}")
endforeach()
add_custom_target(kx_samples ALL DEPENDS "${KX_SAMPLES}/Kordex.stamp" "${KX_SAMPLES}/Vantrel.stamp")
install(DIRECTORY "${KX_SAMPLES}/Kordex" "${KX_SAMPLES}/Vantrel" DESTINATION ${KX_INSTALL_DATADIR})
install(FILES data/fonts/kx-fonts.conf DESTINATION ${KX_INSTALL_DATADIR}/fonts)
install(DIRECTORY data/standin data/fglink data/mcpunit data/gauges DESTINATION ${KX_INSTALL_DATADIR})

# Man pages, written for each program (data/man/<program>.1), installed
# compressed as Debian's policy asks (gzip -9n: the same bytes every build).
set(kx_pages)
foreach(program IN LISTS KX_INSTALLED_PROGRAMS)
  set(source "${CMAKE_SOURCE_DIR}/data/man/${program}.1")
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "Install: no man page data/man/${program}.1")
  endif()
  set(page "${CMAKE_BINARY_DIR}/man/${program}.1.gz")
  add_custom_command(OUTPUT "${page}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/man"
    COMMAND sh "${CMAKE_SOURCE_DIR}/cmake/gzip-n.sh" "${source}" "${page}"
    DEPENDS "${source}" "${CMAKE_SOURCE_DIR}/cmake/gzip-n.sh"
    COMMENT "Man page ${program}.1")
  list(APPEND kx_pages "${page}")
endforeach()
add_custom_target(kx_man_pages ALL DEPENDS ${kx_pages})
install(FILES ${kx_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Desktop entries and icons of the windowed programs a user opens from a menu.
foreach(program kordex vantrel mervale)
  install(FILES data/install/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/install/${program}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endforeach()

# The server as a service, and the MCP unit's serial adapter.
# The unit names the program where this install puts it: the prefix is known
# only when installing (`cmake --install --prefix`, the package's /usr).
install(CODE "
  set(KX_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/data/install/kordex.service.in\"
    \"${CMAKE_BINARY_DIR}/install/kordex.service\" @ONLY)")
install(FILES "${CMAKE_BINARY_DIR}/install/kordex.service" DESTINATION lib/systemd/system)
install(FILES data/install/60-kx-mcp.rules DESTINATION lib/udev/rules.d)
# The package's documents in /usr/share/doc/<package>: the user's manual and
# the developers' notes it links, the copyright file, the changelog
# (compressed, as for the man pages).
set(KX_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/${KX_SHARE_NAME}")
install(FILES README.md data/install/copyright DESTINATION ${KX_INSTALL_DOCDIR})
# What lintian takes for something it is not, each with its reason.
install(FILES data/install/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME ${KX_SHARE_NAME})
install(DIRECTORY docs/ DESTINATION ${KX_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
set(kx_changelog "${CMAKE_BINARY_DIR}/install/changelog.gz")
add_custom_command(OUTPUT "${kx_changelog}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/install"
  COMMAND sh "${CMAKE_SOURCE_DIR}/cmake/gzip-n.sh" "${CMAKE_SOURCE_DIR}/data/install/changelog" "${kx_changelog}"
  DEPENDS "${CMAKE_SOURCE_DIR}/data/install/changelog"
  COMMENT "Changelog")
add_custom_target(kx_changelog ALL DEPENDS "${kx_changelog}")
install(FILES "${kx_changelog}" DESTINATION ${KX_INSTALL_DOCDIR})

# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME ${KX_SHARE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kordex cockpit suite")
set(CPACK_PACKAGE_CONTACT "Cockpit suite maintainers <maintainers@users.noreply.c-seed-8f138731.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first line is the synopsis, the rest the long description.
file(READ "${CMAKE_SOURCE_DIR}/data/install/description" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/install/description")
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The programs and libraries without their debug symbols (a debugging build
# keeps its build folder).
set(CPACK_STRIP_FILES ON)
# The libraries the programs link, found by dpkg-shlibdeps; the suite's own
# libraries come with the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The suite's own libraries are found through the programs' RPATH ($ORIGIN).
# What no program links but every one needs: Qt's SQLite driver (a plug-in),
# the font set's faces, software OpenGL without a GPU, and adduser for the
# service's user.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-dejavu-core, libgl1-mesa-dri, adduser")
# Only the simulator PC runs a simulator: a cockpit PC needs none, and
# FlightGear is some 2 GB.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "flightgear")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_SOURCE_DIR}/data/install/postinst"
  "${CMAKE_SOURCE_DIR}/data/install/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
