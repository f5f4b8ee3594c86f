# Installs the build into a fresh prefix and builds the README's host
# (examples/host) against it as a host developer would, in one way: with
# CMake or with pkg-config, with a given compiler and, if asked, a language
# standard (otherwise the compiler's default). Then runs it in its own folder
# with the installed LeakSanitizer suppressions and probes its picture.
#
#   -DBUILD_DIR -DWORK_DIR -DEXAMPLE_DIR -DPROBE  where things are
#   -DWAY=cmake|pkg-config -DCOMPILER=g++|clang++ -DSTANDARD=<empty>|17|20
#   -DSANITIZE_FLAGS  the flags the package was built with (empty if none)
file(REMOVE_RECURSE ${WORK_DIR})
set(_prefix ${WORK_DIR}/prefix)
set(_build ${WORK_DIR}/build)
set(_run ${WORK_DIR}/run)
file(MAKE_DIRECTORY ${_build} ${_run})

include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

# A host built with g++ takes the package's sanitizers itself; one built
# with clang is compiled plainly and linked to the runtimes the package's
# (g++-built) objects need, first, since the runtimes cannot be mixed.
set(_cxxflags "")
set(_ldflags "")
if(SANITIZE_FLAGS)
  if(COMPILER MATCHES "clang")
    set(_ldflags "-lasan -lubsan")
  else()
    set(_cxxflags "${SANITIZE_FLAGS}")
    set(_ldflags "${SANITIZE_FLAGS}")
  endif()
endif()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${_prefix})
set(ENV{PKG_CONFIG_PATH} ${_prefix}/lib/pkgconfig)

if(WAY STREQUAL "cmake")
  set(_std)
  if(STANDARD)
    set(_std -DCMAKE_CXX_STANDARD=${STANDARD})
  endif()
  run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${_build} -G Ninja -DCMAKE_PREFIX_PATH=${_prefix}
    -DCMAKE_CXX_COMPILER=${COMPILER} ${_std}
    "-DCMAKE_CXX_FLAGS=${_cxxflags}" "-DCMAKE_EXE_LINKER_FLAGS=${_ldflags}")
  run(${CMAKE_COMMAND} --build ${_build})
else()
  # The README's command line, with the compiler and flags of this way.
  execute_process(COMMAND pkg-config --cflags --libs zizevovo OUTPUT_VARIABLE _pc OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _rc)
  execute_process(COMMAND pkg-config --variable=libdir zizevovo OUTPUT_VARIABLE _libdir
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "pkg-config does not find zizevovo in ${_prefix}")
  endif()
  separate_arguments(_pc UNIX_COMMAND "${_pc}")
  separate_arguments(_cxx UNIX_COMMAND "${_cxxflags}")
  separate_arguments(_ld UNIX_COMMAND "${_ldflags}")
  set(_std)
  if(STANDARD)
    set(_std -std=c++${STANDARD})
  endif()
  run(${COMPILER} ${_std} ${_cxx} -c ${EXAMPLE_DIR}/main.cpp ${_pc} -o ${_build}/main.o)
  run(${COMPILER} ${_ld} ${_build}/main.o ${_pc} -Wl,-rpath,${_libdir} -o ${_build}/frame)
endif()

# In its own folder, where it writes frame.png and frame.pdf; a leak other
# than the suppressed caches fails it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env
  LSAN_OPTIONS=suppressions=${_prefix}/share/ZIZevovo/lsan-suppressions.txt
  ${_build}/frame WORKING_DIRECTORY ${_run} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the README's host failed (${_rc})")
endif()

# Members (black), the moment (red) and shear (green) diagrams and the load
# (the library's blue) inside the client area, spread over the picture.
run(${PROBE} ${_run}/frame.png 8
  members 000000 0.6 0.6
  moment C80000 0.6 0.6
  shear 008C00 0.6 0.5
  load 0000FF 0.6 0.01)

execute_process(COMMAND pdftotext ${_run}/frame.pdf - OUTPUT_VARIABLE _text RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT _text MATCHES "Portal frame" OR NOT _text MATCHES "50\\.000")
  message(FATAL_ERROR "frame.pdf does not hold the printed frame: ${_text}")
endif()
