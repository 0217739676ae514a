#include "engine/render/gl/GlShaderSources.h"

namespace engine::glsl {

// Fog is shared by every scene program; additive surfaces fade out instead of turning grey.
#define STARLANE_FOG                                                                                     \
    "#ifdef FOG_MODE\n"                                                                                  \
    "#define fogMode FOG_MODE\n"                                                                         \
    "#else\n"                                                                                            \
    "uniform int fogMode;\n" /* 0 off, 1 linear, 2 exp, 3 exp squared */                                 \
    "#endif\n"                                                                                           \
    "uniform vec4 fogColour;\n"                                                                          \
    "uniform vec3 fogParams;\n" /* density, start, end */                                                \
    "float FogFactor(float d) {\n"                                                                       \
    "    if (fogMode == 1) return clamp((fogParams.z - d) / max(fogParams.z - fogParams.y, 1e-4), 0.0, " \
    "1.0);\n"                                                                                            \
    "#ifdef FOG_MODE\n"                                                                                  \
    "    if (fogMode == 2) return clamp(exp(-fogParams.x * d), 0.0, 1.0);\n"                             \
    "    if (fogMode == 3) { float x = fogParams.x * d; return clamp(exp(-x * x), 0.0, 1.0); }\n"        \
    "#else\n" /* one exp for both: a software renderer runs every branch for every pixel */              \
    "    if (fogMode >= 2) {\n"                                                                          \
    "        float x = fogParams.x * d;\n"                                                               \
    "        return clamp(exp(fogMode == 3 ? -x * x : -x), 0.0, 1.0);\n"                                 \
    "    }\n"                                                                                            \
    "#endif\n"                                                                                           \
    "    return 1.0;\n"                                                                                  \
    "}\n"

// The mesh programs are built per variant from these two sources (see GlMeshPrograms), with
// these defined in front: SHADING (0 lit, 1 unlit, 2 additive glow), TEXTURED, FOG_MODE,
// DIRECTIONAL and LOCAL (light counts: suns first, then point and spot lights), PER_VERTEX
// (lighting worked out at the vertices: exact for flat faces under suns alone). Without a
// texture, and lit at the vertices or not at all, the colour is finished at the vertices
// (AT_VERTICES): the renderer sets up one value per triangle corner instead of three.
#define STARLANE_MESH_LIGHTS                                                                 \
    "#define LIGHT_COUNT (DIRECTIONAL + LOCAL)\n"                                            \
    "#define AT_VERTICES (TEXTURED == 0 && (SHADING != 0 || PER_VERTEX != 0))\n"             \
    "#if SHADING == 0 && LIGHT_COUNT > 0\n"                                                  \
    "struct LightData {\n"                                                                   \
    "    vec4 position;\n"  /* w: 1 point, 2 spot */                                         \
    "    vec4 direction;\n" /* w: range */                                                   \
    "    vec4 colour;\n"    /* rgb premultiplied by intensity */                             \
    "    vec4 cone;\n"      /* cos of the outer and inner half angles */                     \
    "};\n"                                                                                   \
    "uniform LightData lights[LIGHT_COUNT];\n"                                               \
    "#endif\n"                                                                               \
    "vec3 Shine(vec3 n, vec3 p) {\n"                                                         \
    "    vec3 sum = vec3(0.0);\n"                                                            \
    "#if SHADING == 0 && LIGHT_COUNT > 0\n"                                                  \
    "    for (int i = 0; i < DIRECTIONAL; ++i)\n"                                            \
    "        sum += lights[i].colour.rgb * max(dot(n, -lights[i].direction.xyz), 0.0);\n"    \
    "    for (int i = DIRECTIONAL; i < LIGHT_COUNT; ++i) {\n"                                \
    "        LightData l = lights[i];\n"                                                     \
    "        vec3 d = l.position.xyz - p;\n"                                                 \
    "        float dist = length(d);\n"                                                      \
    "        vec3 toLight = d / max(dist, 1e-5);\n"                                          \
    "        float r = dist / max(l.direction.w, 1e-5);\n"                                   \
    "        float atten = clamp(1.0 - r * r, 0.0, 1.0);\n"                                  \
    "        atten *= atten;\n"                                                              \
    "        float cone = smoothstep(l.cone.x, l.cone.y, dot(-toLight, l.direction.xyz));\n" \
    "        atten *= l.position.w > 1.5 ? cone : 1.0;\n"                                    \
    "        sum += l.colour.rgb * max(dot(n, toLight), 0.0) * atten;\n"                     \
    "    }\n"                                                                                \
    "#endif\n"                                                                               \
    "    return sum;\n"                                                                      \
    "}\n"

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
// Per placement (see GlMeshInstances).
layout(location = 4) in mat4 model;
layout(location = 8) in mat3 normalMatrix;
layout(location = 11) in vec4 colour;
layout(location = 12) in vec4 emission;
layout(location = 13) in vec4 uvScaleOffset;
uniform mat4 viewProjection;
uniform vec4 ambient;
out vec3 vWorld;
out vec2 vUv;
#if FLAT_FACES
flat out vec3 vNormal;
flat out vec4 vColour;
flat out vec3 vLight;
#else
out vec3 vNormal;
out vec4 vColour;
out vec3 vLight;
#endif
flat out vec4 vEmission;
)" STARLANE_MESH_LIGHTS R"(
void main() {
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalMatrix * aNormal;
    vUv = aUv * uvScaleOffset.xy + uvScaleOffset.zw;
    vec4 base = colour * aColour;
    vEmission = emission;
#if PER_VERTEX
    vLight = ambient.rgb + Shine(normalize(vNormal), vWorld);
#else
    vLight = vec3(1.0);
#endif
#if AT_VERTICES
#if SHADING == 0
    base.rgb = base.rgb * vLight + emission.rgb;
#elif SHADING == 1
    base.rgb = base.rgb + emission.rgb;
#else
    base.rgb = base.rgb * base.a + emission.rgb;
#endif
#endif
    vColour = base;
    gl_Position = viewProjection * world;
}
)";

