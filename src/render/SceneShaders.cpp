#include "render/SceneShaders.h"

namespace sd::render {

// iRow0 to iRow2 are the rows of a 3x4 matrix, so each row's w is the translation. Before that
// transform, aCap * iParams.y slides a vertex along the model's own y: a vertex at y 1 with aCap 1
// and iParams.y 0.5 is transformed from 1.5, while one with aCap 0 stays put. In normalOf, a scale
// of (2, 1, 1) turns the normal (1, 1, 0) into the direction (1, 2, 0), leaning away from the
// stretched axis. A mirroring matrix has a negative determinant, hence the sign flip.
#define SD_INSTANCE_INPUTS                                                                    \
    "layout(location = 0) in vec3 aPos;\n"                                                    \
    "layout(location = 1) in vec3 aNormal;\n"                                                 \
    "layout(location = 2) in float aAccent;\n"                                                \
    "layout(location = 3) in float aCap;\n"                                                   \
    "layout(location = 4) in vec4 iRow0;\n"                                                   \
    "layout(location = 5) in vec4 iRow1;\n"                                                   \
    "layout(location = 6) in vec4 iRow2;\n"                                                   \
    "layout(location = 7) in vec4 iColor;\n"                                                  \
    "layout(location = 8) in vec4 iAccent;\n"                                                 \
    "layout(location = 9) in vec4 iParams;\n"                                                 \
    "uniform mat4 uViewProj;\n"                                                               \
    "vec3 worldOf(vec3 p) {\n"                                                                \
    "    vec4 q = vec4(p.x, p.y + aCap * iParams.y, p.z, 1.0);\n"                              \
    "    return vec3(dot(iRow0, q), dot(iRow1, q), dot(iRow2, q));\n"                         \
    "}\n"                                                                                     \
    /* The model is a rotation times a scale; its cofactors give the normals' directions */  \
    /* (the inverse transpose up to a factor), still where a scale is zero. Normalised */       \
    /* here: a thin shape's raw normal would overflow a half-float fragment stage. */           \
    "vec3 normalOf(vec3 n) {\n"                                                               \
    "    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);\n"                                        \
    "    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);\n"                                        \
    "    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);\n"                                        \
    "    vec3 m = cross(c1, c2) * n.x + cross(c2, c0) * n.y + cross(c0, c1) * n.z;\n"          \
    "    return normalize(dot(c0, cross(c1, c2)) < 0.0 ? -m : m);\n"                          \
    "}\n"

// Fog and vignette, shared by the lit and flat programs.
#define SD_FINISH                                                                 \
    "uniform vec3 uFog;\n"                                                        \
    "uniform float uFogDensity;\n"                                                \
    "uniform vec4 uViewport;\n" /* x, y, w, h in target pixels */                 \
    "uniform float uVignette;\n"                                                  \
    "vec3 finish(vec3 color, float dist, float emissive) {\n"                     \
    "    float k = uFogDensity * dist;\n"                                         \
    "    float fog = 1.0 - 1.0 / (1.0 + k + 0.5 * k * k);\n"                      \
    "    color = mix(color, uFog, clamp(fog, 0.0, 1.0) * (1.0 - emissive * 0.5));\n" \
    "    vec2 q = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0;\n" \
    "    return color * (1.0 - uVignette * smoothstep(0.45, 1.45, length(q)));\n" \
    "}\n"

// Banded diffuse for a toy-like look, softened so edges stay smooth.
#define SD_BANDED_DIFFUSE                                             \
    "float banded(float nl) {\n"                                      \
    "    float d = max(nl, 0.0);\n"                                   \
    "    return mix(d, smoothstep(0.0, 0.5, d), 0.5);\n"              \
    "}\n"

// The specular lobe from n.l and n.v alone: n.h = (n.l + n.v) / |l + v|, and
// |l + v|^2 = 2 + 2 l.v, so no half vector is normalised per pixel.
#define SD_SPECULAR                                                             \
    "float specular(float nl, float nv, vec3 toEye) {\n"                        \
    "    float s = max((nl + nv) * inversesqrt(max(2.0 + 2.0 * dot(uToSun, toEye), 1e-4)), 0.0);\n" \
    "    s *= s; s *= s; s *= s; s *= s; s *= s;\n"                             \
    "    return s * 0.18;\n"                                                    \
    "}\n"

// The lit shapes are the round ones, drawn in small triangles: what varies slowly over one
// (the fog by distance, the vignette by place on the screen, the specular lobe's
// normaliser) is worked out at the vertices and interpolated, and each pixel pays only for
// its own normal. Drawn at a vertex a few pixels from the next, the difference is below a
// step of 8-bit colour.
const char* const kLitVertexShader = "#version 300 es\n" SD_INSTANCE_INPUTS R"(
uniform vec3 uEye;
uniform vec3 uToSun;
uniform float uFogDensity;
uniform float uVignette;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vBase;
out vec3 vShade;  // fog amount, vignette factor, the specular lobe's normaliser
flat out float vEmissive;
void main() {
    vec3 w = worldOf(aPos);
    vWorld = w;
    vNormal = normalOf(aNormal);
    vBase = mix(iColor, iAccent, clamp(aAccent, 0.0, 1.0));
    vEmissive = iParams.x;
    gl_Position = uViewProj * vec4(w, 1.0);
    vec3 d = uEye - w;
    float dist = max(length(d), 1e-2);
    float k = uFogDensity * dist;
    float fog = clamp(1.0 - 1.0 / (1.0 + k + 0.5 * k * k), 0.0, 1.0);
    vec2 q = gl_Position.xy / max(gl_Position.w, 1e-3);
    float vignette = 1.0 - uVignette * smoothstep(0.45, 1.45, length(q));
    float lobe = inversesqrt(max(2.0 + 2.0 * dot(uToSun, d / dist), 1e-4));
    vShade = vec3(fog, vignette, lobe);
}
)";

