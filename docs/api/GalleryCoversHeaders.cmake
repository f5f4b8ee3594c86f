# Every unit kind, load kind and diagram code the public headers list in a
# gallery table (a table after "<!-- gallery: <group> -->") has its two
# pictures, on screen and on paper, and its section in the gallery page; and
# the page committed under docs/ is the one the gallery program writes now.
#
#   -DGALLERY=<gallery program> -DOUT=<dir> -DSOURCE_DIR=<tree>
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GALLERY} ${OUT} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the gallery program failed (${_rc})")
endif()
file(READ ${OUT}/gallery.md _page)

file(GLOB _headers ${SOURCE_DIR}/include/*.h)
set(_missing "")
foreach(_header IN LISTS _headers)
  # One list element per line: the characters CMake lists treat specially
  # (";" and brackets) become others first.
  file(READ ${_header} _text)
  string(REPLACE ";" "," _text "${_text}")
  string(REPLACE "[" "(" _text "${_text}")
  string(REPLACE "]" ")" _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")
  set(_group "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "<!-- gallery: ([a-z0-9]+) -->")
      set(_group ${CMAKE_MATCH_1})
      continue()
    endif()
    if(_group STREQUAL "")
      continue()
    endif()
    if(NOT _line MATCHES "^[ \t]*/// \\|")
      set(_group "") # the table ended
      continue()
    endif()
    # The first cell of a row: a kind's name or a code; other rows (the
    # heading, "other" values) name no picture.
    if(NOT _line MATCHES "^[ \t]*/// \\| `?(-?[0-9]+|UNIT[23]D_[A-Z]+)`? \\|")
      continue()
    endif()
    set(_code ${CMAKE_MATCH_1})
    list(APPEND _codes_${_group} ${_code})
    string(REGEX REPLACE "^-" "minus" _file ${_code})
    foreach(_colours IN ITEMS screen print)
      set(_picture gallery/${_group}-${_file}-${_colours}.png)
      if(NOT EXISTS ${OUT}/${_picture})
        list(APPEND _missing "${_group} ${_code}: ${_picture} not drawn")
      endif()
      string(FIND "${_page}" "(${_picture})" _at)
      if(_at EQUAL -1)
        list(APPEND _missing "${_group} ${_code}: ${_picture} not on the page")
      endif()
    endforeach()
  endforeach()
endforeach()

# Each table and what it must name at least (the kinds of the enumerations,
# the load kinds, the diagram codes), so that a table the parsing loses
# fails too.
foreach(_expect IN ITEMS "unit2d 8" "load2d 3" "diagram2d 2" "unit3d 8" "load3d 2" "diagram3d 5")
  separate_arguments(_expect)
  list(GET _expect 0 _group)
  list(GET _expect 1 _count)
  list(LENGTH _codes_${_group} _found)
  if(_found LESS _count)
    list(APPEND _missing "the gallery table of ${_group} names ${_found} codes, not ${_count}")
  endif()
endforeach()
if(_missing)
  string(REPLACE ";" "\n  " _missing "${_missing}")
  message(FATAL_ERROR "the gallery misses what the headers list:\n  ${_missing}")
endif()

file(READ ${SOURCE_DIR}/docs/gallery.md _committed)
if(NOT _committed STREQUAL _page)
  message(FATAL_ERROR "docs/gallery.md is not what the gallery program writes: run make docs (or make demo)")
endif()