const char* const kMeshFragment =
    R"(
uniform vec4 ambient;
uniform vec3 eye;
uniform sampler2D mainTexture;
)" STARLANE_FOG STARLANE_MESH_LIGHTS R"(
in vec3 vWorld;
in vec2 vUv;
#if FLAT_FACES
flat in vec3 vNormal;
flat in vec4 vColour;
flat in vec3 vLight;
#else
in vec3 vNormal;
in vec4 vColour;
in vec3 vLight;
#endif
flat in vec4 vEmission;
out vec4 fragColour;

void main() {
    vec4 base = vColour;
#if TEXTURED
    base *= texture(mainTexture, vUv);
#endif
#if FOG_MODE > 0
    float fog = FogFactor(length(vWorld - eye));
#else
    float fog = 1.0;
#endif
#if AT_VERTICES && SHADING == 2
    fragColour = vec4(base.rgb * fog, 1.0);
#elif AT_VERTICES
    fragColour = vec4(mix(fogColour.rgb, base.rgb, fog), 1.0);
#elif SHADING == 2
    fragColour = vec4((base.rgb * base.a + vEmission.rgb) * fog, 1.0);
#else
    vec3 rgb = base.rgb;
#if SHADING == 0 && PER_VERTEX
    rgb = base.rgb * vLight;
#elif SHADING == 0
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    rgb = base.rgb * (ambient.rgb + Shine(n, vWorld));
#endif
    rgb += vEmission.rgb;
    fragColour = vec4(mix(fogColour.rgb, rgb, fog), 1.0);
#endif
}
)";

// One point per star (see GlStarfield), at the far depth, as small as its glow: a star looks as
// it would if every pixel of the sky searched a cube around the eye for its cell's star (the
// glow measured in the cube face's own units, so it keeps its size in pixels, and ending at the
// cell's nearest edge, where a search by cell would stop).
const char* const kStarfieldVertex = R"(
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec3 aColour;  // tint times brightness
layout(location = 2) in vec2 aShape;   // radians per unit of the face's uv there; the uv to its cell's edge
uniform mat4 skyViewProjection;  // projection and rotation, without the eye's position
uniform vec2 viewportSize;
uniform float pixelAngle;  // radians a pixel spans at the view's centre
uniform float glowUnit;    // pixels per unit of glow distance, at the view's centre
uniform float glowCutOff;  // glow distance beyond which a star adds under two steps of colour
flat out vec3 vColour;
flat out vec2 vCentre;      // the star in window pixels
flat out float vPerPixel;   // glow distance per pixel
flat out float vReach;      // squared glow distance where it ends: the cut-off or the cell's edge
void main() {
    vec4 clip = skyViewProjection * vec4(aDirection, 0.0);
    // Just inside the far plane: exactly on it, rounding would put some stars behind the clear.
    gl_Position = vec4(clip.xy, clip.w * (1.0 - 1.0 / 1048576.0), clip.w);
    vColour = aColour;
    vCentre = (clip.xy / clip.w * 0.5 + 0.5) * viewportSize;
    // Off the view's axis a radian spans more pixels: 1/cos along the edge, 1/cos^2 radially.
    float w = max(clip.w, 0.05);
    float unit = glowUnit * aShape.x / (w * sqrt(w));
    float reach = min(glowCutOff, aShape.y / pixelAngle);
    vPerPixel = 1.0 / unit;
    vReach = reach * reach;
    gl_PointSize = clamp(2.0 * reach * unit + 1.0, 1.0, 64.0);
}
)";

