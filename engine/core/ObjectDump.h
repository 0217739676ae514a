#pragma once
// A readable dump of a subtree for logs and scripts: one line per object, depth first,
//   dump FULL/PATH active=0|1 Component.field=VALUE ...
// with every declared field of every component, values written as in content files (numbers,
// quoted strings, booleans, lists). active is whether the object is active in the hierarchy.

#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Object;

std::vector<std::string> DumpLines(const Object& root);
// One value on one line; floats in their shortest form ("0.1", not "0.10000000149011612").
std::string FormatDumpValue(const Json& value);

}  // namespace engine
