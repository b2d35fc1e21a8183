# The browser build (preset `web`, Qt for WebAssembly with Debian's emscripten; see
# packaging/web/build.sh, which stages the page's folder build/web/ from build/web-wasm/).
# Qt's Portuguese texts are compiled in, with a qt.conf that points Qt's translations path at
# them; the page writes the faces into the program's file system, so the page's loader needs
# emscripten's FS object.
set_source_files_properties(/usr/share/qt6/translations/qtbase_pt_BR.qm
    PROPERTIES QT_RESOURCE_ALIAS translations/qtbase_pt_BR.qm)
set_source_files_properties(${PROJECT_SOURCE_DIR}/packaging/web/qt.conf
    PROPERTIES QT_RESOURCE_ALIAS qt/etc/qt.conf)
qt_add_resources(quorvel web_toolkit PREFIX / FILES
    /usr/share/qt6/translations/qtbase_pt_BR.qm ${PROJECT_SOURCE_DIR}/packaging/web/qt.conf)

# Qt names the runtime methods before these, so this list wins: its two, FS and the run
# dependencies (the page writes the faces). Qt's DISABLE_EXCEPTION_CATCHING=1 comes after
# them, but -fexceptions (the preset's flags, which reach the link too) keeps the program's own
# errors caught where it catches them (Qt's code has none to catch). -Os: binaryen's optimiser
# for size.
target_link_options(quorvel PRIVATE
    "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16,FS,addRunDependency,removeRunDependency"
    -Os "SHELL:-s ASSERTIONS=0")
# The tests' window probe (quorvel.quorvelProbe() in the page) registers itself: linked into the program,
# not left in a library where nothing would pull it in.
target_sources(quorvel PRIVATE ${PROJECT_SOURCE_DIR}/src/app/platform/WebProbe.cpp)
