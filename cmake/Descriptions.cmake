# langswitch_add_description(TARGET DESCRIPTION FUNCTION HEADER [COMPILER TOOL]): compiles the
# window description DESCRIPTION (JSON) when it changes, with the program's compiler of
# descriptions TOOL (langswitch-compile unless named), and adds to TARGET a source that defines
# `std::span<const std::byte> FUNCTION()`, declared in HEADER, returning its image
# (forms/FormImage.h). A damaged description fails the build with "DESCRIPTION:line:column:
# reason", as loading it would fail.
function(langswitch_add_description target description function header)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "COMPILER" "")
  if(NOT arg_COMPILER)
    set(arg_COMPILER langswitch-compile)
  endif()
  get_filename_component(name ${description} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}Image.cpp)
  add_custom_command(
    OUTPUT ${output}
    # A sanitizers' build builds the compiler with them; what the process keeps to its end (the
    # registry of classes) is no finding here.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:${arg_COMPILER}> ${description} --cpp ${output} ${function} ${header}
    DEPENDS ${arg_COMPILER} ${description}
    COMMENT "Compiling the window description ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
