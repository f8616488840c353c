# Turns a binary file into a C++ source that defines the embedded font accessors.
#   cmake -DINPUT=font.ttf -DOUTPUT=EmbeddedFont.cpp -P EmbedFile.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT}; do not edit.\n#include \"render/Font.h\"\n\nnamespace sd::render {\nnamespace {\nconst unsigned char kFont[${size}] = {\n${bytes}\n};\n}  // namespace\n\nconst unsigned char* embeddedFontData() { return kFont; }\nstd::size_t embeddedFontSize() { return sizeof kFont; }\n\n}  // namespace sd::render\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
