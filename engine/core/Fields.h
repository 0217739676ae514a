#pragma once
// Designer fields. A component declares each field once (ComponentType<T>::field); the
// declaration drives loading from scene and template files, cloning with references inside the
// cloned tree remapped to the clone, and debug dumps. FieldTraits<T> says how one C++ type does
// each of the three; other modules add specialisations for their own types (clips, meshes, ...).

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Object;
class Component;
using Json = nlohmann::json;

// Where a value is being read from, for error messages and reference resolution.
class LoadContext {
public:
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;

    // Resolves an object path within the file's scope; null if absent.
    std::function<Object*(std::string_view path)> resolve;
    // Work that must wait until the whole file is built (references).
    std::vector<std::function<void()>>* fixups = nullptr;

    [[noreturn]] void Fail(std::string_view what) const;
    std::string Where() const;
    void Defer(std::function<void()> fn) const { fixups->push_back(std::move(fn)); }
};

// Maps originals to their clones while a tree is copied.
class CloneContext {
public:
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;

    Object* Map(Object* o) const;
    Component* Map(Component* c) const;
};

// Specialise with Load(T&, const Json&, const LoadContext&), Copy(T&, const T&, const CloneContext&)
// and Dump(const T&).
template <class T, class Enable = void>
struct FieldTraits;

// Enumerations read and write by name when EnumNames<E> lists them, else as integers.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};
#define STARLANE_ENUM_NAMES(E, ...)                        \
    template <>                                            \
    struct engine::EnumNames<E> {                          \
        static constexpr bool defined = true;              \
        static constexpr std::array names = {__VA_ARGS__}; \
    }

namespace detail {
template <class T>
struct DefaultCopy {
    static void Copy(T& dst, const T& src, const CloneContext&) { dst = src; }
};
void ExpectNumber(const Json& j, const LoadContext& ctx);
Vec3 ReadVec3(const Json& j, const LoadContext& ctx);
[[noreturn]] void FailRange(const LoadContext& ctx, const std::string& lo, const std::string& hi);
[[noreturn]] void FailRange(const LoadContext& ctx, double largest);

// A JSON number as T, refused with its range when it does not fit: no silent wrap of a whole
// number, no float overflowing to infinity.
template <class T>
T ReadNumber(const Json& j, const LoadContext& ctx) {
    ExpectNumber(j, ctx);
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) ctx.Fail("expected a whole number");
        const bool fits =
            j.is_number_unsigned()
                ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                : j.get<std::int64_t>() >= static_cast<std::int64_t>(Limits::min()) &&
                      (j.get<std::int64_t>() < 0 || static_cast<std::uint64_t>(j.get<std::int64_t>()) <=
                                                        static_cast<std::uint64_t>(Limits::max()));
        if (!fits) FailRange(ctx, std::to_string(Limits::min()), std::to_string(Limits::max()));
        return j.get<T>();
    } else {
        const double d = j.get<double>();
        if (!(d >= -static_cast<double>(Limits::max()) && d <= static_cast<double>(Limits::max())))
            FailRange(ctx, static_cast<double>(Limits::max()));
        return static_cast<T>(d);
    }
}
}  // namespace detail

// Longest list a field may hold; a longer one is refused when the file loads.
constexpr std::size_t kMaxListEntries = 1'000'000;

