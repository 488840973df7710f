# quorvel_add_strings(<target> PROGRAM <Program> FILES <dir>/<Program>.en.txt <dir>/<Program>.zh.txt
#                     [<dir>/<Program>.hant.txt])
#
# Compiles a program's numbered text tables into <target> (as Qt resources under
# :/quorvel/strings/<Program>.<en|zh|hant>.txt, which qv::text::StringTable::load("<Program>") reads)
# and checks them at build time: every file must be clean, hold entry 0 ("English" / "Chinese" /
# "Tradition") and hold the same numbers. The Traditional Chinese table is optional: a program that
# carries one reads it under a Traditional Chinese locale (qv::text::TableSet::WithTraditional).
# The file format is described in platform/text/stringtablefile.h.
# Embed each program's tables in one target only: the resource is named after the program.

function(quorvel_add_strings target)
  cmake_parse_arguments(S "" "PROGRAM" "FILES" ${ARGN})
  # A program name is part of a resource path and of file names: keep it to plain characters.
  if(NOT S_PROGRAM MATCHES "^[A-Za-z0-9_]+$")
    message(FATAL_ERROR "quorvel_add_strings(${target}): PROGRAM must be letters, digits or _ (got '${S_PROGRAM}')")
  endif()

  set(english "")
  set(chinese "")
  set(traditional "")
  foreach(file IN LISTS S_FILES)
    get_filename_component(abs "${file}" ABSOLUTE)
    get_filename_component(name "${file}" NAME)
    # The language is read from the file name, so only the two names of this program are accepted.
    if(name STREQUAL "${S_PROGRAM}.en.txt")
      set(english "${abs}")
    elseif(name STREQUAL "${S_PROGRAM}.zh.txt")
      set(chinese "${abs}")
    elseif(name STREQUAL "${S_PROGRAM}.hant.txt")
      set(traditional "${abs}")
    else()
      message(FATAL_ERROR "quorvel_add_strings(${target}): '${file}' is not named ${S_PROGRAM}.en.txt, "
                          "${S_PROGRAM}.zh.txt or ${S_PROGRAM}.hant.txt")
    endif()
    set_source_files_properties("${abs}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
  endforeach()
  # Every program carries both languages; a missing one would leave users with empty texts.
  if(NOT english OR NOT chinese)
    message(FATAL_ERROR "quorvel_add_strings(${target}): give both ${S_PROGRAM}.en.txt and ${S_PROGRAM}.zh.txt")
  endif()

  qt_add_resources(${target} "quorvel_strings_${S_PROGRAM}"
    PREFIX "/quorvel/strings"
    FILES "${english}" "${chinese}" ${traditional})

  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_strings_${S_PROGRAM}.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND quorvel_stringcheck "${english}" "${chinese}" ${traditional} "${stamp}"
    DEPENDS quorvel_stringcheck "${english}" "${chinese}" ${traditional}
    COMMENT "Checking the text tables of ${S_PROGRAM}"
    VERBATIM)
  add_custom_target(${target}_strings_${S_PROGRAM} DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_strings_${S_PROGRAM})
endfunction()
