# The colour import's measure: quillmark-quality FOLDER prints how close each import method's
# result looks to each picture (bench/quality/pictures holds a set).
file(GLOB QUALITY_SOURCES CONFIGURE_DEPENDS bench/quality/*.cpp)
add_executable(quillmark-quality ${QUALITY_SOURCES})
target_link_libraries(quillmark-quality PRIVATE quillmark_core quillmark_picture_io Qt6::Gui)
target_compile_options(quillmark-quality PRIVATE $<$<CONFIG:Release>:-O3>)
# The cell search runs the same arithmetic on every pixel of a cell; with no floating-point traps
# to keep (the program never enables them) the compiler may choose between worked-out values
# instead of branching, and so run several pixels at once. The results are the same.
set_source_files_properties(src/core/convert/cell_fitting.cpp PROPERTIES COMPILE_OPTIONS
                            -fno-trapping-math)
