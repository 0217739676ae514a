/*
 * Turns JSON into designer values with checks, and turns references back into JSON. Bad input ends
 * in LoadContext::Fail, which throws a ContentError naming the place, so the readers return no
 * error codes. Plain values are stored at once, while an object reference only queues a fixup,
 * since its target may not be built yet. During cloning, CloneContext::Map redirects references
 * that point inside the copied tree.
 */
#include "engine/core/Fields.h"

#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

// Goes from the outside in and skips the parts that are not set, giving for example: a.json:
// object 'Door': field 'speed'.
std::string LoadContext::Where() const {
    std::string w = file.empty() ? std::string("<content>") : file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!component.empty()) w += ": component '" + component + "'";
    if (!field.empty()) w += ": field '" + field + "'";
    return w;
}

void LoadContext::Fail(std::string_view what) const {
    throw ContentError(Where() + ": " + std::string(what));
}

// An object without an entry lies outside the copied tree and comes back unchanged, so a clone
// goes on pointing at the same outside object as its original.
Object* CloneContext::Map(Object* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
}

// FieldTraits<Ref<C>>::Copy casts the result straight back to C, so an entry must lead to a
// component of the original's type.
Component* CloneContext::Map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
}

namespace detail {

void ExpectNumber(const Json& j, const LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
}

void FailRange(const LoadContext& ctx, const std::string& lo, const std::string& hi) {
    ctx.Fail("expected a whole number from " + lo + " to " + hi);
}

void FailRange(const LoadContext& ctx, double largest) {
    char text[32];
    // Two significant digits are enough for a message: the largest float prints as 3.4e+38.
    std::snprintf(text, sizeof text, "%.2g", largest);
    ctx.Fail(std::string("expected a number from -") + text + " to " + text);
}

static void ReadFloats(const Json& j, const LoadContext& ctx, float* out, std::size_t n, const char* what) {
    if (!j.is_array() || j.size() != n) ctx.Fail(std::string("expected ") + what);
    for (std::size_t i = 0; i < n; ++i) {
        // Checked here as well as in ReadNumber, so that the message names the whole expected
        // shape. A failure can leave out half filled, which is why callers pass a local array and
        // assign the field afterwards.
        if (!j[i].is_number()) ctx.Fail(std::string("expected ") + what);
        out[i] = ReadNumber<float>(j[i], ctx);
    }
}

Vec3 ReadVec3(const Json& j, const LoadContext& ctx) {
    float v[3];
    ReadFloats(j, ctx, v, 3, "[x, y, z]");
    return {v[0], v[1], v[2]};
}

// Checks the shape now and looks the object up later. The plain string form leaves type empty,
// which lets FindComponentForRef take the first component of a fitting class.
void LoadObjectRef(const Json& j, const LoadContext& ctx,
                   std::function<void(Object*, const std::string&)> set) {
    std::string path, type;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
        path = j["object"].get<std::string>();
        if (j.contains("component")) {
            if (!j["component"].is_string()) ctx.Fail("'component' must be a type name");
            type = j["component"].get<std::string>();
        }
    } else {
        ctx.Fail("expected an object path or {\"object\": path}");
    }
    // The fixup outlives this call, so it carries its own copy of the context and can still name
    // the right file and field.
    LoadContext where = ctx;
    ctx.Defer([where, path, type, set = std::move(set)] {
        Object* o = where.resolve ? where.resolve(path) : nullptr;
        if (!o) where.Fail("no object '" + path + "'");
        set(o, type);
    });
}

// The three results, null, a path string and an object with a component name, are forms that the
// reference loaders read back.
Json DumpObjectRef(const Object* o, const Component* c) {
    if (!o) return Json();
    if (!c) return o->path();
    return Json{{"object", o->path()}, {"component", c->type().name}};
}

Component* FindComponentForRef(Object* o, const std::string& typeName,
                               const std::function<bool(Component*)>& accepts) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->component(i);
        if (!typeName.empty() && c->type().name != typeName) continue;
        if (accepts(c)) return c;
    }
    return nullptr;
}

}  // namespace detail

void FieldTraits<Ref<Object>>::Load(Ref<Object>& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) {
        v.Reset();
        return;
    }
    // The fixup writes through this address, so the Ref must stay where it is until the fixups
    // have run. The list loader sizes its vector before it reads the items for that reason too.
    Ref<Object>* target = &v;
    detail::LoadObjectRef(j, ctx, [target](Object* o, const std::string&) { target->Reset(o); });
}
void FieldTraits<Ref<Object>>::Copy(Ref<Object>& dst, const Ref<Object>& src, const CloneContext& ctx) {
    dst.Reset(ctx.Map(src.get()));
}
Json FieldTraits<Ref<Object>>::Dump(const Ref<Object>& v) { return detail::DumpObjectRef(v.get(), nullptr); }

void FieldTraits<Vec2>::Load(Vec2& v, const Json& j, const LoadContext& ctx) {
    float f[2];
    detail::ReadFloats(j, ctx, f, 2, "[x, y]");
    v = {f[0], f[1]};
}

void FieldTraits<Vec4>::Load(Vec4& v, const Json& j, const LoadContext& ctx) {
    float f[4];
    detail::ReadFloats(j, ctx, f, 4, "[x, y, z, w]");
    v = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<Quat>::Load(Quat& v, const Json& j, const LoadContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        float f[4];
        detail::ReadFloats(j, ctx, f, 4, "[x, y, z, w]");
        // The file has w last but the constructor takes it first: [0, 0, 0, 1] becomes Quat(1, 0,
        // 0, 0), no rotation.
        Quat q(f[3], f[0], f[1], f[2]);
        // A length this close to zero gives no usable direction. Other lengths are scaled to 1, so
        // [0, 0, 0, 2] loads like [0, 0, 0, 1].
        if (glm::length(q) < 1e-6f) ctx.Fail("a rotation cannot be all zeros");
        v = glm::normalize(q);
        return;
    }
    float f[3];
    detail::ReadFloats(j, ctx, f, 3, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    v = Euler(f[0], f[1], f[2]);
}

void FieldTraits<Colour>::Load(Colour& v, const Json& j, const LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Alpha starts at 255, so the six-digit form is opaque: "#FF8000" gives 1, about 0.502, 0
        // and 1.
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        if (s.size() == 7 && s[0] == '#')
            ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3;
        else if (s.size() == 9 && s[0] == '#')
            ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        if (!ok) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (j.is_array() && j.size() == 3) {
        float f[3];
        detail::ReadFloats(j, ctx, f, 3, "[r, g, b]");
        v = {f[0], f[1], f[2], 1.0f};
        return;
    }
    float f[4];
    detail::ReadFloats(j, ctx, f, 4, "a colour [r, g, b, a]");
    // Array components are stored as read, without clamping to 0..1.
    v = {f[0], f[1], f[2], f[3]};
}

}  // namespace engine
