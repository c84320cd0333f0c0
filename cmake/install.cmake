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

set(QUILLMARK_SHARE "${CMAKE_INSTALL_DATADIR}")
install(TARGETS quillmark quillmark-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES help.htm DESTINATION "${QUILLMARK_SHARE}/quillmark")
install(FILES data/quillmark.desktop DESTINATION "${QUILLMARK_SHARE}/applications")
install(FILES data/quillmark-mime.xml DESTINATION "${QUILLMARK_SHARE}/mime/packages"
        RENAME quillmark.xml)
install(FILES data/io.github.quillmark.Quillmark.metainfo.xml
        DESTINATION "${QUILLMARK_SHARE}/metainfo")
install(FILES data/quillmark.thumbnailer DESTINATION "${QUILLMARK_SHARE}/thumbnailers")
install(FILES data/copyright DESTINATION "${QUILLMARK_SHARE}/doc/quillmark")
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/quillmark-${size}.png
          DESTINATION "${QUILLMARK_SHARE}/icons/hicolor/${size}x${size}/apps"
          RENAME quillmark.png)
endforeach()
install(FILES data/icons/quillmark.svg DESTINATION "${QUILLMARK_SHARE}/icons/hicolor/scalable/apps")

# cpack -G DEB in the build folder: quillmark_<version>_<arch>.deb. The library dependencies are
# found by dpkg-shlibdeps (package dpkg-dev); the mime, desktop and icon caches are refreshed by
# the triggers of the packages that own them.
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "Quillmark")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for ZX Spectrum screen pictures")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillmark draws and edits ZX Spectrum screen pictures exact to the byte: 6912-byte screens, GigaScreen and IFLI pictures. quillmark-cli converts and renders them from the command line.")
set(CPACK_PACKAGE_CONTACT "Quillmark maintainers <maintainers@quillmark.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, hicolor-icon-theme")
include(CPack)
