# Windows build: the GUI program, the launcher, the console tool and the tests run under Wine.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

add_library(orvandel_win STATIC ${ORV_WIN_SOURCES})
target_link_libraries(orvandel_win PUBLIC orvandel_core user32 gdi32 comctl32 comdlg32 shell32 shlwapi gdiplus ole32)
orv_warnings(orvandel_win)

enable_language(RC)
# Common controls version 6 for every program with windows (the manifest resource).
set(ORV_MANIFEST_RC ${CMAKE_SOURCE_DIR}/res/manifest.rc)

# The program itself carries its icons, version block and own manifest (res/orvandel.rc); the
# manifest's version comes from the project's, found by the resource compiler in generated/.
configure_file(${CMAKE_SOURCE_DIR}/res/program.manifest.in ${CMAKE_BINARY_DIR}/generated/program.manifest
  @ONLY)
add_executable(orvandel_gui WIN32 ${ORV_SRC}/app/winmain_win.cpp ${CMAKE_SOURCE_DIR}/res/orvandel.rc)
set_target_properties(orvandel_gui PROPERTIES OUTPUT_NAME Orvandel)
target_link_options(orvandel_gui PRIVATE -municode)
target_link_libraries(orvandel_gui PRIVATE orvandel_win)
orv_warnings(orvandel_gui)

# The help pages beside the program (and beside the GUI tests, which open them), copied at
# every build so that an edited page is never stale.
add_custom_target(help_files ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/HtmlBrowserHelpFiles
          ${CMAKE_BINARY_DIR}/bin/HtmlBrowserHelpFiles)
add_dependencies(orvandel_gui help_files)

# A window with every kind of control, for looking at the window library during development.
add_executable(ui_demo WIN32 ${ORV_SRC}/ui/demo/demo_main.cpp ${ORV_MANIFEST_RC})
set_target_properties(ui_demo PROPERTIES OUTPUT_NAME UiDemo)
target_link_options(ui_demo PRIVATE -municode)
target_link_libraries(ui_demo PRIVATE orvandel_win)
orv_warnings(ui_demo)

# The launcher links nothing of the program: only its own sources and the system.
add_executable(ferrylet WIN32 ${ORV_LAUNCHER_SOURCES})
set_target_properties(ferrylet PROPERTIES OUTPUT_NAME Ferrylet)
target_include_directories(ferrylet PRIVATE ${ORV_SRC})
target_link_options(ferrylet PRIVATE -municode)
orv_warnings(ferrylet)

# A stand-in for the program that the launcher's tests start: it records where it runs from.
add_executable(launcher_probe WIN32 ${ORV_SRC}/launcher/test_probe/probe_main.cpp)
set_target_properties(launcher_probe PROPERTIES OUTPUT_NAME LauncherProbe)
target_link_options(launcher_probe PRIVATE -municode)
orv_warnings(launcher_probe)

# The console tool is also called orvandel.exe; Windows names ignore case, so it gets a folder of
# its own rather than sitting beside Orvandel.exe.
add_executable(orvandel_console ${ORV_SRC}/cli/main.cpp)
set_target_properties(orvandel_console PROPERTIES OUTPUT_NAME orvandel
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/cli)
target_link_options(orvandel_console PRIVATE -municode)
target_link_libraries(orvandel_console PRIVATE orvandel_cli_lib)
orv_warnings(orvandel_console)

# Windows aligns a thread's stack to 16 bytes, and g++ does not realign it for spilling the vector
# kernel's 64-byte registers: the assembler turns its aligned vector moves into unaligned ones.
set_source_files_properties(${ORV_SRC}/numbers/decimal/vector_columns.cpp
  PROPERTIES COMPILE_OPTIONS -Wa,-muse-unaligned-vector-move)

set(ORV_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-test CACHE PATH "Wine prefix used by the tests")
# LC_ALL=C: the console tool takes its language from the locale; the expected texts are English.
set(_wine_env WINEPREFIX=${ORV_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= LC_ALL=C)

# The portable tests again, compiled by mingw-w64: catches what differs on Windows (long is 32 bits).
add_executable(orvandel_tests ${ORV_TEST_SOURCES} ${ORV_LAUNCHER_PORTABLE})
target_link_libraries(orvandel_tests PRIVATE orvandel_cli_lib orvandel_reference GTest::gtest_main)
orv_warnings(orvandel_tests)
add_test(NAME windows.portable COMMAND orvandel_tests)

if(ORV_GUITEST_SOURCES)
  add_executable(orvandel_guitests ${ORV_GUITEST_SOURCES} ${ORV_MANIFEST_RC})
  target_link_libraries(orvandel_guitests PRIVATE orvandel_win GTest::gtest_main)
  add_dependencies(orvandel_guitests ferrylet launcher_probe)
  orv_warnings(orvandel_guitests)
  add_dependencies(orvandel_guitests help_files)
  # The random-input round runs beside the other window tests; its long run is `make monkey`.
  add_test(NAME windows.gui COMMAND orvandel_guitests --gtest_filter=-Monkey*:German/WindowLayout.*)
  add_test(NAME windows.monkey COMMAND orvandel_guitests --gtest_filter=Monkey.*)
  # Alone: it activates windows at random, which would take the focus from the other tests.
  set_tests_properties(windows.monkey PROPERTIES RUN_SERIAL TRUE)
  # The German layout run needs a process of its own: the calculator is made once per process.
  # Alone as well: it reads its windows' pixels from the screen.
  add_test(NAME windows.gui_layout_german COMMAND orvandel_guitests --gtest_filter=German/WindowLayout.*)
  set_tests_properties(windows.gui_layout_german PROPERTIES RUN_SERIAL TRUE)
  # The layouts again at 144 and 192 dpi, each in a copy of the prefix set to that dpi.
  set(_layout_dpis 144 192)
  foreach(_dpi ${_layout_dpis})
    foreach(_language English German)
      set(_name windows.gui_layout_${_dpi}_${_language})
      add_test(NAME ${_name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-dpi ${_dpi}
        $<TARGET_FILE:orvandel_guitests>
        --gtest_filter=${_language}/WindowLayout.*)
      set_tests_properties(${_name} PROPERTIES RUN_SERIAL TRUE)
      list(APPEND _layout_dpi_tests ${_name})
    endforeach()
  endforeach()
endif()

add_test(NAME windows.console_version COMMAND orvandel_console --version)
set_tests_properties(windows.console_version PROPERTIES PASS_REGULAR_EXPRESSION
  "^Orvandel ${PROJECT_VERSION_MAJOR}\\.${PROJECT_VERSION_MINOR}\r?\n$")

get_property(_tests DIRECTORY PROPERTY TESTS)
set_tests_properties(${_tests} PROPERTIES ENVIRONMENT "${_wine_env}" TIMEOUT 900)
foreach(_name ${_layout_dpi_tests})
  string(REGEX MATCH "[0-9]+" _dpi ${_name})
  set_tests_properties(${_name} PROPERTIES ENVIRONMENT "${_wine_env};ORV_LAYOUT_DPI=${_dpi}")
endforeach()
