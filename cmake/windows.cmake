# Windows build: the GUI program, the launcher, the console tool and the tests run under Wine.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

add_library(orvandel_win STATIC ${ORV_WIN_SOURCES})
target_link_libraries(orvandel_win PUBLIC orvandel_core user32 gdi32 comctl32 comdlg32 shell32 shlwapi)
orv_warnings(orvandel_win)

enable_language(RC)
# Common controls version 6 for every program with windows (the manifest resource).
set(ORV_MANIFEST_RC ${CMAKE_SOURCE_DIR}/res/manifest.rc)

# The program itself carries its icons, version block and own manifest (res/orvandel.rc).
add_executable(orvandel_gui WIN32 ${ORV_SRC}/app/winmain_win.cpp ${CMAKE_SOURCE_DIR}/res/orvandel.rc)
set_target_properties(orvandel_gui PROPERTIES OUTPUT_NAME Orvandel)
target_link_options(orvandel_gui PRIVATE -municode)
target_link_libraries(orvandel_gui PRIVATE orvandel_win)
orv_warnings(orvandel_gui)

# A window with every kind of control, for looking at the window library during development.
add_executable(ui_demo WIN32 ${ORV_SRC}/ui/demo/demo_main.cpp ${ORV_MANIFEST_RC})
set_target_properties(ui_demo PROPERTIES OUTPUT_NAME UiDemo)
target_link_options(ui_demo PRIVATE -municode)
target_link_libraries(ui_demo PRIVATE orvandel_win)
orv_warnings(ui_demo)

add_executable(ferrylet WIN32 ${ORV_LAUNCHER_SOURCES})
set_target_properties(ferrylet PROPERTIES OUTPUT_NAME Ferrylet)
target_link_options(ferrylet PRIVATE -municode)
orv_warnings(ferrylet)

# The console tool is also called orvandel.exe; Windows names ignore case, so it gets a folder of
# its own rather than sitting beside Orvandel.exe.
add_executable(orvandel_console ${ORV_SRC}/cli/main.cpp)
set_target_properties(orvandel_console PROPERTIES OUTPUT_NAME orvandel
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/cli)
target_link_options(orvandel_console PRIVATE -municode)
target_link_libraries(orvandel_console PRIVATE orvandel_cli_lib)
orv_warnings(orvandel_console)

set(ORV_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-test CACHE PATH "Wine prefix used by the tests")
set(_wine_env WINEPREFIX=${ORV_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)

# The portable tests again, compiled by mingw-w64: catches what differs on Windows (long is 32 bits).
add_executable(orvandel_tests ${ORV_TEST_SOURCES})
target_link_libraries(orvandel_tests PRIVATE orvandel_cli_lib GTest::gtest_main)
orv_warnings(orvandel_tests)
add_test(NAME windows.portable COMMAND orvandel_tests)

if(ORV_GUITEST_SOURCES)
  add_executable(orvandel_guitests ${ORV_GUITEST_SOURCES} ${ORV_MANIFEST_RC})
  target_link_libraries(orvandel_guitests PRIVATE orvandel_win GTest::gtest_main)
  orv_warnings(orvandel_guitests)
  add_test(NAME windows.gui COMMAND orvandel_guitests)
endif()

add_test(NAME windows.console_version COMMAND orvandel_console --version)
set_tests_properties(windows.console_version PROPERTIES PASS_REGULAR_EXPRESSION "^Orvandel 3\\.9\r?\n$")

get_property(_tests DIRECTORY PROPERTY TESTS)
set_tests_properties(${_tests} PROPERTIES ENVIRONMENT "${_wine_env}" TIMEOUT 900)
