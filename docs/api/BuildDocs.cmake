# Builds the API reference: runs the gallery program, then Doxygen over the
# public headers with the README as its main page and the gallery as a page
# of its own. Any Doxygen warning (an undocumented public declaration, a
# broken reference) fails the build and is printed.
#
#   -DGALLERY=<gallery program> -DDOXYFILE_IN=<Doxyfile.in> -DOUT=<dir>
#   -DSOURCE_DIR=<tree> -DVERSION=<version>
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# The pages as the tree lays them out, the gallery freshly drawn, so that the
# README's link to docs/gallery.md finds its page.
set(GALLERY_DIR ${OUT}/src/docs)
execute_process(COMMAND ${GALLERY} ${GALLERY_DIR} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the gallery program failed (${_rc})")
endif()
configure_file(${SOURCE_DIR}/README.md ${OUT}/src/README.md COPYONLY)

file(GLOB _ziz_dirs LIST_DIRECTORIES true ${SOURCE_DIR}/platform/*/include/ziz)
file(GLOB _ziz_parents LIST_DIRECTORIES true ${SOURCE_DIR}/platform/*/include)
string(REPLACE ";" " " ZIZ_HEADER_DIRS "${_ziz_dirs}")
string(REPLACE ";" " " ZIZ_HEADER_PARENTS "${_ziz_parents}")
set(PROJECT_VERSION ${VERSION})
set(PROJECT_SOURCE_DIR ${SOURCE_DIR})
set(DOCS_OUTPUT ${OUT})
configure_file(${DOXYFILE_IN} ${OUT}/Doxyfile @ONLY)

execute_process(COMMAND doxygen ${OUT}/Doxyfile WORKING_DIRECTORY ${OUT} RESULT_VARIABLE _rc)
set(_warnings "")
if(EXISTS ${OUT}/warnings.txt)
  file(READ ${OUT}/warnings.txt _warnings)
endif()
if(NOT _rc EQUAL 0 OR NOT _warnings STREQUAL "")
  message(FATAL_ERROR "doxygen failed (${_rc}):\n${_warnings}")
endif()
message(STATUS "API reference: ${OUT}/html/index.html")
