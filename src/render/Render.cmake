# The renderer library, shared by the desktop and web builds (include this file).
# Needs GLES3/gl3.h: Mesa's libGLESv2 on the desktop, Emscripten's WebGL2 in the browser.
# The base glyphs come from the language packs' tool (cmake/Languages.cmake), which alone
# bakes: the game links no font rasteriser.
file(GLOB SLAPDUEL_RENDER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(REMOVE_ITEM SLAPDUEL_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FontBake.cpp ${CMAKE_CURRENT_LIST_DIR}/StbImpl.cpp)
add_library(slapduel_render STATIC ${SLAPDUEL_RENDER_SOURCES} "${SLAPDUEL_BASE_GLYPHS_CPP}")
target_link_libraries(slapduel_render PUBLIC slapduel_rules)
slapduel_warnings(slapduel_render)
if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SLAPDUEL_GLES REQUIRED IMPORTED_TARGET glesv2)
  target_link_libraries(slapduel_render PUBLIC PkgConfig::SLAPDUEL_GLES)
endif()
