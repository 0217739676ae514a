#pragma once
// The platform in one include: the window with its OpenGL context and signals, its cursor image,
// keyboard and pointer translation. The game draws, and reads frames back, with engine/render/gl.

#include "engine/platform/CursorImage.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/KeyMap.h"
#include "engine/platform/PointerSink.h"
#include "engine/platform/Window.h"
