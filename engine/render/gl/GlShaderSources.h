#pragma once
// GLSL sources of the backend's programs, without their version line (see GlShader).

namespace engine::glsl {

inline constexpr int kMaxLights = 8;  // also the array size in the mesh shader

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kStarfieldVertex;
extern const char* const kStarfieldFragment;
extern const char* const kSpriteVertex;  // particles and flares
extern const char* const kSpriteFragment;
extern const char* const kCanvasVertex;  // the 2D layer
extern const char* const kCanvasFragment;

}  // namespace engine::glsl
