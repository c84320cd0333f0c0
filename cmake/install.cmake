# Installing at the freedesktop places, and the Debian package made from that install.
include(GNUInstallDirs)

# help.htm goes to share/quillmark/, where the program reads it at run time; share/doc/ may be
# left out of minimal installs (Debian's path-exclude), which would lose the Help page.
set(QUILLMARK_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/quillmark")
# The same folder seen from the programs' own, which stays right wherever the tree is installed
# or packaged (cmake --install --prefix, the .deb's /usr).
file(RELATIVE_PATH QUILLMARK_DATA_DIR_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${QUILLMARK_DATA_DIR}")
configure_file(cmake/quillmark_paths.h.in
               "${CMAKE_BINARY_DIR}/generated/quillmark_paths.h" @ONLY)
# #include "quillmark_paths.h" for QUILLMARK_DATA_DIR (qm::InstalledDataDir).
add_library(quillmark_paths INTERFACE)
target_include_directories(quillmark_paths INTERFACE "${CMAKE_BINARY_DIR}/generated")
target_link_libraries(quillmark_app PUBLIC quillmark_paths)
target_link_libraries(quillmark_cli_lib PUBLIC quillmark_paths)

# A copy beside the programs, so that Help works when they run from the build folder.
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/help.htm"
                   COMMAND "${CMAKE_COMMAND}" -E copy_if_different
                           "${CMAKE_SOURCE_DIR}/help.htm" "${CMAKE_BINARY_DIR}/help.htm"
                   DEPENDS "${CMAKE_SOURCE_DIR}/help.htm"
                   COMMENT "Copying help.htm beside the programs")
add_custom_target(help_page ALL DEPENDS "${CMAKE_BINARY_DIR}/help.htm")
add_dependencies(quillmark help_page)

# The desktop entry, the thumbnailer and the mime package name the types and globs of the files
# the programs open: they are made from their templates in data/ and the core's format table.
add_executable(quillmark-desktop-files src/desktop_files/main.cpp)
target_link_libraries(quillmark-desktop-files PRIVATE quillmark_core)
set_target_properties(quillmark-desktop-files PROPERTIES AUTOMOC OFF)
set(QUILLMARK_DESKTOP_DIR "${CMAKE_BINARY_DIR}/desktop")
file(MAKE_DIRECTORY "${QUILLMARK_DESKTOP_DIR}")
set(QUILLMARK_DESKTOP_FILES)
foreach(name io.github.quillmark.Quillmark.desktop quillmark.thumbnailer quillmark-mime.xml)
  add_custom_command(OUTPUT "${QUILLMARK_DESKTOP_DIR}/${name}"
                     COMMAND quillmark-desktop-files "${CMAKE_SOURCE_DIR}/data/${name}.in"
                             "${QUILLMARK_DESKTOP_DIR}/${name}"
                     DEPENDS quillmark-desktop-files "data/${name}.in")
  list(APPEND QUILLMARK_DESKTOP_FILES "${QUILLMARK_DESKTOP_DIR}/${name}")
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${QUILLMARK_DESKTOP_FILES})

set(QUILLMARK_SHARE "${CMAKE_INSTALL_DATADIR}")
install(TARGETS quillmark quillmark-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES help.htm DESTINATION "${QUILLMARK_SHARE}/quillmark")
install(FILES "${QUILLMARK_DESKTOP_DIR}/io.github.quillmark.Quillmark.desktop"
        DESTINATION "${QUILLMARK_SHARE}/applications")
install(FILES "${QUILLMARK_DESKTOP_DIR}/quillmark-mime.xml"
        DESTINATION "${QUILLMARK_SHARE}/mime/packages" RENAME quillmark.xml)
install(FILES data/io.github.quillmark.Quillmark.metainfo.xml
        DESTINATION "${QUILLMARK_SHARE}/metainfo")
install(FILES "${QUILLMARK_DESKTOP_DIR}/quillmark.thumbnailer"
        DESTINATION "${QUILLMARK_SHARE}/thumbnailers")
