# quorvel_public_headers(TARGET FOLDER...): TARGET's users include each FOLDER's headers (a
# folder relative to the calling CMakeLists.txt) by the folder's name, "numbers/numbers.h", and
# see no folder beside it: their include directory is a folder of the build tree that holds a
# link to each FOLDER alone.
#   quorvel_public_headers(quorvel_controls controls)  ->  "controls/TImage.h", not "runtime/..."
function(quorvel_public_headers target)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS ARGN)
        get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(name ${folder} NAME)
        file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
