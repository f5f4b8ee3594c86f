# The library: libZIZevovo.so with hidden visibility, exporting only what its
# headers mark with AFX_EXT_CLASS / AFX_EXT_API, and the static library
# ZIZevovoShared with the classes hosts share by definition (CDB3dUnit,
# CVector, CMatrix, C3dAxis), compiled into the host as well as into the
# shared object, with the drawing support (draw/) that the 2D units, the 3D
# units and the axis indicator share.
set(L ${PROJECT_SOURCE_DIR})

file(GLOB _shared_sources CONFIGURE_DEPENDS ${L}/geometry/*.cpp ${L}/units3d/*.cpp ${L}/draw/*.cpp)
file(GLOB _lib_sources CONFIGURE_DEPENDS
  ${L}/common/*.cpp ${L}/units2d/*.cpp ${L}/view/*.cpp ${L}/dialogs/*.cpp)

# Each folder finds its own headers beside its sources (the quoted form
# looks there first) and the public ones in include/; the shared drawing
# support is named by its path, "draw/...", through a folder that holds
# draw/ alone, so that no other folder of the tree can be named that way:
# a source that includes another folder's private header, or a header of a
# layer it does not link, fails to compile. Its helpers live in namespace
# ZizDraw: the static library is linked into hosts, whose own names they
# must not meet.
set(_draw_support ${PROJECT_BINARY_DIR}/private-include/draw-support)
file(MAKE_DIRECTORY ${_draw_support})
file(CREATE_LINK ${L}/draw ${_draw_support}/draw SYMBOLIC)
set(_lib_private_includes ${_draw_support})

add_library(ZIZevovoShared STATIC ${_shared_sources} ${L}/cmake/empty.cpp)
target_include_directories(ZIZevovoShared PUBLIC
  $<BUILD_INTERFACE:${L}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZIZevovo>)
target_include_directories(ZIZevovoShared PRIVATE ${_lib_private_includes})
# The 3D painters read the view, whose header brings the graph-window kit.
target_link_libraries(ZIZevovoShared PUBLIC zizafx ZEZuzived DI_VavaDuda)
# What the public headers need of a host's compiler (the library itself builds
# as C++20).
target_compile_features(ZIZevovoShared PUBLIC cxx_std_17)
set_target_properties(ZIZevovoShared PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_definitions(ZIZevovoShared PRIVATE _AFXEXT)
# The sanitizer's vptr check records the type of every object whose member
# is called; the 3D units read the view's settings through its inline
# getters, and the view's type information lives in libZIZevovo.so. Without
# the check the static library links into a host alone (as the geometry
# tests' host shows); the rest of UBSan stays on.
if(ZIZ_SANITIZE)
  target_compile_options(ZIZevovoShared PRIVATE -fno-sanitize=vptr)
endif()

if(NOT _lib_sources)
  set(_lib_sources ${L}/cmake/empty.cpp)
endif()
add_library(ZIZevovo SHARED ${_lib_sources})
target_include_directories(ZIZevovo PUBLIC
  $<BUILD_INTERFACE:${L}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZIZevovo>)
target_include_directories(ZIZevovo PRIVATE ${_lib_private_includes})
target_compile_definitions(ZIZevovo PRIVATE _AFXEXT)
target_link_libraries(ZIZevovo PUBLIC ZIZevovoShared zizafx ZEZuzived DI_VavaDuda DEZevozuz)
target_compile_features(ZIZevovo PUBLIC cxx_std_17)
set_target_properties(ZIZevovo PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
