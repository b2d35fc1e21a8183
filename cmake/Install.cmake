# Installation, for a user and for the Debian package (debian/ builds through it):
#   cmake --install build/default --prefix ~/.local      or      sudo cmake --install build/default
# Every installed file is listed in build/default/install_manifest.txt, the user's record for
# removing it again (see the README).
include(GNUInstallDirs)

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Qt comes from the system's library path: the installed program carries no RUNPATH
# (qt_standard_project_setup() would give it $ORIGIN:$ORIGIN/../lib).
set_target_properties(quorvel PROPERTIES INSTALL_RPATH "")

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
    # The manual page carries the project's version.
    configure_file(${PROJECT_SOURCE_DIR}/packaging/quorvel.1.in ${PROJECT_BINARY_DIR}/quorvel.1
                   @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/quorvel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    # Debian's place for the licence, kept the same for a source install.
    install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel)
endif()

if(WIN32)
    # Runs windeployqt at install time: Qt's DLLs, the platform plugin and a qt.conf next to
    # quorvel.exe.
    qt_generate_deploy_app_script(TARGET quorvel FILENAME_VARIABLE quorvel_deploy_script)
    install(SCRIPT ${quorvel_deploy_script})
endif()
