#include "engine/render/gl/GlShaderSources.h"

namespace engine::glsl {

// Fog is shared by every scene program; additive surfaces fade out instead of turning grey.
#define STARLANE_FOG                                                                                     \
    "uniform int fogMode;\n" /* 0 off, 1 linear, 2 exp, 3 exp squared */                                 \
    "uniform vec4 fogColour;\n"                                                                          \
    "uniform vec3 fogParams;\n" /* density, start, end */                                                \
    "float FogFactor(float d) {\n"                                                                       \
    "    if (fogMode == 1) return clamp((fogParams.z - d) / max(fogParams.z - fogParams.y, 1e-4), 0.0, " \
    "1.0);\n"                                                                                            \
    "    if (fogMode == 2) return clamp(exp(-fogParams.x * d), 0.0, 1.0);\n"                             \
    "    if (fogMode == 3) { float x = fogParams.x * d; return clamp(exp(-x * x), 0.0, 1.0); }\n"        \
    "    return 1.0;\n"                                                                                  \
    "}\n"

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec4 uvScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalMatrix * aNormal;
    vUv = aUv * uvScaleOffset.xy + uvScaleOffset.zw;
    vColour = aColour;
    gl_Position = viewProjection * world;
}
)";

const char* const kMeshFragment =
    R"(
struct LightData {
    vec4 position;   // w: 0 directional, 1 point, 2 spot
    vec4 direction;  // w: range
    vec4 colour;     // rgb premultiplied by intensity
    vec4 cone;       // cos of the outer and inner half angles
};
uniform LightData lights[8];
uniform int lightCount;
uniform int shading;  // 0 lit, 1 unlit, 2 additive glow
uniform vec4 colour;
uniform vec4 emission;
uniform vec4 ambient;
uniform vec3 eye;
uniform int hasTexture;
uniform sampler2D mainTexture;
)" STARLANE_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;

vec3 Shine(vec3 n, vec3 p) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < lightCount; ++i) {
        LightData l = lights[i];
        vec3 toLight;
        float atten = 1.0;
        if (l.position.w < 0.5) {
            toLight = -l.direction.xyz;
        } else {
            vec3 d = l.position.xyz - p;
            float dist = length(d);
            toLight = d / max(dist, 1e-5);
            float r = dist / max(l.direction.w, 1e-5);
            atten = clamp(1.0 - r * r, 0.0, 1.0);
            atten *= atten;
            if (l.position.w > 1.5) {
                float c = dot(-toLight, l.direction.xyz);
                atten *= smoothstep(l.cone.x, l.cone.y, c);
            }
        }
        sum += l.colour.rgb * max(dot(n, toLight), 0.0) * atten;
    }
    return sum;
}

void main() {
    vec4 base = colour * vColour;
    if (hasTexture != 0) base *= texture(mainTexture, vUv);
    float fog = FogFactor(length(vWorld - eye));
    if (shading == 2) {
        fragColour = vec4((base.rgb * base.a + emission.rgb) * fog, 1.0);
        return;
    }
    vec3 rgb = base.rgb;
    if (shading == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        rgb = base.rgb * (ambient.rgb + Shine(n, vWorld));
    }
    rgb += emission.rgb;
    fragColour = vec4(mix(fogColour.rgb, rgb, fog), 1.0);
}
)";

// A full-screen triangle; each pixel looks up its view direction and finds the star of its
// cell on a cube around the eye, so the sky is fixed in the world and the same every frame.
const char* const kStarfieldVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kStarfieldFragment = R"(
uniform mat4 inverseViewProjection;
uniform vec4 background;
uniform float pixelAngle;  // radians a pixel spans, so stars stay a pixel or two wide
in vec2 vNdc;
out vec4 fragColour;

float Hash(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.x + p.y) * p.z);
}

float Layer(vec3 dir, float cells, float chance, float seed) {
    vec3 a = abs(dir);
    vec3 face;
    vec2 uv;
    if (a.x >= a.y && a.x >= a.z) { uv = dir.yz / a.x; face = vec3(sign(dir.x), 0.0, 0.0); }
    else if (a.y >= a.z) { uv = dir.xz / a.y; face = vec3(0.0, sign(dir.y), 0.0); }
    else { uv = dir.xy / a.z; face = vec3(0.0, 0.0, sign(dir.z)); }
    vec2 g = (uv * 0.5 + 0.5) * cells;
    vec2 cell = floor(g);
    vec3 key = vec3(cell, seed) + face * 1013.0;
    if (Hash(key) > chance) return 0.0;
    vec2 centre = cell + 0.2 + 0.6 * vec2(Hash(key + 17.0), Hash(key + 41.0));
    float cellAngle = 2.0 / cells;
    float d = length(g - centre) * cellAngle / max(pixelAngle, 1e-6);
    float glow = exp(-d * d * 0.9);
    return glow * (0.35 + 0.65 * Hash(key + 73.0));
}

void main() {
    vec4 far = inverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = inverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float s = Layer(dir, 160.0, 0.10, 1.0) + Layer(dir, 60.0, 0.05, 2.0) * 1.4;
    vec3 tint = mix(vec3(0.75, 0.85, 1.0), vec3(1.0, 0.9, 0.75), Hash(floor(dir * 90.0)));
    fragColour = vec4(background.rgb + tint * s, 1.0);
}
)";

// Sprites are built on the CPU in world space (particles) or in clip space (flares); the
// fragment makes a soft round spot so no texture is needed.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 viewProjection;
uniform vec3 eye;
out vec2 vUv;
out vec4 vColour;
out float vDistance;
void main() {
    vUv = aUv;
    vColour = aColour;
    vDistance = length(aPosition - eye);
    gl_Position = viewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kSpriteFragment = R"(
uniform int additive;
uniform int useFog;
)" STARLANE_FOG R"(
in vec2 vUv;
in vec4 vColour;
in float vDistance;
out vec4 fragColour;
void main() {
    vec2 q = vUv * 2.0 - 1.0;
    float r2 = dot(q, q);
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
    vec4 c = vColour;
    if (mode == 1) c *= texture(image, vUv);
    else if (mode == 2) c.a *= texture(image, vUv).r;
    fragColour = c;
}
)";

}  // namespace engine::glsl