// The light's uniforms the vertex stage shares keep its precision.
const char* const kLitFragmentShader = "#version 300 es\nprecision mediump float;\n"
                                       "uniform vec3 uSky;\nuniform vec3 uGround;\nuniform vec3 uSun;\n"
                                       "uniform highp vec3 uToSun;\nuniform highp vec3 uEye;\nuniform vec3 uFog;\n" SD_BANDED_DIFFUSE R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vBase;
in vec3 vShade;
flat in float vEmissive;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uEye - vWorld);
    vec3 hemi = mix(uGround, uSky, n.y * 0.5 + 0.5);
    float nl = dot(n, uToSun);
    float nv = dot(n, toEye);
    float facing = 1.0 - clamp(nv, 0.0, 1.0);
    float rim = facing * facing * facing * 0.25;
    float s = max((nl + nv) * vShade.z, 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;
    vec3 lit = vBase.rgb * (hemi * 0.62 + uSun * banded(nl) * 0.72) + (uSky * rim + uSun * (s * 0.18));
    vec3 color = mix(lit, vBase.rgb, vEmissive);
    color = mix(color, uFog, vShade.x * (1.0 - vEmissive * 0.5)) * vShade.y;
    fragColor = vec4(color, vBase.a);
}
)";

// Lighting a vertex instead of a pixel gives the same result only while a face's vertices share
// one normal. For that reason the fragment stage uses vNormal without normalising it again, and
// takes n.l ready made in vNL. vBase still goes along, as the emissive mix and the output alpha
// need the unlit colour. The weights 0.62 and 0.72 repeat those of the lit program; change them
// together or the two kinds of shape will no longer match.
const char* const kFlatVertexShader = "#version 300 es\n" SD_INSTANCE_INPUTS
                                      "uniform vec3 uSky;\nuniform vec3 uGround;\nuniform vec3 uSun;\n"
                                      "uniform vec3 uToSun;\n" SD_BANDED_DIFFUSE R"(
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLit;
out vec4 vBase;
out float vNL;
flat out float vEmissive;
void main() {
    vec3 w = worldOf(aPos);
    vec3 n = normalOf(aNormal);
    vec4 base = mix(iColor, iAccent, clamp(aAccent, 0.0, 1.0));
    float nl = dot(n, uToSun);
    vec3 hemi = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vLit = base.rgb * (hemi * 0.62 + uSun * banded(nl) * 0.72);
    vWorld = w;
    vNormal = n;
    vBase = base;
    vNL = nl;
    vEmissive = iParams.x;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// The light's uniforms are shared with the vertex stage, so they keep its precision.
const char* const kFlatFragmentShader = "#version 300 es\nprecision mediump float;\n"
                                        "uniform highp vec3 uSky;\nuniform highp vec3 uSun;\nuniform highp vec3 uToSun;\n"
                                        "uniform vec3 uEye;\n" SD_FINISH SD_SPECULAR R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLit;
in vec4 vBase;
in float vNL;
flat in float vEmissive;
out vec4 fragColor;
void main() {
    vec3 d = uEye - vWorld;
    float dd = max(dot(d, d), 1e-4);
    float inv = inversesqrt(dd);
    vec3 toEye = d * inv;
    float nv = dot(vNormal, toEye);
    float facing = 1.0 - clamp(nv, 0.0, 1.0);
    float rim = facing * facing * facing * 0.25;
    vec3 lit = vLit + (uSky * rim + uSun * specular(vNL, nv, toEye));
    fragColor = vec4(finish(mix(lit, vBase.rgb, vEmissive), dd * inv, vEmissive), vBase.a);
}
)";

// Here aAccent is the blob's weight across its shape and iColor.a its strength; the fragment stage
// squares the weight for a soft edge. Strength 0.5 at weight 0.5 writes 1 - 0.5 * 0.25 = 0.875,
// and weight 0 writes 1, which leaves the alpha alone under a minimum blend. Both passes run this
// same vertex code, so they cover the same pixels.
const char* const kBlobVertexShader = "#version 300 es\n" SD_INSTANCE_INPUTS R"(
out float vAccent;
flat out float vStrength;
void main() {
    vAccent = aAccent;
    vStrength = iColor.a;
    gl_Position = uViewProj * vec4(worldOf(aPos), 1.0);
}
)";

// Gathering keeps the darkest blob in the alpha (blended by minimum, cleared to 1);
// applying multiplies the colour by it and puts the alpha back to 1.
const char* const kBlobFragmentShader = R"(#version 300 es
precision mediump float;
uniform float uGather;
in float vAccent;
flat in float vStrength;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0, 0.0, 0.0, uGather > 0.5 ? 1.0 - vStrength * vAccent * vAccent : 1.0);
}
)";

}  // namespace sd::render
