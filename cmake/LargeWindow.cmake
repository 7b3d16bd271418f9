# The generated window of N labels and E entries (bench/large/LargeWindow.h), which the
# benchmarks measure and the tests compare as JSON and as a compiled image.
if(NOT TARGET langswitch_large_window)
  add_library(langswitch_large_window STATIC ${PROJECT_SOURCE_DIR}/bench/large/LargeWindow.cpp)
  target_include_directories(langswitch_large_window PUBLIC ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(langswitch_large_window PUBLIC langswitch_forms)
endif()
