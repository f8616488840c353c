# The browser build: WebAssembly through Emscripten, WebGL2 through its html5.h, Web Audio
# from the page itself. Writes ${CMAKE_BINARY_DIR}/dist/: our HTML shell, the game's script and
# WebAssembly named by their contents (compiled into ${CMAKE_BINARY_DIR}/game/), the web app
# manifest with its icons and the offline service worker.
#
#   emcmake cmake -S . -B build-web && cmake --build build-web
#
# Contents: compiler flags | header staging | renderer | web backend and entry | dist/ |
# bench/ | hello/

find_program(SLAPDUEL_NODE node REQUIRED)

# ---- compiler flags
# Debug info multiplies the .wasm several times over, so the browser build is always
# optimised, each target at its own level: the game logic, run up to 60 steps a frame, for
# speed; the rest (the renderer hands its work to the GPU, the backends run rarely) for
# size. No -O in the build type's flags: emcc seeing -Os anywhere on a command line stops
# clang inlining for the whole file, even with an -O2 after it.
set(SLAPDUEL_WEB_SPEED_OPT "-O2" CACHE STRING "Optimisation of the game logic in the browser build")
set(SLAPDUEL_WEB_SIZE_OPT "-Os" CACHE STRING "Optimisation of the rest of the browser build")
set(SLAPDUEL_WEB_LINK_OPT "-Os" CACHE STRING "Optimisation of the browser build's link (wasm-opt)")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-DNDEBUG")
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELWITHDEBINFO "${SLAPDUEL_WEB_LINK_OPT}")

# The game logic is also optimised across its files at the link (small calls between
# the world, its objects and the maths inline, as a native build's headers let them), and
# may use 128-bit SIMD (Chromium 91, Firefox 89, Safari 16.4 and node 16.4 on): together
# about a sixth off a frame of logic, for a few hundred bytes.
set(SLAPDUEL_WEB_SPEED_CODEGEN -flto -msimd128)
# Emscripten builds the C++ library at -Oz, its strings down to calls for their length and
# capacity: the game logic makes its own copies of the library code it uses, at its own
# level (the scenes build every name with it), for 2.5 KB of the download.
list(APPEND SLAPDUEL_WEB_SPEED_CODEGEN -D_LIBCPP_DISABLE_EXTERN_TEMPLATE)
# What links the game logic links the optimisable copies of the C and C++ libraries too,
# so their string and allocation calls inline into it. Only small functions with one
# caller are folded into it at the link: the engine optimises each function once it has
# run a while, and a frame folded into one huge function ran unoptimised for its first
# matches.
set(SLAPDUEL_WEB_LOGIC_LINK -flto -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=200)

# Nothing in the browser build catches a C++ exception (a throw could only end the page),
# so it is built without them: a throw aborts at once, as an uncaught one did, and the
# unwinding tables and cleanup paths, a twentieth of the download, are gone.
set(SLAPDUEL_WEB_EXCEPTIONS -fno-exceptions)

# `opt`: SPEED or SIZE.
function(slapduel_web_flags target opt)
  target_compile_options(${target} PRIVATE ${SLAPDUEL_WEB_${opt}_OPT} ${SLAPDUEL_WEB_EXCEPTIONS}
    # clang 14 warns about the experimental coroutine header it alone provides
    -Wno-deprecated-experimental-coroutine)
  if(opt STREQUAL "SPEED")
    target_compile_options(${target} PRIVATE ${SLAPDUEL_WEB_SPEED_CODEGEN})
  endif()
  target_include_directories(${target} SYSTEM PRIVATE ${SLAPDUEL_STAGING_INCLUDE})
  target_link_options(${target} PRIVATE ${SLAPDUEL_WEB_EXCEPTIONS})
endfunction()

