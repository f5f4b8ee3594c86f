# Every public header of the installed package, together in one source, as
# a host's compiler sees them: -DCOMPILER with -std=c++<STANDARD>. g++ reads
# them with the warnings the project builds with, as errors; clang through
# -isystem, as the package's CMake target and pkg-config file hand them out.
#   -DBUILD_DIR -DWORK_DIR -DCOMPILER -DSTANDARD
file(REMOVE_RECURSE ${WORK_DIR})
set(_prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${_prefix} OUTPUT_QUIET RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cannot install ${BUILD_DIR}")
endif()
set(_include ${_prefix}/include/ZIZevovo)
file(GLOB_RECURSE _headers RELATIVE ${_include} ${_include}/*.h)
list(SORT _headers)
list(LENGTH _headers _count)
if(_count LESS 40)
  message(FATAL_ERROR "only ${_count} headers installed in ${_include}")
endif()
set(_source "#include <windows.h>\n")
foreach(_header IN LISTS _headers)
  string(APPEND _source "#include <${_header}>\n")
endforeach()
file(WRITE ${WORK_DIR}/all_headers.cpp "${_source}")

if(COMPILER MATCHES "clang")
  set(_flags -isystem ${_include})
else()
  set(_flags -I${_include} -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Werror)
endif()
execute_process(COMMAND ${COMPILER} -std=c++${STANDARD} -fsyntax-only ${_flags} ${WORK_DIR}/all_headers.cpp
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the public headers do not compile with ${COMPILER} -std=c++${STANDARD}")
endif()
