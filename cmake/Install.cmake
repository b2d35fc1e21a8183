# Installation and the Debian package.
#   cmake --install build/default --prefix ~/.local       the program, its menu entry and icons
#   cpack --config build/default/CPackConfig.cmake -B build/package      quorvel_<version>_<arch>.deb
include(GNUInstallDirs)

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    # The desktop entry's file name is the id the program announces (setDesktopFileName), so
    # that desktops match the running window to its menu entry and icon.
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.example.Quorvel.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.example.Quorvel.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN ITEMS 16 32 48 64 128 256)
        install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/${size}x${size}/apps/quorvel.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    # Debian's place for the licence, kept the same for a source install.
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel)
endif()

if(WIN32)
    # Runs windeployqt at install time: Qt's DLLs, the platform plugin and a qt.conf next to
    # quorvel.exe.
    qt_generate_deploy_app_script(TARGET quorvel FILENAME_VARIABLE quorvel_deploy_script)
    install(SCRIPT ${quorvel_deploy_script})
endif()

# The Debian package. Its dependencies are read off the binary by dpkg-shlibdeps; the fonts
# the program opens at run time by path are not linked, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Equipe Quorvel")
set(CPACK_PACKAGE_CONTACT "Equipe Quorvel <quorvel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "secondary-school mathematics in Brazilian Portuguese")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel is a small learning aid for secondary-school mathematics, in Brazilian
Portuguese: the determinant of 3 × 3 and 2 × 2 matrices, the discriminant of a
quadratic equation, the squared distance and midpoint of two points, and
reference cards on plane figures, graphs and quadrants.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipe Quorvel <quorvel@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quorvel.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-croscore, fonts-dejavu-core, fonts-jura")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
