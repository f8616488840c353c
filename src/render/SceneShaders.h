// The 3D pass's GLSL ES 3.00 programs. All read the same instance attributes (SceneBatch.h):
//   lit    curved shapes: hemisphere and banded sun light, rim, specular, per pixel;
//   flat   flat-faced shapes: the same light, its face-constant part (hemisphere and sun)
//          once per vertex, what moves with the eye (rim, specular, fog) per pixel;
//   blob   blob shadows, gathered in the target's alpha and then applied to the colour.
// Lit and flat finish alike: fog by distance, then the vignette toward the frame's corners
// (here, not as a pass of its own). Powers go by multiplication and fog by a rational
// curve: software GL pays dearly for pow and exp per fragment.
#pragma once

namespace sd::render {

// Vertex attribute locations shared with MeshBank.
enum SceneAttribute : unsigned {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrAccent = 2,
    kAttrCap = 3,
    kAttrModelRow0 = 4,  // three rows, 4 to 6
    kAttrColor = 7,
    kAttrAccentColor = 8,
    kAttrParams = 9,
};

extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kFlatVertexShader;
extern const char* const kFlatFragmentShader;
extern const char* const kBlobVertexShader;
extern const char* const kBlobFragmentShader;

}  // namespace sd::render