template <>
struct FieldTraits<bool> : detail::DefaultCopy<bool> {
    static void Load(bool& v, const Json& j, const LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        v = j.get<bool>();
    }
    static Json Dump(const bool& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
    : detail::DefaultCopy<T> {
    static void Load(T& v, const Json& j, const LoadContext& ctx) { v = detail::ReadNumber<T>(j, ctx); }
    static Json Dump(const T& v) { return v; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : detail::DefaultCopy<E> {
    static void Load(E& v, const Json& j, const LoadContext& ctx) {
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<E>(i);
                        return;
                    }
                ctx.Fail("unknown value '" + j.get<std::string>() + "'");
            }
        }
        if (!j.is_number_integer()) ctx.Fail("expected an enumeration name or number");
        const int n = detail::ReadNumber<int>(j, ctx);
        // Only the listed values: anything else would be no value of the type at all.
        if constexpr (EnumNames<E>::defined)
            if (n < 0 || n >= static_cast<int>(EnumNames<E>::names.size()))
                detail::FailRange(ctx, "0", std::to_string(EnumNames<E>::names.size() - 1));
        v = static_cast<E>(n);
    }
    static Json Dump(const E& v) {
        if constexpr (EnumNames<E>::defined) {
            auto i = static_cast<std::size_t>(v);
            if (i < EnumNames<E>::names.size()) return EnumNames<E>::names[i];
        }
        return static_cast<int>(v);
    }
};

template <>
struct FieldTraits<std::string> : detail::DefaultCopy<std::string> {
    static void Load(std::string& v, const Json& j, const LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string");
        v = j.get<std::string>();
    }
    static Json Dump(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec2> : detail::DefaultCopy<Vec2> {
    static void Load(Vec2& v, const Json& j, const LoadContext& ctx);
    static Json Dump(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vec3> : detail::DefaultCopy<Vec3> {
    static void Load(Vec3& v, const Json& j, const LoadContext& ctx) { v = detail::ReadVec3(j, ctx); }
    static Json Dump(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Vec4> : detail::DefaultCopy<Vec4> {
    static void Load(Vec4& v, const Json& j, const LoadContext& ctx);
    static Json Dump(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Rotations: [x, y, z] Euler degrees, or [x, y, z, w] as a quaternion.
template <>
struct FieldTraits<Quat> : detail::DefaultCopy<Quat> {
    static void Load(Quat& v, const Json& j, const LoadContext& ctx);
    static Json Dump(const Quat& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Colour> : detail::DefaultCopy<Colour> {
    static void Load(Colour& v, const Json& j, const LoadContext& ctx);
    static Json Dump(const Colour& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Load(std::vector<T>& v, const Json& j, const LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        if (j.size() > kMaxListEntries)
            ctx.Fail("a list holds at most " + std::to_string(kMaxListEntries) + " entries, this one " +
                     std::to_string(j.size()));
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext item = ctx;
            item.field = ctx.field + "[" + std::to_string(i) + "]";
            FieldTraits<T>::Load(v[i], j[i], item);
        }
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneContext& ctx) {
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(dst[i], src[i], ctx);
    }
    static Json Dump(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldTraits<T>::Dump(e));
        return out;
    }
};

// References: "Path/To/Object", or {"object": "Path", "component": "Type"}, or null.
// Resolved once the whole file is built, so they may point forwards and into instances.
namespace detail {
void LoadObjectRef(const Json& j, const LoadContext& ctx,
                   std::function<void(Object*, const std::string& componentType)> set);
Json DumpObjectRef(const Object* o, const Component* c);
Component* FindComponentForRef(Object* o, const std::string& typeName,
                               const std::function<bool(Component*)>& accepts);
}  // namespace detail

template <>
struct FieldTraits<Ref<Object>> {
    static void Load(Ref<Object>& v, const Json& j, const LoadContext& ctx);
    static void Copy(Ref<Object>& dst, const Ref<Object>& src, const CloneContext& ctx);
    static Json Dump(const Ref<Object>& v);
};

template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Load(Ref<C>& v, const Json& j, const LoadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        Ref<C>* target = &v;
        LoadContext where = ctx;
        detail::LoadObjectRef(j, ctx, [target, where](Object* o, const std::string& type) {
            Component* c = detail::FindComponentForRef(
                o, type, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; });
            if (!c) where.Fail("the referenced object has no matching component");
            target->Reset(dynamic_cast<C*>(c));
        });
    }
    static void Copy(Ref<C>& dst, const Ref<C>& src, const CloneContext& ctx) {
        dst.Reset(static_cast<C*>(ctx.Map(static_cast<Component*>(src.get()))));
    }
    static Json Dump(const Ref<C>& v);
};

}  // namespace engine
