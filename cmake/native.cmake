# Native Linux build: the command-line tool, the test binary and the benchmarks.
include(GoogleTest)

add_executable(orvandel ${ORV_SRC}/cli/main.cpp)
target_link_libraries(orvandel PRIVATE orvandel_cli_lib)
orv_warnings(orvandel)
# Linked statically: loading and relocating the shared C++ runtime took a third of the start of
# a short command. The sanitizers need their shared runtimes; Debian's packages link dynamically.
if(NOT ORV_SANITIZE AND NOT ORV_SANITIZE_THREAD AND ORV_STATIC_TOOL)
  target_link_options(orvandel PRIVATE -static)
endif()

add_executable(orvandel_tests ${ORV_TEST_SOURCES} ${ORV_LAUNCHER_PORTABLE})
target_link_libraries(orvandel_tests PRIVATE orvandel_cli_lib orvandel_reference GTest::gtest_main)
orv_warnings(orvandel_tests)
# One ctest entry per test case, listed when ctest runs, so `ctest -j` spreads them over the cores.
# The command line takes its language from the locale: the tests' expected texts are English.
gtest_discover_tests(orvandel_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "LC_ALL=C")

# The plain C++ forms of the column kernels (those of every processor but x86-64, and of any
# without the 52-bit vector multiply-add) built and run too: their two files compiled with
# ORV_PORTABLE_COLUMNS, linked ahead of the core, whose own forms of them are then never pulled
# in, with the tests that check the kernels against the literal oracles.
file(GLOB _portable_kernel_tests CONFIGURE_DEPENDS ${ORV_SRC}/numbers/functions/*_test.cpp)
list(APPEND _portable_kernel_tests ${ORV_SRC}/numbers/decimal/add_test.cpp
  ${ORV_SRC}/numbers/decimal/decimal_test.cpp ${ORV_SRC}/numbers/decimal/multiply_test.cpp
  ${ORV_SRC}/numbers/decimal/short_product_test.cpp
  ${ORV_SRC}/numbers/decimal/word_division_test.cpp)
add_executable(orvandel_portable_kernel_tests ${ORV_SRC}/numbers/decimal/short_product.cpp
  ${ORV_SRC}/numbers/decimal/vector_columns.cpp ${_portable_kernel_tests})
target_compile_definitions(orvandel_portable_kernel_tests PRIVATE ORV_PORTABLE_COLUMNS)
target_link_libraries(orvandel_portable_kernel_tests PRIVATE orvandel_reference GTest::gtest_main)
orv_warnings(orvandel_portable_kernel_tests)
gtest_discover_tests(orvandel_portable_kernel_tests TEST_PREFIX portable_kernels.
  DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

if(ORV_BENCH AND ORV_BENCH_SOURCES)
  find_package(benchmark REQUIRED)
  add_executable(orvandel_bench ${ORV_BENCH_SOURCES})
  target_link_libraries(orvandel_bench PRIVATE orvandel_cli_lib orvandel_reference
    benchmark::benchmark_main)
  orv_warnings(orvandel_bench)
endif()

# The manual page and the bash completion, written by the tool from its own declarations.
set(ORV_MANUAL ${CMAKE_BINARY_DIR}/share/man/man1/orvandel.1)
set(ORV_COMPLETION ${CMAKE_BINARY_DIR}/share/bash-completion/completions/orvandel)
add_custom_command(OUTPUT ${ORV_MANUAL} ${ORV_COMPLETION}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man1
    ${CMAKE_BINARY_DIR}/share/bash-completion/completions
  COMMAND sh -c "LC_ALL=C '$<TARGET_FILE:orvandel>' --manual-page > '${ORV_MANUAL}'"
  COMMAND sh -c "LC_ALL=C '$<TARGET_FILE:orvandel>' --bash-completion > '${ORV_COMPLETION}'"
  DEPENDS orvandel VERBATIM)
add_custom_target(orvandel_docs ALL DEPENDS ${ORV_MANUAL} ${ORV_COMPLETION})

# The built tool itself, as a user calls it.
add_test(NAME cli.version COMMAND orvandel --version)
set_tests_properties(cli.version PROPERTIES PASS_REGULAR_EXPRESSION
  "^Orvandel ${PROJECT_VERSION_MAJOR}\\.${PROJECT_VERSION_MINOR}\n$")
add_test(NAME cli.unknown_option COMMAND orvandel --frobnicate)
set_tests_properties(cli.unknown_option PROPERTIES WILL_FAIL ON)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Every command through one table (help, unknown options, shared options, JSON), and the manual
# page and completion written from the same declarations.
add_test(NAME cli.commands
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_cli.py $<TARGET_FILE:orvandel>
          ${ORV_MANUAL} ${ORV_COMPLETION})
# The interactive calculator through a pseudo-terminal.
add_test(NAME cli.interactive
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_interactive.py
          $<TARGET_FILE:orvandel>)
set_tests_properties(cli.interactive PROPERTIES TIMEOUT 120)
# The plotted SVG against the curves it shows.
add_test(NAME cli.plot_svg
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_plot_svg.py $<TARGET_FILE:orvandel>)

# The help pages: valid HTML, links that resolve, all function names described, and every
# example showing what the tool prints.
add_test(NAME help.pages
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_help.py $<TARGET_FILE:orvandel>
          ${CMAKE_SOURCE_DIR}/HtmlBrowserHelpFiles ${ORV_SRC}/formula/tokenizer.cpp)
set_tests_properties(help.pages PROPERTIES ENVIRONMENT "LC_ALL=C")
# Which folders may include which; the second entry shows that each rule catches a wrong include.
add_test(NAME layering
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_layers.py
  ${CMAKE_SOURCE_DIR}/src)
add_test(NAME layering.self_test
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_layers.py --self-test)
