# What every test program shares.

# One temporary folder, one BMP reader and one BMP and GIF builder for all test programs.
foreach(tests core_tests cli_tests app_tests)
  target_include_directories(${tests} PRIVATE tests/common)
endforeach()
