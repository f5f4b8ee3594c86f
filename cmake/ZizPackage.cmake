# make package: the Debian packages of the library, built by CPack from the
# install components. libzizevovo holds the shared objects (its library
# dependencies found by dpkg-shlibdeps, the fonts the drawings are set in
# named), libzizevovo-dev the headers, the static library, the link names and
# the CMake and pkg-config files. Both install under /usr:
#   apt-get install ./libzizevovo_<version>_<arch>.deb ./libzizevovo-dev_<version>_<arch>.deb
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zizevovo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ZIZevovo)
set(CPACK_PACKAGE_CONTACT "ZIZevovo maintainers <zizevovo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "User-interface library of a bridge-design application")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libzizevovo)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# The platform layers find each other beside themselves ($ORIGIN).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/platform)
string(REPLACE " " ", " _font_depends "${ZIZ_RUNTIME_FONT_PACKAGES}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${_font_depends}")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "User-interface library of a bridge-design application (shared objects)\n"
  "Structural drawings in 2D and 3D, printing and two small dialogs, with\n"
  "the library's own platform layers (cairo, Pango, PDF, SVG, DXF output).")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzizevovo-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libzizevovo (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DEV_DESCRIPTION
  "User-interface library of a bridge-design application (development files)\n"
  "Headers, the static library of the classes hosts share by definition,\n"
  "and the CMake (ZIZevovo::ZIZevovo) and pkg-config (zizevovo) files.")
include(CPack)
