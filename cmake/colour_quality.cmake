# The colour import's measure: quillmark-quality FOLDER prints how close each import method's
# result looks to each picture (bench/quality/pictures holds a set).
file(GLOB QUALITY_SOURCES CONFIGURE_DEPENDS bench/quality/*.cpp)
add_executable(quillmark-quality ${QUALITY_SOURCES})
target_link_libraries(quillmark-quality PRIVATE quillmark_core quillmark_picture_io Qt6::Gui)
target_compile_options(quillmark-quality PRIVATE $<$<CONFIG:Release>:-O3>)
