# The font's build step (included by Render.cmake): bake_font rasterises the signed-distance
# atlas from the TrueType file once, into a generated source that defines bakedFont(), so
# neither the font file nor its rasteriser ships and nothing is baked at start-up. In the
# browser build the tool is WebAssembly too, run by node (cmake/Web.cmake sets it up).
set(SLAPDUEL_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "TrueType font baked into the binary for every text")
set(SLAPDUEL_FONT_CPP "${CMAKE_BINARY_DIR}/generated/BakedFont.cpp")

add_executable(bake_font ${CMAKE_CURRENT_LIST_DIR}/tools/bake_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontBake.cpp ${CMAKE_CURRENT_LIST_DIR}/StbImpl.cpp)
target_include_directories(bake_font PRIVATE ${CMAKE_SOURCE_DIR}/src)
slapduel_warnings(bake_font)
if(EMSCRIPTEN)
  # Node's fetch cannot read the .wasm from a path; without it the loader reads the file.
  set(SLAPDUEL_BAKE_FONT ${SLAPDUEL_NODE} --no-experimental-fetch $<TARGET_FILE:bake_font>)
else()
  set(SLAPDUEL_BAKE_FONT $<TARGET_FILE:bake_font>)
endif()
add_custom_command(
  OUTPUT "${SLAPDUEL_FONT_CPP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND ${SLAPDUEL_BAKE_FONT} ${SLAPDUEL_FONT_FILE} ${SLAPDUEL_FONT_CPP}
  DEPENDS bake_font "${SLAPDUEL_FONT_FILE}"
  COMMENT "Baking the font atlas"
  VERBATIM)
