# The tests, the benchmarks and the soak run: built with BUILD_TESTING (on by default).
find_package(Qt6 REQUIRED COMPONENTS Test)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
enable_testing()
include(GoogleTest)

# Benchmarks.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
add_executable(quillmark-bench ${BENCH_SOURCES})
target_link_libraries(quillmark-bench PRIVATE quillmark_core benchmark::benchmark)
target_compile_options(quillmark-bench PRIVATE $<$<CONFIG:Release>:-O3>)

# The window's own timings (mouse move to repaint, start to first paint); run offscreen.
file(GLOB GUI_BENCH_SOURCES CONFIGURE_DEPENDS bench/gui/*.cpp)
add_executable(quillmark-gui-bench ${GUI_BENCH_SOURCES})
target_link_libraries(quillmark-gui-bench PRIVATE quillmark_app benchmark::benchmark)

# Tests.
file(GLOB CORE_TESTS CONFIGURE_DEPENDS tests/core/*.cpp)
add_executable(core_tests ${CORE_TESTS})
target_link_libraries(core_tests PRIVATE quillmark_core GTest::gtest GTest::gtest_main)
gtest_discover_tests(core_tests DISCOVERY_TIMEOUT 60)

file(GLOB CLI_TESTS CONFIGURE_DEPENDS tests/cli/*.cpp)
add_executable(cli_tests ${CLI_TESTS})
target_link_libraries(cli_tests PRIVATE quillmark_cli_lib GTest::gtest GTest::gtest_main)
gtest_discover_tests(cli_tests DISCOVERY_TIMEOUT 60)

file(GLOB APP_TESTS CONFIGURE_DEPENDS tests/app/*.cpp)
add_executable(app_tests ${APP_TESTS})
target_link_libraries(app_tests PRIVATE quillmark_app Qt6::Test GTest::gtest)
gtest_discover_tests(app_tests DISCOVERY_TIMEOUT 60)
# app_tests also run the editor itself, for what it does before its window opens, and look for
# the desktop entry made for it (the names on that one file, so that the others keep their
# compiled objects).
add_dependencies(app_tests quillmark desktop_files)
set_source_files_properties(tests/app/program_identity_test.cpp PROPERTIES COMPILE_DEFINITIONS
  "QUILLMARK_APP=\"$<TARGET_FILE:quillmark>\";QUILLMARK_DESKTOP_DIR=\"${QUILLMARK_DESKTOP_DIR}\"")

# Installs into a temporary prefix and checks the tree and the validators. Needs the default
# target built: the programs and the compressed pages (scripts/test.sh builds everything first).
add_test(NAME install_tree
         COMMAND bash "${CMAKE_SOURCE_DIR}/tests/install/check_install.sh" "${CMAKE_BINARY_DIR}")
set_tests_properties(install_tree PROPERTIES TIMEOUT 120)

include(cmake/colour_quality.cmake)
include(cmake/tests_picture_io.cmake)
include(cmake/soak.cmake)
