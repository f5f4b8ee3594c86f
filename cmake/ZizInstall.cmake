# cmake --install: headers under include/ZIZevovo, the shared objects, the
# static library of shared-by-definition classes and the package files, so
# that a host writes find_package(ZIZevovo CONFIG REQUIRED) and links
# ZIZevovo::ZIZevovo. Two components, the Debian packages of make package:
# "runtime" (libzizevovo: the shared objects) and "dev" (libzizevovo-dev:
# headers, static library, link names, CMake and pkg-config files).
include(CMakePackageConfigHelpers)

get_property(_platform_targets GLOBAL PROPERTY ZIZ_INSTALL_TARGETS)
get_property(_platform_includes GLOBAL PROPERTY ZIZ_INSTALL_INCLUDE_DIRS)

install(TARGETS ZIZevovo ZIZevovoShared ${_platform_targets}
  EXPORT ZIZevovoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

foreach(_dir IN LISTS _platform_includes ITEMS ${PROJECT_SOURCE_DIR}/include)
  install(DIRECTORY ${_dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZIZevovo COMPONENT dev)
endforeach()

# What hosts need beside the libraries: the fonts the drawings are set in
# (named in the package files), the LeakSanitizer suppressions for
# fontconfig's process-lifetime caches, and a pkg-config file.
set(ZIZ_RUNTIME_FONTS "Liberation Sans, Liberation Serif, Liberation Mono, WenQuanYi Micro Hei")
set(ZIZ_RUNTIME_FONT_PACKAGES "fonts-liberation fonts-wqy-microhei")
set(ZIZ_LSAN_SUPPRESSIONS ${CMAKE_INSTALL_DATADIR}/ZIZevovo/lsan-suppressions.txt)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/ZIZevovo
  COMPONENT dev)

set(_pcdir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH ZIZ_PC_PREFIX_FROM_PCDIR /prefix/${_pcdir} /prefix)
string(REGEX REPLACE "/$" "" ZIZ_PC_PREFIX_FROM_PCDIR "${ZIZ_PC_PREFIX_FROM_PCDIR}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/zizevovo.pc.in ${PROJECT_BINARY_DIR}/zizevovo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zizevovo.pc DESTINATION ${_pcdir} COMPONENT dev)
# The display library is its own: hosts that open a display link it too
# (CMake: ZIZevovo::zizdisplay).
if(TARGET zizdisplay)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/zizevovo-display.pc.in ${PROJECT_BINARY_DIR}/zizevovo-display.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/zizevovo-display.pc DESTINATION ${_pcdir} COMPONENT dev)
endif()

set(_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/ZIZevovo)
install(EXPORT ZIZevovoTargets NAMESPACE ZIZevovo:: DESTINATION ${_cmakedir} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZIZevovoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZIZevovoConfig.cmake INSTALL_DESTINATION ${_cmakedir}
  PATH_VARS ZIZ_LSAN_SUPPRESSIONS)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZIZevovoConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZIZevovoConfig.cmake
  ${PROJECT_BINARY_DIR}/ZIZevovoConfigVersion.cmake DESTINATION ${_cmakedir} COMPONENT dev)

include(${PROJECT_SOURCE_DIR}/cmake/ZizPackage.cmake)
