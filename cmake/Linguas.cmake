# langswitch_read_linguas(FILE OUT): the languages that the LINGUAS file FILE names (words
# separated by blanks, "#" starts a comment), in order. Each becomes the name of a PO file that
# msgfmt opens, so each must be a language code as the dictionary tool defines one
# (platform/core/LanguageTag.h): two or three letters, then "_" or "-" parts of letters and
# digits, optionally "@" and a modifier, at most 32 characters. Stops with FILE:LINE and the
# entry otherwise.
#
# As a script, it checks one file:  cmake -DLINGUAS=FILE -P Linguas.cmake
function(langswitch_read_linguas file out)
  file(READ "${file}" text)
  # A ";" would split a CMake list; it is no part of a code either, and the message shows it.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(languages "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(REGEX REPLACE "[ \t\r]+" ";" words "${line}")
    foreach(word IN LISTS words)
      if(word STREQUAL "")
        continue()
      endif()
      string(LENGTH "${word}" length)
      if(NOT word MATCHES "^[A-Za-z][A-Za-z][A-Za-z]?([_-][A-Za-z0-9]+)*(@[A-Za-z0-9]+)?$"
         OR length GREATER 32)
        string(REPLACE "<semicolon>" ";" word "${word}")
        message(FATAL_ERROR "${file}:${number}: \"${word}\" is not a language code: a language "
                            "code is two or three letters, then optionally \"_\" or \"-\" and a "
                            "territory or script, and \"@\" and a modifier, in ASCII letters and "
                            "digits only, at most 32 characters (de, pt_BR, sr@latin)")
      endif()
      list(APPEND languages "${word}")
    endforeach()
  endforeach()
  set(${out} "${languages}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED LINGUAS)
  langswitch_read_linguas("${LINGUAS}" languages)
  message("${languages}")
endif()
