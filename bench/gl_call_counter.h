// Counts what the program asks of GL, whichever pass asks: the bench defines the draw,
// clear and blit entry points itself, counts, and forwards to the GL library's own.
#pragma once

namespace sd::bench {

struct GlCalls {
    long draws = 0;
    long triangles = 0;
    long clears = 0;
    long blits = 0;
};

// The counts since the last reset.
GlCalls& glCalls();
inline void resetGlCalls() { glCalls() = {}; }

}  // namespace sd::bench
