# ziz_platform_library(<name> DIR <folder> [DEPS <targets...>] [PKG <pkg-config modules...>])
# Builds one platform layer as a shared object from every .cpp file in
# <folder>/src, with <folder>/include as its public include directory and
# <folder>/src as its private one: a source sees its own layer and the public
# headers of the layers it links, nothing else. Symbols are hidden unless a
# public header exports them (ZIZ_API, ZIZ_DEVICE_API, AFX_EXT_*): what a
# layer exports is exactly its public headers' API.
function(ziz_platform_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PKG" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${ARG_DIR}/src/*.cpp)
  if(NOT _sources)
    set(_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} SHARED ${_sources})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_property(TARGET ${name} PROPERTY ZIZ_SOURCES "${_sources}")
  set_property(TARGET ${name} PROPERTY ZIZ_DIR "${ARG_DIR}")
  set_property(TARGET ${name} PROPERTY ZIZ_PKG "${ARG_PKG}")
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${ARG_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZIZevovo>)
  target_include_directories(${name} PRIVATE ${ARG_DIR}/src)
  target_compile_features(${name} PUBLIC cxx_std_17)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  foreach(_pkg IN LISTS ARG_PKG)
    string(MAKE_C_IDENTIFIER ${_pkg} _id)
    pkg_check_modules(ZIZ_${_id} REQUIRED IMPORTED_TARGET ${_pkg})
    target_link_libraries(${name} PRIVATE PkgConfig::ZIZ_${_id})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZIZ_INSTALL_TARGETS ${name})
  set_property(GLOBAL APPEND PROPERTY ZIZ_INSTALL_INCLUDE_DIRS ${ARG_DIR}/include)
endfunction()

# ziz_platform_internals(<name>)
# A static copy of platform layer <name>, built from the same sources, for
# the tests of its internals (which its shared object no longer exports). A
# test links it instead of the shared object, never beside it.
function(ziz_platform_internals name)
  get_target_property(_sources ${name} ZIZ_SOURCES)
  get_target_property(_dir ${name} ZIZ_DIR)
  get_target_property(_pkg ${name} ZIZ_PKG)
  add_library(${name}_internals STATIC EXCLUDE_FROM_ALL ${_sources})
  target_include_directories(${name}_internals PUBLIC ${_dir}/include ${_dir}/src)
  target_compile_options(${name}_internals PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  foreach(_p IN LISTS _pkg)
    string(MAKE_C_IDENTIFIER ${_p} _id)
    target_link_libraries(${name}_internals PUBLIC PkgConfig::ZIZ_${_id})
  endforeach()
endfunction()

# ziz_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; every test case in it is a CTest test. The
# executables of ZIZ_TSAN_TESTS are also built and run by `make tsan`.
set(ZIZ_TSAN_TESTS
  paint_banded_scene_tests paint_banded_device_tests paint_device_internals_tests paint_worker_unload_tests paint_thread_tests
  output_device_tests output_dc_tests gdi_tests display_tests)
function(ziz_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ZIZ_TEST_OUTPUT_DIR="${PROJECT_SOURCE_DIR}/tests/out"
    ZIZ_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(ZIZ_TSAN AND name IN_LIST ZIZ_TSAN_TESTS)
    add_dependencies(tsan-tests ${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS tsan)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
