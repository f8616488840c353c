# Writes the window's icons into a C++ source, so the executable carries them wherever it
# runs from (a build tree has no icon theme). Run as a script at build time:
#   cmake -DTHEME=packaging/icons/hicolor -DNAME=org.slapduel.SlapDuel -DSIZES="16;32" -DOUT=file.cpp -P EmbedIcons.cmake
set(arrays "")
set(entries "")
foreach(size ${SIZES})
  set(png "${THEME}/${size}x${size}/apps/${NAME}.png")
  if(NOT EXISTS "${png}")
    message(FATAL_ERROR "no icon ${png}")
  endif()
  file(READ "${png}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char kIcon${size}[] = {\n    ${bytes}\n};\n")
  string(APPEND entries "    {${size}, kIcon${size}, sizeof kIcon${size}},\n")
endforeach()
file(WRITE "${OUT}.tmp" "// Made by cmake/EmbedIcons.cmake from ${NAME}.png in each size.
#include \"hosts/desktop/WindowIcon.h\"

namespace sd::desktop {
namespace {
${arrays}
const EmbeddedPng kIcons[] = {
${entries}};
}  // namespace

std::span<const EmbeddedPng> windowIconPngs() { return kIcons; }

}  // namespace sd::desktop
")
# Only a changed file is rewritten, so an unchanged icon recompiles nothing.
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
