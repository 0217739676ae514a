#pragma once
// The platform in one include: the window with its OpenGL context and signals, its cursor image,
// keyboard and pointer translation, screenshots, and a clear-only render backend for window tests (the game
// draws with engine/render/gl).

#include "engine/platform/CursorImage.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/GlClearBackend.h"
#include "engine/platform/KeyMap.h"
#include "engine/platform/PointerSink.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
