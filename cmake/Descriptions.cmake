# langswitch_add_description(TARGET DESCRIPTION FUNCTION HEADER): compiles the window description
# DESCRIPTION (JSON) when it changes, with langswitch-compile, and adds to TARGET a source that
# defines `std::span<const std::byte> FUNCTION()`, declared in HEADER, returning its image
# (forms/FormImage.h). A damaged description fails the build with "DESCRIPTION:line:column:
# reason", as loading it would fail.
function(langswitch_add_description target description function header)
  get_filename_component(name ${description} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}Image.cpp)
  add_custom_command(
    OUTPUT ${output}
    # A sanitizers' build builds the compiler with them; what the process keeps to its end (the
    # registry of classes) is no finding here.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:langswitch-compile> ${description} --cpp ${output} ${function} ${header}
    DEPENDS langswitch-compile ${description}
    COMMENT "Compiling the window description ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
