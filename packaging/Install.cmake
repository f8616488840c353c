# Installing the windowed game so that it shows in the desktop's menu, and its .deb:
#
#   cmake --install build --strip --prefix DIR
#     DIR/games/slapduel                                  (SLAPDUEL_INSTALL_GAMEDIR)
#     DIR/share/applications/org.slapduel.SlapDuel.desktop
#     DIR/share/metainfo/org.slapduel.SlapDuel.metainfo.xml
#     DIR/share/icons/hicolor/{16x16,...,512x512,scalable}/apps/org.slapduel.SlapDuel.{png,svg}
#     DIR/share/man/man6/slapduel.6.gz                    made from `slapduel --help` by help2man
#     DIR/share/doc/slapduel/{copyright,changelog.gz}
#     DIR/share/lintian/overrides/slapduel                what Debian's checker mistakes
#   (cd build && cpack -G DEB)                            slapduel_VERSION_ARCH.deb, into /usr
#
# The package is the game alone. The headless driver and the balance tool are for those who
# work on the game: they read its scripts, golden traces and report script from the source
# tree and are run from build/bin/, so they are not installed (a package of their own would
# carry the report script and matplotlib for nobody who plays).
#
# Everything installed is in the tree or made by the build: the icons are drawn once and
# committed (packaging/icons.mjs redraws them), so a build needs no Node. What each file
# says comes from one place: the version, dates and notes from packaging/changelog, the
# description from packaging/description.txt, the licences from LICENSE and
# packaging/fonts/. Included by cmake/Desktop.cmake once the windowed game is built.
include(GNUInstallDirs)

