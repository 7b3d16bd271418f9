# langswitch_layer(TARGET FOLDER [DEPS layer targets...]): makes TARGET the library of the layer
# platform/FOLDER, built of every .cpp in the folder (a new file is found when the build next
# runs; nothing lists it). Its headers are included as "FOLDER/Name.h", from a folder of the build that
# holds the layer alone (a link to platform/FOLDER), so that a unit compiles against its own
# layer and the layers that TARGET links, and an include of any other layer fails the compile.
# The layers it uses are linked PUBLIC: a layer's headers may name the ones below it.
function(langswitch_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "DEPS")
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/platform/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/${folder}/*.cpp)
  target_sources(${target} PRIVATE ${sources})
  if(layer_DEPS)
    target_link_libraries(${target} PUBLIC ${layer_DEPS})
  endif()
endfunction()
