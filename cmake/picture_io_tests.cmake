# Picture reading with Qt's readers, and the files the core writes read back with them: what
# other programs will see.
file(GLOB PICTURE_IO_TESTS CONFIGURE_DEPENDS tests/picture_io/*.cpp)
add_executable(picture_io_tests ${PICTURE_IO_TESTS})
target_link_libraries(picture_io_tests PRIVATE quillmark_picture_io GTest::gtest)
gtest_discover_tests(picture_io_tests DISCOVERY_TIMEOUT 60)
