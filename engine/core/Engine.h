#pragma once
// The engine core in one include. Start here:
//   Object.h         objects, placement, hierarchy, component lookups
//   Component.h      components and their lifecycle callbacks
//   ComponentRegistry.h / Fields.h   designer fields (loading, cloning, dumps)
//   World.h          the frame loop and its order, destruction, scenes, subsystems
//   TimedCalls.h, RoutineRunner.h   a world's timed calls and routines (Routine.h: coroutines)
//   Event.h          multicast events
//   SceneBuilder.h   scene and template files built into objects; AsyncSceneLoad.h in the
//                    background; ContentFiles.h the content folder; Dump.h fields as JSON
//   Templates.h      object templates; CallbackList.h designer-bound callbacks
//   Log.h, Time.h, Input.h, InputScript.h, DataFolder.h, Random.h, Errors.h
//   AppFocus.h       whether the application has the focus (pausing, quiet sound)
//   ObjectPath.h (objects by path, "*" segments), ObjectDump.h (a subtree's fields as text)
//
// A component type names itself with STARLANE_COMPONENT(Name) and may declare its designer
// fields and callable methods in `static void Describe(engine::ComponentType<T>&)`. Scene files
// find types by name, so each module offers one `void RegisterXxxComponents()` that calls
// `engine::ComponentRegistry::Get().Register<T>()` for each of its types; the game lists them all
// once (game/GameComponents.cpp), called before content loads. (AddComponent<T>() registers T
// on its own.)
// Engine services hook into the frame as a Subsystem: `world.GetSubsystem<Physics>()` makes one
// per world on first use, constructed as `Physics(engine::World&)`.

#include "engine/core/AppFocus.h"
#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Dump.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Input.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectDump.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
