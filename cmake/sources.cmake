# Sources are found by name, so a new file needs no edit here:
#   *_test.cpp      portable GoogleTest tests (native, and again under Wine)
#   *_guitest.cpp   Windows tests that drive real windows (under Wine only)
#   *_page.cpp, *_win.cpp and everything in src/ui: Windows layer
#   src/launcher: the launcher, apart from the program; its portable decisions are tested natively
#   reference.cpp, *_literal.cpp: the literal routines kept as test oracles, in a library that
#                   only tests and benchmarks link
#   src/cli/main.cpp: the command-line tool's entry
set(ORV_SRC ${CMAKE_SOURCE_DIR}/src)

file(GLOB_RECURSE _portable CONFIGURE_DEPENDS
  ${ORV_SRC}/numbers/*.cpp ${ORV_SRC}/formula/*.cpp ${ORV_SRC}/tools/*.cpp ${ORV_SRC}/app/*.cpp)
list(FILTER _portable EXCLUDE REGEX "(_test|_guitest|_page|_win)\\.cpp$")
set(ORV_REFERENCE_SOURCES ${_portable})
list(FILTER ORV_REFERENCE_SOURCES INCLUDE REGEX "/(reference|[a-z_]+_literal)\\.cpp$")
list(FILTER _portable EXCLUDE REGEX "/(reference|[a-z_]+_literal)\\.cpp$")
set(ORV_CORE_SOURCES ${_portable})

file(GLOB_RECURSE _cli CONFIGURE_DEPENDS ${ORV_SRC}/cli/*.cpp)
list(FILTER _cli EXCLUDE REGEX "(_test|_guitest)\\.cpp$|/main\\.cpp$")
set(ORV_CLI_SOURCES ${_cli})

file(GLOB_RECURSE ORV_TEST_SOURCES CONFIGURE_DEPENDS ${ORV_SRC}/*_test.cpp)
list(FILTER ORV_TEST_SOURCES EXCLUDE REGEX "/src/ui/")

file(GLOB_RECURSE _win CONFIGURE_DEPENDS
  ${ORV_SRC}/ui/*.cpp ${ORV_SRC}/tools/*_page.cpp ${ORV_SRC}/app/*_win.cpp)
list(FILTER _win EXCLUDE REGEX "(_test|_guitest)\\.cpp$|/winmain_win\\.cpp$|/src/ui/demo/")
set(ORV_WIN_SOURCES ${_win})

file(GLOB_RECURSE ORV_GUITEST_SOURCES CONFIGURE_DEPENDS ${ORV_SRC}/*_guitest.cpp)

file(GLOB_RECURSE ORV_LAUNCHER_SOURCES CONFIGURE_DEPENDS ${ORV_SRC}/launcher/*.cpp)
list(FILTER ORV_LAUNCHER_SOURCES EXCLUDE REGEX "(_test|_guitest)\\.cpp$|/test_probe/")
set(ORV_LAUNCHER_PORTABLE ${ORV_LAUNCHER_SOURCES})
list(FILTER ORV_LAUNCHER_PORTABLE EXCLUDE REGEX "_win\\.cpp$")

file(GLOB ORV_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
