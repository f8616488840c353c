// Small GL helpers shared by the renderer's passes.
#pragma once

#include <string>

namespace sd::render {

// Compiles and links a program from GLSL ES 3.00 sources; 0 with a message on failure.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);
// The last shader or link error of buildProgram, for a one-line log.
const std::string& lastGlError();

}  // namespace sd::render
