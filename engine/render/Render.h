#pragma once
// Rendering in one include: meshes and their library, mesh filters and renderers, materials,
// cameras, lights, lens flares, global render settings, quality levels, particle systems and
// their renderers, animation players, and the render system with its backends.

#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

// Makes every render component type known to scene and template files.
void RegisterRenderComponents();

}  // namespace engine