set(SLAPDUEL_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(SLAPDUEL_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
# Debian's policy puts games in /usr/games; /usr/local/games is on its PATH too.
set(SLAPDUEL_INSTALL_GAMEDIR games CACHE STRING "Where the game's executable is installed, below the prefix")
set(SLAPDUEL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/slapduel)
set(SLAPDUEL_CHANGELOG ${SLAPDUEL_PACKAGING}/changelog)
slapduel_changelog_releases(${SLAPDUEL_CHANGELOG} SLAPDUEL_RELEASES SLAPDUEL_RELEASE_EPOCH SLAPDUEL_MAINTAINER)
# What the metainfo shows, as scripts/screenshots.sh names them; docs/screenshots/ holds
# them for the home page.
set(SLAPDUEL_SCREENSHOTS
  "menu|The main menu, with the career and the championship"
  "meter|The player's turn: tap when the hand is near the middle of the meter"
  "slap|A slap lands"
  "levelcomplete|The level is won, and its coins are counted")

# ---- the game, stripped of what it needs not carry
install(TARGETS slapduel RUNTIME DESTINATION ${SLAPDUEL_INSTALL_GAMEDIR})
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SLAPDUEL_INSTALL_GAMEDIR}/slapduel\")
  endif()")
# Beside the game's folder as in the build folder: it finds them at ../share/slapduel/lang.
install(FILES ${SLAPDUEL_LANGUAGE_PACKS} DESTINATION ${CMAKE_INSTALL_DATADIR}/slapduel/lang)

# ---- the menu entry, icons and metainfo
# The menu entry names the executable by the path it is installed at, which only the
# install knows (cpack installs into /usr whatever the build's prefix), so it is written
# straight into the installed tree.
install(CODE "
  set(SLAPDUEL_EXEC \"\${CMAKE_INSTALL_PREFIX}/${SLAPDUEL_INSTALL_GAMEDIR}/slapduel\")
  set(SLAPDUEL_APP_ID \"${SLAPDUEL_APP_ID}\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${SLAPDUEL_APP_ID}.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${SLAPDUEL_PACKAGING}/${SLAPDUEL_APP_ID}.desktop.in\" \"\${entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")")

install(DIRECTORY ${SLAPDUEL_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The description's paragraphs, for the metainfo and the package alike.
file(READ ${SLAPDUEL_PACKAGING}/description.txt SLAPDUEL_DESCRIPTION)
string(REGEX REPLACE "\n+$" "" SLAPDUEL_DESCRIPTION "${SLAPDUEL_DESCRIPTION}")
string(REPLACE "\n\n" "</p>\n    <p>" SLAPDUEL_DESCRIPTION_XML "${SLAPDUEL_DESCRIPTION}")
string(REGEX REPLACE "([^>])\n" "\\1 " SLAPDUEL_DESCRIPTION_XML "${SLAPDUEL_DESCRIPTION_XML}")
set(SLAPDUEL_DESCRIPTION_XML "    <p>${SLAPDUEL_DESCRIPTION_XML}</p>")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SLAPDUEL_PACKAGING}/description.txt)
set(SLAPDUEL_SCREENSHOTS_XML "")
set(kind default)
foreach(shot IN LISTS SLAPDUEL_SCREENSHOTS)
  string(REPLACE "|" ";" shot "${shot}")
  list(GET shot 0 name)
  list(GET shot 1 caption)
  string(APPEND SLAPDUEL_SCREENSHOTS_XML
    "    <screenshot type=\"${kind}\">\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\">${SLAPDUEL_HOMEPAGE}screenshots/${name}.png</image>\n"
    "    </screenshot>\n")
  set(kind extra)
endforeach()
string(REGEX REPLACE "\n$" "" SLAPDUEL_SCREENSHOTS_XML "${SLAPDUEL_SCREENSHOTS_XML}")
configure_file(${SLAPDUEL_PACKAGING}/${SLAPDUEL_APP_ID}.metainfo.xml.in
               ${SLAPDUEL_PACKAGING_OUT}/${SLAPDUEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SLAPDUEL_PACKAGING_OUT}/${SLAPDUEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# ---- the manual page, made from the help (packaging/slapduel.h2m.in adds what a help leaves out)
find_program(SLAPDUEL_HELP2MAN help2man)
find_program(SLAPDUEL_GZIP gzip)
set(SLAPDUEL_MANUAL "")
if(SLAPDUEL_HELP2MAN AND SLAPDUEL_GZIP)
  set(SLAPDUEL_MANUAL ${SLAPDUEL_PACKAGING_OUT}/slapduel.6.gz)
  configure_file(${SLAPDUEL_PACKAGING}/slapduel.h2m.in ${SLAPDUEL_PACKAGING_OUT}/slapduel.h2m @ONLY)
  add_custom_command(
    OUTPUT ${SLAPDUEL_MANUAL}
    # The changelog's date, not today's, so the same source makes the same page.
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SLAPDUEL_RELEASE_EPOCH}
            ${SLAPDUEL_HELP2MAN} --no-info --section=6 --include=${SLAPDUEL_PACKAGING_OUT}/slapduel.h2m
            --output=${SLAPDUEL_PACKAGING_OUT}/slapduel.6 $<TARGET_FILE:slapduel>
    COMMAND ${SLAPDUEL_GZIP} -9nf ${SLAPDUEL_PACKAGING_OUT}/slapduel.6
    DEPENDS slapduel ${SLAPDUEL_PACKAGING_OUT}/slapduel.h2m
    COMMENT "Making the manual page from slapduel --help"
    VERBATIM)
  add_custom_target(slapduel_manual ALL DEPENDS ${SLAPDUEL_MANUAL})
  install(FILES ${SLAPDUEL_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man is missing: the install has no manual page, and cpack makes no .deb "
                  "(bash scripts/deps.sh packaging).")
endif()

# ---- the copyright (Debian's machine-readable format) and the changelog
# A licence's text as a field of the copyright file: each line indented, blank ones a dot.
function(slapduel_copyright_text file var)
  file(READ ${file} text)
  string(FIND "${text}" "Permission" start)
  string(SUBSTRING "${text}" ${start} -1 text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${var} " ${text}" PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()
slapduel_copyright_text(${CMAKE_SOURCE_DIR}/LICENSE SLAPDUEL_EXPAT_TEXT)
slapduel_copyright_text(${SLAPDUEL_PACKAGING}/fonts/DejaVu-LICENSE SLAPDUEL_FONT_TEXT)
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE copyright_line REGEX "^Copyright \\(c\\) ")
string(REGEX REPLACE "^Copyright \\(c\\) " "" SLAPDUEL_COPYRIGHT "${copyright_line}")
configure_file(${SLAPDUEL_PACKAGING}/copyright.in ${SLAPDUEL_PACKAGING_OUT}/copyright @ONLY)
install(FILES ${SLAPDUEL_PACKAGING_OUT}/copyright DESTINATION ${SLAPDUEL_DOCDIR})

install(FILES ${SLAPDUEL_PACKAGING}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME slapduel)

set(SLAPDUEL_CHANGELOG_GZ ${SLAPDUEL_PACKAGING_OUT}/changelog.gz)
add_custom_command(
  OUTPUT ${SLAPDUEL_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E copy ${SLAPDUEL_CHANGELOG} ${SLAPDUEL_PACKAGING_OUT}/changelog
  COMMAND ${SLAPDUEL_GZIP} -9nf ${SLAPDUEL_PACKAGING_OUT}/changelog
  DEPENDS ${SLAPDUEL_CHANGELOG}
  VERBATIM)
add_custom_target(slapduel_changelog ALL DEPENDS ${SLAPDUEL_CHANGELOG_GZ})
install(FILES ${SLAPDUEL_CHANGELOG_GZ} DESTINATION ${SLAPDUEL_DOCDIR})

# ---- the .deb
set(CPACK_PACKAGE_NAME slapduel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slap-fight game: time your slaps on a sweeping meter")
# CPack puts the summary first, and a full stop on each blank line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${SLAPDUEL_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${SLAPDUEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SLAPDUEL_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the executable links, as dpkg-shlibdeps finds them. GLFW's own brings
# libgl1 and through it Mesa, whose drivers (the software ones too) make the contexts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read by packaging/CPackChecks.cmake when cpack runs.
set(CPACK_PROJECT_CONFIG_FILE ${SLAPDUEL_PACKAGING}/CPackChecks.cmake)
set(CPACK_SLAPDUEL_BUILD_TYPE "${CMAKE_BUILD_TYPE}")
set(CPACK_SLAPDUEL_HARDENED "${SLAPDUEL_DPKG_BUILDFLAGS}")
set(CPACK_SLAPDUEL_MANUAL "${SLAPDUEL_MANUAL}")
include(CPack)
