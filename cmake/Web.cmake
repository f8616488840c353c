# The browser build: WebAssembly through Emscripten, WebGL2 through its GLFW, Web Audio
# through its OpenAL. Writes ${CMAKE_BINARY_DIR}/dist/: our HTML shell, slapduel.js,
# slapduel.wasm, the web app manifest with its icons and the offline service worker.
#
#   emcmake cmake -S . -B build-web && cmake --build build-web
#
# Contents: compiler flags | header staging | renderer | web backend and entry | dist/

find_program(SLAPDUEL_NODE node REQUIRED)

# ---- compiler flags
# Debug info multiplies the .wasm several times over; the browser build is always optimised
# for size unless a build type is asked for explicitly.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-Os -DNDEBUG")
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-Os -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELWITHDEBINFO "-Os")

# Exceptions are off by default in Emscripten; the game and its libraries may throw.
set(SLAPDUEL_WEB_COMPILE_FLAGS -fexceptions
  # clang 14 warns about the experimental coroutine header it alone provides
  -Wno-deprecated-experimental-coroutine)

function(slapduel_web_flags target)
  target_compile_options(${target} PRIVATE ${SLAPDUEL_WEB_COMPILE_FLAGS})
  target_include_directories(${target} SYSTEM PRIVATE ${SLAPDUEL_STAGING_INCLUDE})
endfunction()

# ---- header staging
# emcc gets only the header-only libraries it needs, never all of /usr/include (whose
# glibc and GL headers would shadow Emscripten's own).
set(SLAPDUEL_STAGING_INCLUDE ${CMAKE_BINARY_DIR}/staging-include)
foreach(lib nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "The browser build needs /usr/include/${lib}: bash scripts/deps.sh build")
  endif()
  if(NOT EXISTS ${SLAPDUEL_STAGING_INCLUDE}/${lib})
    file(COPY /usr/include/${lib} DESTINATION ${SLAPDUEL_STAGING_INCLUDE})
  endif()
endforeach()
file(MAKE_DIRECTORY ${SLAPDUEL_STAGING_INCLUDE})

slapduel_web_flags(slapduel_platform)
slapduel_web_flags(slapduel_game)

# ---- renderer (the desktop's GLES 3.0 code, unchanged, on WebGL2)
include(${CMAKE_SOURCE_DIR}/src/render/Render.cmake)
slapduel_web_flags(slapduel_render)

# ---- web backend and entry point
file(GLOB SLAPDUEL_WEB_SOURCES CONFIGURE_DEPENDS src/backends/web/*.cpp)
# The desktop's OpenAL output and clip synthesiser serve the browser unchanged, and the
# browser store keeps the settings file's text.
add_executable(slapduel_web src/app/web_main.cpp ${SLAPDUEL_WEB_SOURCES}
  src/backends/desktop/ClipSynth.cpp src/backends/desktop/OpenAlAudio.cpp src/backends/common/SettingsText.cpp)
set_target_properties(slapduel_web PROPERTIES
  OUTPUT_NAME slapduel SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/dist)
target_link_libraries(slapduel_web PRIVATE slapduel_game slapduel_render)
slapduel_web_flags(slapduel_web)
slapduel_warnings(slapduel_web)
# EM_ASM and EM_JS bodies are JavaScript, with $0-style arguments.
target_compile_options(slapduel_web PRIVATE -Wno-dollar-in-identifier-extension)

set(SLAPDUEL_WEB_EXPORTS
  _main _sd_web_state _sd_web_button _sd_web_shown _sd_web_analytics _sd_web_layer _sd_web_layer_event)
string(REPLACE ";" "," SLAPDUEL_WEB_EXPORTS_CSV "${SLAPDUEL_WEB_EXPORTS}")
target_link_options(slapduel_web PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sUSE_GLFW=3
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=${SLAPDUEL_WEB_EXPORTS_CSV}
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  -lopenal
  -lhtml5)

# ---- dist/: the shell, manifest, icons and service worker beside the .js and .wasm
file(GLOB SLAPDUEL_WEB_SHELL CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
  ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.mjs ${CMAKE_SOURCE_DIR}/web/tools/*.mjs)
# Runs after every build of the game (and alone when only the shell changed).
add_custom_target(slapduel_web_shell ALL
  COMMAND ${SLAPDUEL_NODE} ${CMAKE_SOURCE_DIR}/web/tools/stage-dist.mjs
          ${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}/dist
  DEPENDS slapduel_web ${SLAPDUEL_WEB_SHELL}
  VERBATIM)
