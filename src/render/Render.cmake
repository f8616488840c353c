# The renderer library, shared by the desktop and web builds (include this file).
# Needs GLES3/gl3.h: Mesa's libGLESv2 on the desktop, Emscripten's WebGL2 in the browser.
include(${CMAKE_CURRENT_LIST_DIR}/Font.cmake)

file(GLOB SLAPDUEL_RENDER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(slapduel_render STATIC ${SLAPDUEL_RENDER_SOURCES} "${SLAPDUEL_FONT_CPP}")
target_link_libraries(slapduel_render PUBLIC slapduel_rules)
slapduel_warnings(slapduel_render)
# stb_truetype is third-party code: compile it without our warnings. Only the font bake
# uses it: the game links none of it.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/StbImpl.cpp PROPERTIES COMPILE_OPTIONS "-w")
if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SLAPDUEL_GLES REQUIRED IMPORTED_TARGET glesv2)
  target_link_libraries(slapduel_render PUBLIC PkgConfig::SLAPDUEL_GLES)
endif()
