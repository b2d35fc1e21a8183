# The pictures and icons compiled into the program, listed once:
#   quorvel_add_resources(TARGET)
# adds them to TARGET under :/pictures and :/icons. For a static library Qt links them as
# object files, so they reach every executable that links it without an init call.
# NAME@2x (and @1.5x) are the same pictures drawn for high-density screens.
function(quorvel_add_resources target)
    set(assets ${PROJECT_SOURCE_DIR}/assets)
    set(pictures cover area_formulas graphs_quadrants discriminant_formulas geometry_formulas)
    list(TRANSFORM pictures APPEND .jpg OUTPUT_VARIABLE pictures_1x)
    list(TRANSFORM pictures APPEND @2x.jpg OUTPUT_VARIABLE pictures_2x)
    list(TRANSFORM pictures_1x PREPEND ${assets}/)
    list(TRANSFORM pictures_2x PREPEND ${assets}/)
    qt_add_resources(${target} pictures PREFIX /pictures BASE ${assets} FILES
        ${pictures_1x} ${pictures_2x})
    # Stored uncompressed, so that the icons are read where they lie, without a decompressor.
    qt_add_resources(${target} icons PREFIX /icons BASE ${assets} OPTIONS --no-compress FILES
        ${assets}/quorvel.ico ${assets}/exit.ico ${assets}/exit@1.5x.png ${assets}/exit@2x.png)
    # The program's own icon at 1.5x and 2x: the 48 and 64 pixel icons the desktop gets.
    set_source_files_properties(${assets}/icons/hicolor/48x48/apps/quorvel.png
        PROPERTIES QT_RESOURCE_ALIAS quorvel@1.5x.png)
    set_source_files_properties(${assets}/icons/hicolor/64x64/apps/quorvel.png
        PROPERTIES QT_RESOURCE_ALIAS quorvel@2x.png)
    qt_add_resources(${target} program_icon PREFIX /icons BASE ${assets}/icons FILES
        ${assets}/icons/hicolor/48x48/apps/quorvel.png
        ${assets}/icons/hicolor/64x64/apps/quorvel.png)
endfunction()
