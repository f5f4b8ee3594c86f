# run(<command> <args...>): runs a command of a package test's script and
# stops the script, naming the command, when it fails.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    list(JOIN ARGN " " _cmd)
    message(FATAL_ERROR "failed (${_rc}): ${_cmd}")
  endif()
endfunction()