install(FILES data/copyright DESTINATION "${QUILLMARK_SHARE}/doc/quillmark")
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/quillmark-${size}.png
          DESTINATION "${QUILLMARK_SHARE}/icons/hicolor/${size}x${size}/apps"
          RENAME quillmark.png)
endforeach()
install(FILES data/icons/quillmark.svg DESTINATION "${QUILLMARK_SHARE}/icons/hicolor/scalable/apps")

# The manual pages and the Debian changelog, compressed as Debian keeps them: gzip at its
# best, without the file's name and time, so that each build of them is the same bytes.
set(QUILLMARK_GZIPPED_DIR "${CMAKE_BINARY_DIR}/gzipped")
file(MAKE_DIRECTORY "${QUILLMARK_GZIPPED_DIR}")
function(quillmark_gzip source)
  cmake_path(GET source FILENAME name)
  set(output "${QUILLMARK_GZIPPED_DIR}/${name}.gz")
  add_custom_command(OUTPUT "${output}"
                     COMMAND gzip -9n -c "${CMAKE_SOURCE_DIR}/${source}" > "${output}"
                     DEPENDS "${source}")
  set_property(GLOBAL APPEND PROPERTY QUILLMARK_GZIPPED "${output}")
endfunction()
foreach(page doc/quillmark.1 doc/quillmark-cli.1)
  quillmark_gzip(${page})
endforeach()
quillmark_gzip(data/changelog.Debian)
get_property(gzipped GLOBAL PROPERTY QUILLMARK_GZIPPED)
add_custom_target(quillmark_gzipped ALL DEPENDS ${gzipped})
install(FILES "${QUILLMARK_GZIPPED_DIR}/quillmark.1.gz" "${QUILLMARK_GZIPPED_DIR}/quillmark-cli.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${QUILLMARK_GZIPPED_DIR}/changelog.Debian.gz"
        DESTINATION "${QUILLMARK_SHARE}/doc/quillmark")
# What lintian is told to let pass in this package, and why.
install(FILES data/quillmark.lintian-overrides DESTINATION "${QUILLMARK_SHARE}/lintian/overrides"
        RENAME quillmark)

# cpack -G DEB in the build folder: quillmark_<version>-<revision>_<arch>.deb (scripts/package.sh
# builds it as Debian's tools would: only the programs, with Debian's hardening flags). The
# library dependencies are found by dpkg-shlibdeps (package dpkg-dev); the mime, desktop and icon
# caches are refreshed by the triggers of the packages that own them.
# The Debian revision is the newest entry's of data/changelog.Debian, which must be of this
# version.
file(STRINGS data/changelog.Debian QUILLMARK_NEWEST_CHANGE LIMIT_COUNT 1)
string(REPLACE "." "\\." QUILLMARK_VERSION_PATTERN "${PROJECT_VERSION}")
if(NOT QUILLMARK_NEWEST_CHANGE MATCHES "^quillmark \\(${QUILLMARK_VERSION_PATTERN}-([0-9]+)\\)")
  message(FATAL_ERROR "data/changelog.Debian: the newest entry is not of version ${PROJECT_VERSION}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE "${CMAKE_MATCH_1}")
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "Quillmark")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for ZX Spectrum screen pictures")
# Below the summary; Debian shows it as it is: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Quillmark draws and edits ZX Spectrum screen pictures exact to the byte:
6912-byte screens, GigaScreen and IFLI pictures, and the screens of tapes,
snapshots and TR-DOS disks. It imports ordinary pictures in Spectrum colours.
.
quillmark-cli converts and renders the same files from the command line, and
draws their thumbnails for the desktop.")
# A placeholder until the project has a real address; the address is in a valid form.
set(CPACK_PACKAGE_CONTACT "Quillmark Maintainers Placeholder <quillmark@example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillmark.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Qt's X11 platform plugin comes with libqt6gui6, which the program depends on; on Wayland it
# runs through XWayland. qt6-wayland would bring the whole QtQuick and QML stack with it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
include(CPack)
