# The windowed game `slapduel`: the renderer, the desktop backends (GLFW window with a
# GLES 3.0 context, OpenAL Soft audio, files in the data directory) and their tests.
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

file(GLOB SLAPDUEL_DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/backends/desktop/*.cpp)
add_library(slapduel_desktop STATIC ${SLAPDUEL_DESKTOP_SOURCES})
target_link_libraries(slapduel_desktop PUBLIC slapduel_render slapduel_headless glfw PkgConfig::SLAPDUEL_OPENAL)
slapduel_warnings(slapduel_desktop)
# stb_image_write is third-party code: compile it without our warnings.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/backends/desktop/Screenshot.cpp PROPERTIES COMPILE_OPTIONS "-w")

add_executable(slapduel ${CMAKE_SOURCE_DIR}/src/app/desktop_main.cpp)
target_link_libraries(slapduel PRIVATE slapduel_desktop)
slapduel_warnings(slapduel)

# A scene of our own for the renderer: shapes, bursts, widgets and sprites.
add_executable(slapduel_render_scene ${CMAKE_SOURCE_DIR}/tests/render/RenderScene.cpp)
target_link_libraries(slapduel_render_scene PRIVATE slapduel_desktop)
slapduel_warnings(slapduel_render_scene)

if(SLAPDUEL_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  file(GLOB SLAPDUEL_DESKTOP_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/render/*_test.cpp ${CMAKE_SOURCE_DIR}/tests/desktop/*_test.cpp)
  if(SLAPDUEL_DESKTOP_TEST_SOURCES)
    add_executable(slapduel_desktop_tests ${SLAPDUEL_DESKTOP_TEST_SOURCES})
    # EGL: the renderer's tests draw into a pbuffer, with no display needed.
    target_link_libraries(slapduel_desktop_tests PRIVATE slapduel_desktop GTest::gtest GTest::gtest_main EGL)
    slapduel_warnings(slapduel_desktop_tests)
    add_test(NAME desktop_unit_tests COMMAND slapduel_desktop_tests)
  endif()

  find_program(SLAPDUEL_XVFB_RUN xvfb-run)
  if(SLAPDUEL_XVFB_RUN)
    add_test(NAME render_scene_screenshot
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/render/render_scene.sh
              $<TARGET_FILE:slapduel_render_scene> ${CMAKE_BINARY_DIR}/screenshots)
    add_test(NAME desktop_game_screenshots
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/game_screenshots.sh
              $<TARGET_FILE:slapduel> ${CMAKE_BINARY_DIR}/screenshots)
    set_tests_properties(render_scene_screenshot desktop_game_screenshots PROPERTIES TIMEOUT 600)
  endif()
endif()

if(SLAPDUEL_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/render_frame.cpp)
  add_executable(render_frame_bench ${CMAKE_SOURCE_DIR}/bench/render_frame.cpp
    ${CMAKE_SOURCE_DIR}/bench/render_baseline.cpp ${CMAKE_SOURCE_DIR}/bench/gl_call_counter.cpp)
  target_link_libraries(render_frame_bench PRIVATE slapduel_desktop ${CMAKE_DL_LIBS})
  slapduel_warnings(render_frame_bench)
endif()
