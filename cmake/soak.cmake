# A long random run of the main window, offscreen, watching its resident memory; not a test.
add_executable(quillmark-soak bench/soak/soak_main.cpp bench/soak/soak_prompts.h)
target_link_libraries(quillmark-soak PRIVATE quillmark_app)
