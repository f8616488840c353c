# The languages' packs (engine/LanguagePack.h): each language's PO file under po/ compiled
# with the glyphs its texts need, by make_langpack, a tool of the machine doing the build
# (it shapes with HarfBuzz, so the browser build compiles it with the machine's own
# compiler rather than Emscripten). The base glyphs become a source of the renderer.
#
#   share/slapduel/lang/CODE.pack   the window's and the driver's (lang/ in the browser build,
#                                   and gzipped in dist/lang/ for the page)
#   generated/BaseGlyphs.cpp        baseGlyphs(), built into the game
#
# Contents: fonts | the tool | the packs

# ---- fonts (Debian's: fonts-dejavu-core, fonts-noto-cjk, fonts-noto-ui-core)
set(SLAPDUEL_FONT_LATIN "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "Latin, Greek and Cyrillic glyphs")
set(SLAPDUEL_FONT_CJK "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc" CACHE FILEPATH
    "Chinese, Japanese and Korean glyphs (a collection: JP, KR, SC faces first)")
set(SLAPDUEL_FONT_ARABIC "/usr/share/fonts/truetype/noto/NotoSansArabicUI-Bold.ttf" CACHE FILEPATH "Arabic glyphs")
set(SLAPDUEL_FONT_DEVANAGARI "/usr/share/fonts/truetype/noto/NotoSansDevanagariUI-Bold.ttf" CACHE FILEPATH
    "Devanagari glyphs")
foreach(f LATIN CJK ARABIC DEVANAGARI)
  if(NOT EXISTS "${SLAPDUEL_FONT_${f}}")
    message(FATAL_ERROR "The language packs need ${SLAPDUEL_FONT_${f}}: bash scripts/deps.sh build")
  endif()
endforeach()
# Each font as a pack takes it: PATH[#FACE][@SCALE], the first that has a character draws it.
set(SLAPDUEL_LATIN "${SLAPDUEL_FONT_LATIN}")
set(SLAPDUEL_ARABIC "${SLAPDUEL_FONT_ARABIC}@1.2")
set(SLAPDUEL_DEVANAGARI "${SLAPDUEL_FONT_DEVANAGARI}@1.3")
set(SLAPDUEL_JAPANESE "${SLAPDUEL_FONT_CJK}#0@1.2")
set(SLAPDUEL_KOREAN "${SLAPDUEL_FONT_CJK}#1@1.2")
set(SLAPDUEL_CHINESE "${SLAPDUEL_FONT_CJK}#2@1.2")

# ---- the tool
set(SLAPDUEL_LANGPACK_SOURCES
  ${CMAKE_SOURCE_DIR}/src/tools/langpack/make_langpack.cpp ${CMAKE_SOURCE_DIR}/src/tools/langpack/Po.cpp
  ${CMAKE_SOURCE_DIR}/src/render/FontBake.cpp ${CMAKE_SOURCE_DIR}/src/render/StbImpl.cpp ${CMAKE_SOURCE_DIR}/src/render/Font.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/LanguagePack.cpp ${CMAKE_SOURCE_DIR}/src/engine/Catalogue.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/Languages.cpp)
find_package(PkgConfig REQUIRED)
if(EMSCRIPTEN)
  find_program(SLAPDUEL_HOST_CXX NAMES g++ c++ REQUIRED)
  execute_process(COMMAND pkg-config --cflags --libs harfbuzz OUTPUT_VARIABLE SLAPDUEL_HOST_HARFBUZZ
                  RESULT_VARIABLE hb_found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT hb_found EQUAL 0)
    message(FATAL_ERROR "The language packs need HarfBuzz: install libharfbuzz-dev (bash scripts/deps.sh build).")
  endif()
  separate_arguments(SLAPDUEL_HOST_HARFBUZZ UNIX_COMMAND "${SLAPDUEL_HOST_HARFBUZZ}")
  file(GLOB SLAPDUEL_LANGPACK_HEADERS ${CMAKE_SOURCE_DIR}/src/tools/langpack/*.h ${CMAKE_SOURCE_DIR}/src/engine/*.h
       ${CMAKE_SOURCE_DIR}/src/render/Font*.h)
  set(SLAPDUEL_LANGPACK_TOOL ${CMAKE_BINARY_DIR}/host/make_langpack)
  add_custom_command(OUTPUT ${SLAPDUEL_LANGPACK_TOOL}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${SLAPDUEL_HOST_CXX} -std=c++20 -O2 -w -I${CMAKE_SOURCE_DIR}/src ${SLAPDUEL_LANGPACK_SOURCES}
            ${SLAPDUEL_HOST_HARFBUZZ} -o ${SLAPDUEL_LANGPACK_TOOL}
    DEPENDS ${SLAPDUEL_LANGPACK_SOURCES} ${SLAPDUEL_LANGPACK_HEADERS}
    COMMENT "Building make_langpack for this machine"
    VERBATIM)
  # As built; the page's copies in dist/lang are gzipped (web/tools/stage-dist.mjs).
  set(SLAPDUEL_LANG_DIR ${CMAKE_BINARY_DIR}/lang)
else()
  pkg_check_modules(SLAPDUEL_HARFBUZZ IMPORTED_TARGET harfbuzz)
  if(NOT SLAPDUEL_HARFBUZZ_FOUND)
    message(FATAL_ERROR "The language packs need HarfBuzz: install libharfbuzz-dev (bash scripts/deps.sh build).")
  endif()
  add_executable(make_langpack ${SLAPDUEL_LANGPACK_SOURCES})
  target_include_directories(make_langpack PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(make_langpack PRIVATE PkgConfig::SLAPDUEL_HARFBUZZ)
  slapduel_warnings(make_langpack)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/render/StbImpl.cpp PROPERTIES COMPILE_OPTIONS "-w")
  set(SLAPDUEL_LANGPACK_TOOL $<TARGET_FILE:make_langpack>)
  set(SLAPDUEL_LANG_DIR ${CMAKE_BINARY_DIR}/share/slapduel/lang)
endif()

# ---- the packs: CODE, then the fonts its texts come from
set(SLAPDUEL_POT ${CMAKE_SOURCE_DIR}/po/slapduel.pot)
set(SLAPDUEL_LANGUAGES
  "es|${SLAPDUEL_LATIN}" "pt-BR|${SLAPDUEL_LATIN}" "fr|${SLAPDUEL_LATIN}" "de|${SLAPDUEL_LATIN}"
  "it|${SLAPDUEL_LATIN}" "tr|${SLAPDUEL_LATIN}" "pl|${SLAPDUEL_LATIN}" "ru|${SLAPDUEL_LATIN}"
  "uk|${SLAPDUEL_LATIN}" "id|${SLAPDUEL_LATIN}" "vi|${SLAPDUEL_LATIN}"
  "ja|${SLAPDUEL_JAPANESE}|${SLAPDUEL_LATIN}" "ko|${SLAPDUEL_KOREAN}|${SLAPDUEL_LATIN}"
  "zh-Hans|${SLAPDUEL_CHINESE}|${SLAPDUEL_LATIN}" "hi|${SLAPDUEL_DEVANAGARI}|${SLAPDUEL_LATIN}"
  "ar|${SLAPDUEL_ARABIC}|${SLAPDUEL_LATIN}" "en-XA|${SLAPDUEL_LATIN}")
set(SLAPDUEL_LANGUAGE_PACKS)
set(SLAPDUEL_LANGUAGE_CODES)
foreach(entry ${SLAPDUEL_LANGUAGES})
  string(REPLACE "|" ";" parts "${entry}")
  list(POP_FRONT parts code)
  set(fonts)
  set(font_files)
  foreach(f ${parts})
    list(APPEND fonts --font ${f})
    string(REGEX REPLACE "[#@].*$" "" file "${f}")
    list(APPEND font_files ${file})
  endforeach()
  if(code STREQUAL "en-XA")
    set(source --pseudo ${SLAPDUEL_POT})
    set(source_file ${SLAPDUEL_POT})
  else()
    set(source --po ${CMAKE_SOURCE_DIR}/po/${code}.po)
    set(source_file ${CMAKE_SOURCE_DIR}/po/${code}.po)
  endif()
  set(pack ${SLAPDUEL_LANG_DIR}/${code}.pack)
  add_custom_command(OUTPUT ${pack}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SLAPDUEL_LANG_DIR}
    COMMAND ${SLAPDUEL_LANGPACK_TOOL} --code ${code} --out ${pack} ${source} ${fonts}
    DEPENDS ${SLAPDUEL_LANGPACK_TOOL} ${source_file} ${font_files}
    COMMENT "Language pack ${code}"
    VERBATIM)
  list(APPEND SLAPDUEL_LANGUAGE_PACKS ${pack})
  list(APPEND SLAPDUEL_LANGUAGE_CODES ${code})
endforeach()
add_custom_target(slapduel_language_packs ALL DEPENDS ${SLAPDUEL_LANGUAGE_PACKS})

# The base glyphs are in every first visit's download: baked smaller than a language's, as
# small as the title's 170 units still draw crisp from.
set(SLAPDUEL_BASE_PIXELS 24 CACHE STRING "Bake size of the base glyphs, in pixels")
set(SLAPDUEL_BASE_GLYPHS_CPP ${CMAKE_BINARY_DIR}/generated/BaseGlyphs.cpp)
add_custom_command(OUTPUT ${SLAPDUEL_BASE_GLYPHS_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${SLAPDUEL_LANGPACK_TOOL} --code en --base --out ${CMAKE_BINARY_DIR}/generated/base.pack
          --cpp ${SLAPDUEL_BASE_GLYPHS_CPP} --pixels ${SLAPDUEL_BASE_PIXELS} --font ${SLAPDUEL_LATIN} --font ${SLAPDUEL_CHINESE}
          --font ${SLAPDUEL_ARABIC} --font ${SLAPDUEL_DEVANAGARI}
  DEPENDS ${SLAPDUEL_LANGPACK_TOOL} ${SLAPDUEL_FONT_LATIN} ${SLAPDUEL_FONT_CJK} ${SLAPDUEL_FONT_ARABIC}
          ${SLAPDUEL_FONT_DEVANAGARI}
  COMMENT "Baking the base glyphs"
  VERBATIM)
