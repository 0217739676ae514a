#pragma once
// The declared fields of an object tree as JSON, in the shape of a scene file's OBJECT, for
// debugging and scripted dumps.

#include "engine/core/Fields.h"

namespace engine {

class Object;

Json Dump(const Object& object);

}  // namespace engine
