# The Windows build (preset `windows`, cross-built with MinGW-w64): every program and test in
# one folder, bin/, with the faces beside them in bin/fonts as the installed program has them;
# the version resource; output that does not depend on where the clone is or when it was built.
# What is installed beside quorvel.exe (and so zipped and packed by the installer) is in
# cmake/Install.cmake.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# No build path in the objects and no link time in the executables' headers.
if(MINGW)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
    add_link_options(-Wl,--no-insert-timestamp)
endif()

# The faces' files, read from their one table (kFaceFiles in src/app/controls/Fonts.h); the
# Debian package of each gives its copyright file (cmake/Install.cmake).
file(STRINGS ${PROJECT_SOURCE_DIR}/src/app/controls/Fonts.h quorvel_face_lines
     REGEX "\"/usr/share/fonts/[^\"]+\"")
set(QUORVEL_FACE_FILES)
foreach(line IN LISTS quorvel_face_lines)
    string(REGEX MATCH "/usr/share/fonts/[^\"]+" face "${line}")
    if(NOT EXISTS ${face})
        message(FATAL_ERROR "The face file ${face} is not installed (its Debian package is)")
    endif()
    list(APPEND QUORVEL_FACE_FILES ${face})
endforeach()
file(COPY ${QUORVEL_FACE_FILES} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts)

# The version resource's numbers and texts (packaging/windows/quorvel.rc.in).
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quorvel.rc.in
               ${PROJECT_BINARY_DIR}/quorvel.rc @ONLY)
