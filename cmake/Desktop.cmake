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
# The desktop entry's id: the window's X11 class, the icon's and the metainfo's name.
set(SLAPDUEL_APP_ID org.slapduel.SlapDuel)
# Where the game is played in a browser, said to those whose machine cannot open a window.
set(SLAPDUEL_HOMEPAGE "https://slapduel.example/" CACHE STRING "The game's home page, where its browser version plays")

# The window's icons, the menu entry's own PNGs held in the executable.
set(SLAPDUEL_ICON_THEME ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor)
set(SLAPDUEL_WINDOW_ICON_SIZES 16 32 48 64 128)
set(SLAPDUEL_WINDOW_ICON_CPP ${CMAKE_BINARY_DIR}/generated/WindowIcons.cpp)
set(icon_pngs)
foreach(size ${SLAPDUEL_WINDOW_ICON_SIZES})
  list(APPEND icon_pngs ${SLAPDUEL_ICON_THEME}/${size}x${size}/apps/${SLAPDUEL_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${SLAPDUEL_WINDOW_ICON_CPP}
  COMMAND ${CMAKE_COMMAND} -DTHEME=${SLAPDUEL_ICON_THEME} -DNAME=${SLAPDUEL_APP_ID}
          "-DSIZES=${SLAPDUEL_WINDOW_ICON_SIZES}" -DOUT=${SLAPDUEL_WINDOW_ICON_CPP}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedIcons.cmake
  DEPENDS ${icon_pngs} ${CMAKE_SOURCE_DIR}/cmake/EmbedIcons.cmake
  COMMENT "Embedding the window's icons"
  VERBATIM)

slapduel_layer(slapduel_hosts_desktop DIRS hosts/desktop
  LINKS slapduel_render slapduel_game slapduel_hosts_common slapduel_hosts_audio glfw)
target_sources(slapduel_hosts_desktop PRIVATE ${SLAPDUEL_WINDOW_ICON_CPP})
target_compile_definitions(slapduel_hosts_desktop PRIVATE SLAPDUEL_APP_ID="${SLAPDUEL_APP_ID}"
  SLAPDUEL_HOMEPAGE="${SLAPDUEL_HOMEPAGE}" SLAPDUEL_VERSION="${PROJECT_VERSION}")
# stb_image and stb_image_write are third-party code: compile them without our warnings.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/hosts/desktop/Png.cpp PROPERTIES COMPILE_OPTIONS "-w")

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
