# langswitch_set_warnings(DIR): gives every compiled target declared in DIR and below the
# project's warnings (and -Werror with LANGSWITCH_WERROR). Set per target rather than for the
# whole directory tree, so that nothing brought in from outside is compiled with them.
function(langswitch_set_warnings dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                               $<$<BOOL:${LANGSWITCH_WERROR}>:-Werror>)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    langswitch_set_warnings("${subdir}")
  endforeach()
endfunction()
