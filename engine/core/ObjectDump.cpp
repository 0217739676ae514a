/*
 * Turns an object subtree into text, parents before their children. DumpLines makes the list,
 * DumpObject appends an object's line and then recurses into its children, and FormatDumpValue
 * renders the Json that a field's dump returns, calling itself for nested lists and objects.
 */
#include "engine/core/ObjectDump.h"

#include <charconv>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// A double that survives the trip through float gets the float's digits: 0.1f widened to double
// prints 0.1. One that changes on the way keeps its own shortest digits.
std::string Shortest(double d) {
    char buf[64];
    auto f = static_cast<float>(d);
    // Fields hold floats; print what the designer would have written, not the double's tail.
    auto r = static_cast<double>(f) == d ? std::to_chars(buf, buf + sizeof buf, f)
                                         : std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

void DumpObject(const Object& o, std::vector<std::string>& out) {
    std::string line = "dump " + o.path() + " active=" + (o.activeInHierarchy() ? "1" : "0");
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        const Component& c = *o.component(i);
        for (const FieldInfo& f : c.type().fields)
            line += " " + c.type().name + "." + f.name + "=" + FormatDumpValue(f.dump(c));
    }
    out.push_back(std::move(line));
    for (std::size_t i = 0; i < o.childCount(); ++i) DumpObject(*o.child(i), out);
}

}  // namespace

std::string FormatDumpValue(const Json& v) {
    // Integers don't take this path; they reach the plain dump at the end. A float of 3.0 prints
    // as 3.
    if (v.is_number_float()) return Shortest(v.get<double>());
    if (v.is_array()) {
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + FormatDumpValue(v[i]);
        return s + "]";
    }
    if (v.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // The key goes through Json too, so quotes and line breaks in it are escaped.
            s += (first ? "" : ",") + Json(it.key()).dump() + ":" + FormatDumpValue(it.value());
            first = false;
        }
        return s + "}";
    }
    // Strings come out quoted and escaped, so a value never breaks its line.
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<std::string> DumpLines(const Object& root) {
    std::vector<std::string> out;
    DumpObject(root, out);
    return out;
}

}  // namespace engine
