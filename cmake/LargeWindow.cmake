# The generated window of N labels and E entries (bench/large/LargeWindow.h), which the
# benchmarks measure and the tests compare as JSON and as a compiled image. Its description and
# the form loaded from one need the build's compiler; the window loaded from its image does not,
# and a program that loads only that links none of the compiler.
if(NOT TARGET langswitch_large_window)
  add_library(langswitch_large_window STATIC ${PROJECT_SOURCE_DIR}/bench/large/LargeWindow.cpp
                                             ${PROJECT_SOURCE_DIR}/bench/large/LargeDescription.cpp)
  target_include_directories(langswitch_large_window PUBLIC ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(langswitch_large_window PUBLIC langswitch_forms langswitch_compiler)
  # The compiler for the window's class of each count of labels.
  add_executable(langswitch-large-compile ${PROJECT_SOURCE_DIR}/bench/large/LargeCompile.cpp)
  target_link_libraries(langswitch-large-compile PRIVATE langswitch_large_window)
endif()
