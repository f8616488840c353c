// Small GL helpers shared by the renderer's passes.
#pragma once

#include <string>

namespace sd::render {

class ProgramStore;

// Compiles and links a program from GLSL ES 3.00 sources; 0 with a message on failure.
// With a store (ProgramStore.h), a program stored by an earlier run is taken from there,
// and one linked here is stored.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error,
                      ProgramStore* store = nullptr);
// The last shader or link error of buildProgram, for a one-line log.
const std::string& lastGlError();
// The name of the GL's renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"); in a browser the
// one WebGL names only on request, behind the page's "WebKit WebGL".
std::string glRendererName();

}  // namespace sd::render