# ---- header staging
# emcc gets only the header-only libraries it needs, never all of /usr/include (whose
# glibc and GL headers would shadow Emscripten's own): stb_truetype for the font bake and
# the JSON library of the hosts (hosts/common/Json.h).
set(SLAPDUEL_STAGING_INCLUDE ${CMAKE_BINARY_DIR}/staging-include)
function(slapduel_stage lib into)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "The browser build needs /usr/include/${lib}: bash scripts/deps.sh build")
  endif()
  if(NOT EXISTS ${into}/${lib})
    file(COPY /usr/include/${lib} DESTINATION ${into})
  endif()
  file(MAKE_DIRECTORY ${into})
endfunction()
slapduel_stage(stb ${SLAPDUEL_STAGING_INCLUDE})
slapduel_stage(nlohmann ${SLAPDUEL_STAGING_INCLUDE})

slapduel_layer(slapduel_hosts_common DIRS hosts/common LINKS slapduel_engine)
foreach(layer engine rules scenes game)
  slapduel_web_flags(slapduel_${layer} SPEED)
endforeach()
# What builds the scenes runs once at each scene load, and what the game says and its
# settings screen once a frame at most, never in a frame's steps: all built for size.
file(GLOB SLAPDUEL_WEB_ONCE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/scenes/*.cpp)
list(APPEND SLAPDUEL_WEB_ONCE_SOURCES ${CMAKE_SOURCE_DIR}/src/game/Announcer.cpp
  ${CMAKE_SOURCE_DIR}/src/game/SettingsScreen.cpp)
set_source_files_properties(${SLAPDUEL_WEB_ONCE_SOURCES} PROPERTIES COMPILE_OPTIONS ${SLAPDUEL_WEB_SIZE_OPT})
slapduel_web_flags(slapduel_hosts_common SIZE)

# ---- renderer (the desktop's GLES 3.0 code, unchanged, on WebGL2)
include(${CMAKE_SOURCE_DIR}/src/render/Render.cmake)
slapduel_web_flags(slapduel_render SIZE)

# ---- web backend and entry point
# The clip synthesiser serves the browser as it serves the window (the browser plays the
# clips through Web Audio itself: hosts/web/WebAudio.h), and the browser store keeps the
# settings file's text.
slapduel_layer(slapduel_hosts_audio DIRS hosts/audio LINKS slapduel_engine)
slapduel_web_flags(slapduel_hosts_audio SIZE)
slapduel_layer(slapduel_hosts_web DIRS hosts/web
  LINKS slapduel_render slapduel_game slapduel_hosts_common slapduel_hosts_audio)
slapduel_web_flags(slapduel_hosts_web SIZE)
# EM_ASM and EM_JS bodies are JavaScript, with $0-style arguments.
target_compile_options(slapduel_hosts_web PRIVATE -Wno-dollar-in-identifier-extension)
add_executable(slapduel_web src/app/web_main.cpp)
set_target_properties(slapduel_web PROPERTIES
  OUTPUT_NAME slapduel SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/game)
target_link_libraries(slapduel_web PRIVATE slapduel_hosts_web)
slapduel_web_flags(slapduel_web SIZE)
target_link_options(slapduel_web PRIVATE ${SLAPDUEL_WEB_LOGIC_LINK})
slapduel_warnings(slapduel_web)
# EM_ASM and EM_JS bodies are JavaScript, with $0-style arguments.
target_compile_options(slapduel_web PRIVATE -Wno-dollar-in-identifier-extension)

# The linked module's data as one segment: a sixteenth less to download (one-data-segment.mjs).
add_custom_command(TARGET slapduel_web POST_BUILD
  COMMAND ${SLAPDUEL_NODE} ${CMAKE_SOURCE_DIR}/cmake/one-data-segment.mjs ${CMAKE_BINARY_DIR}/game/slapduel.wasm
  VERBATIM)

set(SLAPDUEL_WEB_EXPORTS
  _main _sd_web_state _sd_web_button _sd_web_buttons _sd_web_shown _sd_web_analytics _sd_web_layer _sd_web_layer_event
  _sd_web_between_matches _sd_web_language_arrived _sd_web_resume_loop)
string(REPLACE ";" "," SLAPDUEL_WEB_EXPORTS_CSV "${SLAPDUEL_WEB_EXPORTS}")
target_link_options(slapduel_web PRIVATE
  -sENVIRONMENT=web
  # No files in a browser: the log is the console (stdout and stderr need no file system),
  # the settings are localStorage. Leaves out a third of the JavaScript.
  -sFILESYSTEM=0
  # WebGL2's core is all the renderer uses: no enabling of every extension the browser
  # offers (a round trip to the GPU process each) while the first frame waits.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
  -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0
  -sGL_POOL_TEMP_BUFFERS=0
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=${SLAPDUEL_WEB_EXPORTS_CSV}
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  -lhtml5)

# ---- dist/: the shell, manifest, icons and service worker beside the .js and .wasm
file(GLOB SLAPDUEL_WEB_SHELL CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
  ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.mjs ${CMAKE_SOURCE_DIR}/web/tools/*.mjs
  ${CMAKE_SOURCE_DIR}/web/screenshots/*.jpg)
# Runs after every build of the game (and alone when only the shell changed).
add_custom_target(slapduel_web_shell ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
  COMMAND ${SLAPDUEL_NODE} ${CMAKE_SOURCE_DIR}/web/tools/stage-dist.mjs
          ${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}/game ${CMAKE_BINARY_DIR}/dist
  DEPENDS slapduel_web ${SLAPDUEL_WEB_SHELL} ${SLAPDUEL_LANGUAGE_PACKS}
  VERBATIM)
add_dependencies(slapduel_web_shell slapduel_language_packs)

# ---- bench/: the game-logic benchmark as WebAssembly for node (built on demand by
# bench/web_logic_speed.sh), with the very libraries and flags the page runs
if(SLAPDUEL_BENCH)
  # The driver and its bot at the logic's level too: they are not what is measured.
  slapduel_layer(slapduel_hosts_headless DIRS hosts/headless LINKS slapduel_game slapduel_hosts_common)
  set_target_properties(slapduel_hosts_headless PROPERTIES EXCLUDE_FROM_ALL ON)
  slapduel_web_flags(slapduel_hosts_headless SPEED)
  target_compile_options(slapduel_hosts_headless PRIVATE -include ${CMAKE_SOURCE_DIR}/bench/support/FromCharsDouble.h)
  add_executable(match_logic EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/match_logic.cpp)
  set_target_properties(match_logic PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(match_logic PRIVATE slapduel_hosts_headless)
  slapduel_web_flags(match_logic SPEED)
  target_link_options(match_logic PRIVATE ${SLAPDUEL_WEB_LOGIC_LINK} -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
  # The golden journeys' poses and slaps as the browser's build plays them, reading the
  # scripts and recordings from the source tree.
  add_executable(journey_poses EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/journey_poses.cpp)
  set_target_properties(journey_poses PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(journey_poses PRIVATE slapduel_hosts_headless)
  slapduel_web_flags(journey_poses SPEED)
  target_include_directories(journey_poses PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(journey_poses PRIVATE SLAPDUEL_JOURNEYS_DIR="${CMAKE_SOURCE_DIR}/tests/journeys")
  target_link_options(journey_poses PRIVATE ${SLAPDUEL_WEB_LOGIC_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
endif()

# ---- hello/: the start-up baseline that bench/web_size_startup.sh measures the game against;
# hello-raf/: the older one, which waits for an animation frame, for its second line
foreach(variant hello hello-raf)
  set(target slapduel_web_${variant})
  string(REPLACE "-" "_" target ${target})
  add_executable(${target} bench/web_hello/hello.cpp)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME hello SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${variant})
  slapduel_web_flags(${target} SIZE)
  target_link_options(${target} PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  configure_file(bench/web_hello/index.html ${CMAKE_BINARY_DIR}/${variant}/index.html COPYONLY)
endforeach()
target_compile_definitions(slapduel_web_hello_raf PRIVATE HELLO_AT_ANIMATION_FRAME)
