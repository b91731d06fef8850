# Installing Sidero like any Linux desktop program, and its Debian package.
#
# `cmake --install build --prefix /usr` (or /usr/local) lays out:
#   bin/sidero, bin/sidero-cli, bin/sidero-sky         the programs
#   libexec/sidero/sidero-cli-full                     sidero-cli's commands that draw
#   share/sidero/skydat/                               the shipped data (dili.ini), the
#                                                      defaults a user's data folder is seeded from
#   share/sidero/skydat/help/                          the Chinese help (index.html, about.html, …)
#   share/applications/sidero.desktop, sidero-sky.desktop
#   share/icons/hicolor/<N>x<N>/apps/*.png, share/icons/hicolor/scalable/apps/*.svg
#   share/man/man1/sidero.1.gz, sidero-cli.1.gz, sidero-sky.1.gz
#   share/doc/sidero/copyright, share/doc/sidero/changelog.gz
# An installed program keeps its user's data in ~/.local/share/sidero/skydat,
# seeded from share/sidero/skydat at first start; the help stays where it is
# installed and is opened from there.
#
# scripts/package.sh builds the Debian package from these rules with CPack.

include(GNUInstallDirs)

set(SIDERO_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/sidero/skydat)
set(SIDERO_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/sidero)

# The programs, and the whole command-line program that sidero-cli hands the
# commands that draw to (cli/CMakeLists.txt): a helper, not called by users.
set(sidero_programs sidero sidero-cli sidero-sky)
install(TARGETS ${sidero_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS sidero-cli-full RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/sidero)
# The list for scripts/package.sh, which builds just these.
string(REPLACE ";" " " sidero_programs_line "${sidero_programs};sidero-cli-full")
file(WRITE ${PROJECT_BINARY_DIR}/packaging/programs.txt "${sidero_programs_line}\n")

# The shipped data, without hidden files.
file(GLOB sidero_shipped_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/skydat/*)
list(FILTER sidero_shipped_data EXCLUDE REGEX "/\\.[^/]*$")
install(FILES ${sidero_shipped_data} DESTINATION ${SIDERO_INSTALL_DATA_DIR})

# The help, beside the data, as it lies in a portable data folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${SIDERO_INSTALL_DATA_DIR}/help)

# The help in the build tree: build/skydat/help, so that the program started
# from build/ finds it where an installed one does (skydat/help/index.html).
# Unlike the user's files in build/skydat, the help is the program's own and
# is refreshed at every build.
add_custom_target(sidero_help ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/help ${PROJECT_BINARY_DIR}/skydat/help
  COMMENT "Laying out build/skydat/help"
  VERBATIM)
add_dependencies(sidero_help skydat)

# Desktop entries and icons.
set(sidero_desktop_names sidero sidero-sky)
foreach(name ${sidero_desktop_names})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${name}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${name}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/${name}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endforeach()

# Manual pages and the changelog go in compressed, as Debian wants them. They
# are compressed when CMake configures (gzip -n: no name or time stamp inside,
# so the package is reproducible) and again whenever a source changes.
set(sidero_gzip_dir ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${sidero_gzip_dir})
find_program(SIDERO_GZIP gzip REQUIRED)
function(sidero_gzip source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND ${SIDERO_GZIP} -9 -n -c ${source}
                  OUTPUT_FILE ${output} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${source}")
  endif()
endfunction()

set(sidero_man_pages sidero sidero-cli sidero-sky)
foreach(page ${sidero_man_pages})
  sidero_gzip(${PROJECT_SOURCE_DIR}/packaging/${page}.1 ${sidero_gzip_dir}/${page}.1.gz)
  install(FILES ${sidero_gzip_dir}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

sidero_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${sidero_gzip_dir}/changelog.gz)
install(FILES ${sidero_gzip_dir}/changelog.gz DESTINATION ${SIDERO_INSTALL_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${SIDERO_INSTALL_DOC_DIR})

# The Debian package: build/sidero_<version>_amd64.deb (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sidero)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Sidero developers")
set(CPACK_PACKAGE_CONTACT "The Sidero developers <maintainers@sidero.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese-language Western natal astrology")
# The long description; CPack indents it for the control file and turns the
# empty line into the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Sidero (Vardeno天文占星) casts natal and transit charts from a birth in
Gregorian or Chinese lunar dates, with its own ephemeris of the Sun, the
Moon and the planets, Placidus and other house systems and the aspects; it
draws the horoscope wheel and writes a long Chinese interpretation report.
Charts are kept as cases in a small file store. Side tools: a perpetual
Chinese calendar with solar terms and the four pillars, a blood-type test,
a place editor and a sky viewer.

The package holds the desktop program sidero, the command-line tool
sidero-cli and the Chinese help.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from dpkg-shlibdeps; what the programs load at run time
# without linking it is named here: the Chinese and Latin fonts they draw
# with, and the time-zone database of the summer-time notice.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-dejavu-core, tzdata")
# Opening the help and the About page in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
