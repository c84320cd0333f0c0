# The cell search runs the same arithmetic on every pixel of a cell; with no floating-point traps
# to keep (the program never enables them) the compiler may choose between worked-out values
# instead of branching, and so run several pixels at once. The results are the same.
set_source_files_properties(src/core/convert/cell_fitting.cpp PROPERTIES COMPILE_OPTIONS
                            -fno-trapping-math)
