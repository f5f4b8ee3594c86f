# The Debian packages as a host developer meets them: CPack builds
# libzizevovo and libzizevovo-dev from the build, both are unpacked with
# dpkg -x into a fresh root (what apt-get install puts under /usr, without
# touching the machine's own /usr), and two hosts are built against that
# root and run: the README's host (examples/host) with CMake, the two-span
# beam (examples/beam) with CMake, and a display host linked through the
# zizevovo-display pkg-config file.
#
#   -DBUILD_DIR -DWORK_DIR -DSOURCE_DIR -DPROBE  where things are
#   -DVERSION  the package version
#   -DSANITIZE_FLAGS  the flags the package was built with (empty if none)
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(_root ${WORK_DIR}/root)
file(MAKE_DIRECTORY ${_root})
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

# gzip rather than the default xz: the test's packages are thrown away.
run(cpack -G DEB -B ${WORK_DIR}/debs -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip --config ${BUILD_DIR}/CPackConfig.cmake)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE _arch OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(_package IN ITEMS libzizevovo libzizevovo-dev)
  set(_deb ${WORK_DIR}/debs/${_package}_${VERSION}_${_arch}.deb)
  if(NOT EXISTS ${_deb})
    message(FATAL_ERROR "no ${_package}_${VERSION}_${_arch}.deb")
  endif()
  execute_process(COMMAND dpkg-deb -f ${_deb} Package Depends OUTPUT_VARIABLE _fields)
  if(NOT _fields MATCHES "Package: ${_package}\n")
    message(FATAL_ERROR "${_deb} is not ${_package}:\n${_fields}")
  endif()
  if(_package STREQUAL "libzizevovo-dev" AND NOT _fields MATCHES "Depends: libzizevovo \\(= ${VERSION}\\)")
    message(FATAL_ERROR "libzizevovo-dev does not depend on its library:\n${_fields}")
  endif()
  if(_package STREQUAL "libzizevovo" AND NOT _fields MATCHES "fonts-liberation.*fonts-wqy-microhei")
    message(FATAL_ERROR "libzizevovo does not name the fonts it draws with:\n${_fields}")
  endif()
  run(dpkg -x ${_deb} ${_root})
endforeach()
set(_prefix ${_root}/usr)

set(_cxxflags "${SANITIZE_FLAGS}")
set(ENV{PKG_CONFIG_PATH} ${_prefix}/lib/pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} ${_prefix}/lib/pkgconfig)
set(_lsan LSAN_OPTIONS=suppressions=${_prefix}/share/ZIZevovo/lsan-suppressions.txt)

# build_and_run(<name> <source dir> <executable>): configures and builds the
# host against the unpacked root, then runs it in a folder of its own.
function(build_and_run name source exe)
  run(${CMAKE_COMMAND} -S ${source} -B ${WORK_DIR}/${name}/build -G Ninja -DCMAKE_PREFIX_PATH=${_prefix}
    -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF "-DCMAKE_CXX_FLAGS=${_cxxflags}"
    "-DCMAKE_EXE_LINKER_FLAGS=${_cxxflags}")
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/${name}/build)
  file(MAKE_DIRECTORY ${WORK_DIR}/${name}/run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${_lsan} ${WORK_DIR}/${name}/build/${exe}
    WORKING_DIRECTORY ${WORK_DIR}/${name}/run RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${name} failed (${_rc})")
  endif()
endfunction()

# pdftotext's text of a PDF, which must hold every given pattern.
function(expect_pdf_text pdf)
  execute_process(COMMAND pdftotext ${pdf} - OUTPUT_VARIABLE _text RESULT_VARIABLE _rc)
  foreach(_pattern IN LISTS ARGN)
    if(NOT _rc EQUAL 0 OR NOT _text MATCHES "${_pattern}")
      message(FATAL_ERROR "${pdf} does not show \"${_pattern}\":\n${_text}")
    endif()
  endforeach()
endfunction()

build_and_run(readme-host ${SOURCE_DIR}/examples/host frame)
run(${PROBE} ${WORK_DIR}/readme-host/run/frame.png 8 members 000000 0.6 0.6 moment C80000 0.6 0.6)
expect_pdf_text(${WORK_DIR}/readme-host/run/frame.pdf "Portal frame" "50\\.000")

# The beam: its four files, the title in each, the diagrams' values on
# paper, the moment red and the shear green across the picture.
build_and_run(beam ${SOURCE_DIR}/examples/beam beam)
set(_out ${WORK_DIR}/beam/run)
run(${PROBE} ${_out}/beam.png 8 moment C80000 0.8 0.2 shear 008C00 0.8 0.2 load 0000FF 0.8 0.01)
expect_pdf_text(${_out}/beam.pdf "两跨连续梁" "-45\\.000" "25\\.312" "37\\.500" "22\\.500")
file(READ ${_out}/beam.svg _svg)
if(NOT _svg MATCHES "<svg")
  message(FATAL_ERROR "beam.svg is not an SVG file")
endif()
file(READ ${_out}/beam.dxf _dxf)
if(NOT _dxf MATCHES "两跨连续梁" OR NOT _dxf MATCHES "AC1021" OR NOT _dxf MATCHES "-45\\.000")
  message(FATAL_ERROR "beam.dxf does not hold the beam's title and values")
endif()

# A host that opens a display links it through its own pkg-config file,
# which brings the library with it.
file(WRITE ${WORK_DIR}/display/main.cpp "#include <ziz/display.h>\nint main() { return ziz::OpenDisplay().empty() ? 0 : 1; }\n")
execute_process(COMMAND pkg-config --cflags --libs zizevovo-display OUTPUT_VARIABLE _pc
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT _pc MATCHES "-lzizdisplay" OR NOT _pc MATCHES "-lZIZevovo")
  message(FATAL_ERROR "pkg-config zizevovo-display: ${_pc}")
endif()
separate_arguments(_pc UNIX_COMMAND "${_pc}")
separate_arguments(_flags UNIX_COMMAND "${_cxxflags}")
run(g++ ${_flags} ${WORK_DIR}/display/main.cpp ${_pc} -o ${WORK_DIR}/display/host)
