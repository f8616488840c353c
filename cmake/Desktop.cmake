# The windowed game `slapduel`: the renderer and the desktop backends (GLFW window with a
# GLES 3.0 context, OpenAL Soft audio, files in the data directory). Their tests are wired
# in tests/CMakeLists.txt.
find_package(glfw3 3.3 QUIET)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(SLAPDUEL_OPENAL QUIET IMPORTED_TARGET openal)
  pkg_check_modules(SLAPDUEL_GLES_PROBE QUIET glesv2)
endif()
if(NOT glfw3_FOUND OR NOT SLAPDUEL_OPENAL_FOUND OR NOT SLAPDUEL_GLES_PROBE_FOUND
   OR NOT EXISTS /usr/include/stb/stb_truetype.h
   OR NOT EXISTS /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  message(WARNING "The windowed game is not built: it needs libglfw3-dev, libgles-dev, libopenal-dev, "
                  "libstb-dev and fonts-dejavu-core (or configure with -DSLAPDUEL_DESKTOP=OFF).")
  return()
endif()

include(${CMAKE_SOURCE_DIR}/src/render/Render.cmake)

slapduel_layer(slapduel_hosts_audio DIRS hosts/audio LINKS slapduel_engine PkgConfig::SLAPDUEL_OPENAL)
slapduel_layer(slapduel_hosts_desktop DIRS hosts/desktop
  LINKS slapduel_render slapduel_game slapduel_hosts_common slapduel_hosts_audio glfw)
# stb_image_write is third-party code: compile it without our warnings.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/hosts/desktop/Screenshot.cpp PROPERTIES COMPILE_OPTIONS "-w")

add_executable(slapduel ${CMAKE_SOURCE_DIR}/src/app/desktop_main.cpp ${CMAKE_SOURCE_DIR}/src/app/WindowScript.cpp)
target_link_libraries(slapduel PRIVATE slapduel_hosts_desktop slapduel_cli)
slapduel_warnings(slapduel)

if(SLAPDUEL_BENCH)
  add_executable(render_frame_bench ${CMAKE_SOURCE_DIR}/bench/render_frame.cpp
    ${CMAKE_SOURCE_DIR}/bench/render_baseline.cpp ${CMAKE_SOURCE_DIR}/bench/gl_call_counter.cpp)
  target_link_libraries(render_frame_bench PRIVATE slapduel_hosts_desktop slapduel_hosts_headless ${CMAKE_DL_LIBS})
  slapduel_warnings(render_frame_bench)
  # The GLFW hello window bench/native_startup.sh measures the game's start against.
  add_executable(native_hello ${CMAKE_SOURCE_DIR}/bench/native_hello.cpp
    ${CMAKE_SOURCE_DIR}/src/hosts/desktop/StartupReport.cpp)
  target_include_directories(native_hello PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(native_hello PRIVATE glfw GLESv2)
  slapduel_warnings(native_hello)
endif()

include(${CMAKE_SOURCE_DIR}/packaging/Install.cmake)
