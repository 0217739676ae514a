#pragma once
// The path facility. Start here:
//   BezierPath.h     the smooth path through anchors (cubic segments, automatic or explicit handles)
//   VertexPath.h     that path sampled at an even spacing, with queries by index, fraction and
//                    travelled distance under an end-of-path rule
//   PathTransform.h  the object placement that carries local points into the world
//   PathCreator.h    the path component (designer data, world-space queries); needs engine_core
//   PathFollower.h   moves an object along a path component; needs engine_core

#include "engine/path/BezierPath.h"
#include "engine/path/PathTransform.h"
#include "engine/path/VertexPath.h"
