# Picture reading tested at its own layer, the files the core writes read back with Qt's
# readers (what other programs will see), and what every test program shares.

file(GLOB PICTURE_IO_TESTS CONFIGURE_DEPENDS tests/picture_io/*.cpp)
add_executable(picture_io_tests ${PICTURE_IO_TESTS})
# Its main makes the QCoreApplication through which Qt finds its image format plugins.
target_link_libraries(picture_io_tests PRIVATE quillmark_picture_io GTest::gtest)
gtest_discover_tests(picture_io_tests DISCOVERY_TIMEOUT 60)

# One temporary folder, one BMP reader and one BMP and GIF builder for all test programs.
foreach(tests core_tests cli_tests app_tests picture_io_tests)
  target_include_directories(${tests} PRIVATE tests/common)
endforeach()

# cli_tests also run the command-line program itself, as a user would.
add_dependencies(cli_tests quillmark-cli)
target_compile_definitions(cli_tests PRIVATE QUILLMARK_CLI="$<TARGET_FILE:quillmark-cli>")

# Tests write PNGs too large to hold, and interlaced ones, through libpng.
foreach(tests cli_tests app_tests picture_io_tests)
  target_link_libraries(${tests} PRIVATE PNG::PNG)
endforeach()
