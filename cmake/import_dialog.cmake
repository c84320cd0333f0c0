# The Import dialog converts off the window's thread.
find_package(Qt6 REQUIRED COMPONENTS Concurrent)
target_link_libraries(quillmark_app PUBLIC Qt6::Concurrent)
