# Installing the windowed game so that it shows in the desktop's menu, and its .deb:
#
#   cmake --install build --prefix DIR     DIR/bin/slapduel (and slapduel-headless),
#                                          DIR/share/applications/org.slapduel.SlapDuel.desktop,
#                                          DIR/share/metainfo/org.slapduel.SlapDuel.metainfo.xml,
#                                          DIR/share/icons/hicolor/NxN/apps/org.slapduel.SlapDuel.png
#   (cd build && cpack -G DEB)             slapduel_VERSION_ARCH.deb, installing into /usr
#
# Included by cmake/Desktop.cmake once the windowed game is built. The icons are drawn by
# the web page's own icon script, so they need Node.
include(GNUInstallDirs)

set(SLAPDUEL_APP_ID org.slapduel.SlapDuel)
set(SLAPDUEL_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(SLAPDUEL_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS slapduel slapduel-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Beside bin/ as in the build folder: the executables find them at ../share/slapduel/lang.
install(FILES ${SLAPDUEL_LANGUAGE_PACKS} DESTINATION ${CMAKE_INSTALL_DATADIR}/slapduel/lang)

# The menu entry names the executable by the path it is installed at, which only the
# install knows (cpack installs into /usr whatever the build's prefix), so it is written
# straight into the installed tree.
install(CODE "
  set(SLAPDUEL_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/slapduel\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${SLAPDUEL_APP_ID}.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${SLAPDUEL_PACKAGING}/${SLAPDUEL_APP_ID}.desktop.in\" \"\${entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")")

configure_file(${SLAPDUEL_PACKAGING}/${SLAPDUEL_APP_ID}.metainfo.xml
               ${SLAPDUEL_PACKAGING_OUT}/${SLAPDUEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SLAPDUEL_PACKAGING_OUT}/${SLAPDUEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(SLAPDUEL_NODE node)
if(SLAPDUEL_NODE)
  set(SLAPDUEL_ICON_STAMP ${SLAPDUEL_PACKAGING_OUT}/icons.stamp)
  add_custom_command(
    OUTPUT ${SLAPDUEL_ICON_STAMP}
    COMMAND ${SLAPDUEL_NODE} ${SLAPDUEL_PACKAGING}/icons.mjs ${SLAPDUEL_APP_ID} ${SLAPDUEL_PACKAGING_OUT}/hicolor
    COMMAND ${CMAKE_COMMAND} -E touch ${SLAPDUEL_ICON_STAMP}
    DEPENDS ${SLAPDUEL_PACKAGING}/icons.mjs ${CMAKE_SOURCE_DIR}/web/tools/icon.mjs
    COMMENT "Drawing the desktop icons")
  add_custom_target(slapduel_icons ALL DEPENDS ${SLAPDUEL_ICON_STAMP})
  install(DIRECTORY ${SLAPDUEL_PACKAGING_OUT}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
else()
  message(WARNING "Node is missing: the desktop icons are not drawn, and the install has none "
                  "(bash scripts/deps.sh web).")
endif()

# ---- the .deb
set(CPACK_PACKAGE_NAME slapduel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Slap-fight game: time your slaps on a sweeping meter")
set(CPACK_PACKAGE_DESCRIPTION "Two fighters take turns slapping across a table until one is knocked out; \
the player times each slap on a sweeping power meter. Career and championship modes, upgrades, \
keyboard and game-controller play.")
set(CPACK_PACKAGE_CONTACT "The Slap Duel developers <slapduel@example.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the executables link, as dpkg-shlibdeps finds them (dpkg-dev), and Mesa,
# which gives libGLESv2 and libEGL a driver to speak to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
