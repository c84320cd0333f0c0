# The colour import's measure: quillmark-quality FOLDER prints how close each import method's
# result looks to each picture (bench/quality/pictures holds a set).
file(GLOB QUALITY_SOURCES CONFIGURE_DEPENDS bench/quality/*.cpp)
add_executable(quillmark-quality ${QUALITY_SOURCES})
target_link_libraries(quillmark-quality PRIVATE quillmark_core quillmark_picture_io Qt6::Gui)
target_compile_options(quillmark-quality PRIVATE $<$<CONFIG:Release>:-O3>)

# Tests of the picture reading with Qt's readers.
file(GLOB PICTURE_IO_TESTS CONFIGURE_DEPENDS tests/picture_io/*.cpp)
if(PICTURE_IO_TESTS)
  add_executable(picture_io_tests ${PICTURE_IO_TESTS})
  target_link_libraries(picture_io_tests PRIVATE quillmark_picture_io GTest::gtest
                                                 GTest::gtest_main)
  gtest_discover_tests(picture_io_tests DISCOVERY_TIMEOUT 60)
endif()
