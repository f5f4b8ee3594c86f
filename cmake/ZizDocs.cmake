# The API reference (make docs): Doxygen over the public headers with the
# README as its main page and the gallery embedded; the test suite builds it
# too, so an undocumented public declaration fails the suite.
find_program(ZIZ_DOXYGEN doxygen)
if(ZIZ_DOXYGEN AND TARGET gallery)
  set(_docs_args
    -DGALLERY=$<TARGET_FILE:gallery>
    -DDOXYFILE_IN=${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in
    -DOUT=${PROJECT_BINARY_DIR}/docs
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DVERSION=${PROJECT_VERSION})
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} ${_docs_args} -P ${PROJECT_SOURCE_DIR}/docs/api/BuildDocs.cmake
    DEPENDS gallery
    COMMENT "API reference in ${PROJECT_BINARY_DIR}/docs/html"
    VERBATIM)
  if(ZIZ_BUILD_TESTS)
    add_test(NAME Docs.Reference
      COMMAND ${CMAKE_COMMAND} ${_docs_args} -DOUT=${PROJECT_BINARY_DIR}/docs-test
        -P ${PROJECT_SOURCE_DIR}/docs/api/BuildDocs.cmake)
    set_tests_properties(Docs.Reference PROPERTIES TIMEOUT 300)
    add_test(NAME Docs.GalleryCoversHeaders
      COMMAND ${CMAKE_COMMAND} -DGALLERY=$<TARGET_FILE:gallery> -DOUT=${PROJECT_BINARY_DIR}/gallery-test
        -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
        -P ${PROJECT_SOURCE_DIR}/docs/api/GalleryCoversHeaders.cmake)
  endif()
elseif(ZIZ_BUILD_TESTS)
  message(FATAL_ERROR "doxygen is missing: make installs it (Debian doxygen, graphviz)")
endif()
