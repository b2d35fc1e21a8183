# Installation, for a user and for the Debian package (debian/ builds through it):
#   cmake --install build/default --prefix ~/.local      or      sudo cmake --install build/default
# Every installed file is listed in build/default/install_manifest.txt, the user's record for
# removing it again (see the README).
include(GNUInstallDirs)

if(NOT WIN32)
    install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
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
    # Everything quorvel.exe loads, in its own folder (the zip and the installer hold this
    # folder as it is): Qt's DLLs and the plugins it uses (platform, style, .ico reader),
    # MinGW's C++ runtime, Qt's Portuguese texts, the faces, and the licences of all of it.
    # packaging/windows/check-imports.sh walks the DLL imports to prove nothing is missing.
    set(CMAKE_INSTALL_BINDIR .)
    install(TARGETS quorvel RUNTIME DESTINATION .)
    install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
            DESTINATION .)
    install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
    install(FILES $<TARGET_FILE:Qt6::QICOPlugin> DESTINATION imageformats)
    set(quorvel_runtime_dlls)
    foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "MinGW's ${dll} was not found (${path})")
        endif()
        file(REAL_PATH "${path}" path)
        list(APPEND quorvel_runtime_dlls ${path})
    endforeach()
    install(FILES ${quorvel_runtime_dlls} DESTINATION .)
    # Qt looks for its translations where qt.conf says; plugins are found beside the program.
    install(FILES /usr/share/qt6/translations/qtbase_pt_BR.qm DESTINATION translations)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf DESTINATION .)
    install(FILES ${QUORVEL_FACE_FILES} DESTINATION fonts)

    # Licences: the program's own, and the Debian copyright file of every package whose work
    # is shipped (the faces, Qt, libjpeg-turbo linked in, MinGW's runtime).
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    set(quorvel_shipped ${QUORVEL_FACE_FILES} ${quorvel_runtime_dlls}
        /usr/share/doc/libqt6core6/copyright /usr/share/doc/libjpeg62-turbo-dev/copyright)
    set(quorvel_packages)
    foreach(file IN LISTS quorvel_shipped)
        execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner
                        RESULT_VARIABLE failed ERROR_QUIET)
        if(failed)
            message(FATAL_ERROR "No Debian package holds ${file}")
        endif()
        string(REGEX REPLACE ":.*" "" owner "${owner}")
        list(APPEND quorvel_packages ${owner})
    endforeach()
    list(REMOVE_DUPLICATES quorvel_packages)
    list(SORT quorvel_packages)
    foreach(package IN LISTS quorvel_packages)
        install(FILES /usr/share/doc/${package}/copyright DESTINATION licenses
                RENAME ${package}.txt)
    endforeach()
endif()