const char* const kStarfieldFragment = R"(
flat in vec3 vColour;
flat in vec2 vCentre;
flat in float vPerPixel;
flat in float vReach;
out vec4 fragColour;
void main() {
    vec2 q = (gl_FragCoord.xy - vCentre) * vPerPixel;
    float d2 = dot(q, q);
    fragColour = vec4(vColour * (exp(-0.9 * d2) * step(d2, vReach)), 1.0);
}
)";

// Sprites are quads made on the CPU in world space (particles) or in clip space (flares), one
// record each (given to its four vertices), their corners made here; the fragment makes a soft round spot, no
// texture needed.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aCentre;  // per quad
layout(location = 1) in vec3 aHalfX;
layout(location = 2) in vec3 aHalfY;
layout(location = 3) in vec4 aColour;
uniform mat4 viewProjection;
uniform vec3 eye;
out vec2 vUv;
flat out vec4 vColour;  // the same at every corner
out float vDistance;
uniform int triangles;
void main() {
    vec3 p;
    if (triangles != 0) {
        // Three vertices a sprite: an equilateral triangle a hundredth wider than the disc the
        // fragment lights, in the quad's own units (its corners at +-1).
        int k = gl_VertexID % 3;
        vec2 q = k == 0 ? vec2(0.0, 2.02) : vec2(k == 1 ? -1.7494 : 1.7494, -1.01);
        p = aCentre + aHalfX * q.x + aHalfY * q.y;
        vUv = q * 0.5 + 0.5;
    } else {
        // Four vertices a quad, at the corners (+x -y), (-x -y), (+x +y), (-x +y).
        int k = gl_VertexID & 3;
        vec2 corner = vec2(float(1 - (k & 1)), float(k >> 1));
        p = aCentre + aHalfX * (corner.x * 2.0 - 1.0) + aHalfY * (corner.y * 2.0 - 1.0);
        vUv = corner;
    }
    vColour = aColour;
    vDistance = length(p - eye);
    gl_Position = viewProjection * vec4(p, 1.0);
}
)";

const char* const kSpriteFragment = R"(
uniform int additive;
uniform int useFog;
)" STARLANE_FOG R"(
in vec2 vUv;
flat in vec4 vColour;
in float vDistance;
out vec4 fragColour;
void main() {
    vec2 q = vUv * 2.0 - 1.0;
    float r2 = dot(q, q);
    // Nothing at all beyond the disc inside the quad: the sprite batch leaves out sprites whose
    // disc holds no pixel centre.
    float spot = clamp(1.0 - r2, 0.0, 1.0);
    spot = spot * spot * (0.6 + 0.4 * exp(-r2 * 8.0));
    float fog = useFog != 0 ? FogFactor(vDistance) : 1.0;
    if (additive != 0)
        fragColour = vec4(vColour.rgb * vColour.a * spot * fog, 1.0);
    else
        fragColour = vec4(mix(fogColour.rgb, vColour.rgb, fog), vColour.a * spot);
}
)";

const char* const kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 screenSize;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCanvasFragment = R"(
uniform sampler2D image;
uniform int mode;  // 0 plain colour, 1 image, 2 glyph coverage in red
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
    // One sample, whatever the mode: a software renderer runs both sides of a branch for every
    // pixel, so a sample in each would be taken twice.
    vec4 t = texture(image, vUv);
    vec4 c = vColour;
    if (mode == 1) c *= t;
    else if (mode == 2) c.a *= t.r;
    fragColour = c;
}
)";

}  // namespace engine::glsl
