# Runs the sample into a fresh folder and compares the pictures kept in
# docs/ with what it draws now (make demo copies them there).
#   -DBRIDGE -DCOMPARE -DDOCS_DIR -DWORK_DIR -DSUPPRESSIONS -DPICTURES=<a.png,b.png,...>
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${SUPPRESSIONS}
  ${BRIDGE} ${WORK_DIR} RESULT_VARIABLE _rc OUTPUT_QUIET)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the sample failed (${_rc})")
endif()
string(REPLACE "," ";" _pictures "${PICTURES}")
set(_failed)
foreach(_picture IN LISTS _pictures)
  execute_process(COMMAND ${COMPARE} ${DOCS_DIR}/${_picture} ${WORK_DIR}/${_picture} RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    list(APPEND _failed ${_picture})
  endif()
endforeach()
if(_failed)
  message(FATAL_ERROR "docs/ pictures out of date (run make demo): ${_failed}")
endif()
