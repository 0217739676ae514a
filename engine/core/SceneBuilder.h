#pragma once
// Builds object trees from scene and template files, outside any world.
//
// A scene file is {"objects": [OBJECT, ...]}; a template file is one OBJECT:
//   {"name": "Jet", "tag": "Player", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w], "scale": [x, y, z],
//    "components": [{"type": "BoxCollider", "size": [1, 1, 2], ...}],
//    "children": [OBJECT, ...]}
// An OBJECT may instead place a template: {"template": "Stopper", "name": ..., "position": ...,
// "components": [...], "children": [...], "overrides": {"Child/Path": OBJECT-without-template}};
// its components are matched to the template's by type (the first unmatched one of that type)
// and their listed fields override; unmatched ones are added.
// References are object paths resolved in the file they are written in: in a scene from its root
// objects ("Track C/Road"), in a template from the template's root ("" is the root itself).
// Every error names the file, the object and the field, and nothing half-built survives it.
// Loading is linear in what a file describes, and bounded: see the limits below.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ChildIndex.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/Fields.h"

namespace engine {

class Object;
class Component;
struct ComponentTypeInfo;

// One builder is one file: its objects are built one root at a time, then Finish resolves the
// references among them.
class SceneBuilder {
public:
    // Generous next to any real level (the largest shipped file makes under 500 objects, of at
    // most 5 components, 4 deep); past them a file is refused with a content error.
    static constexpr std::size_t kMaxObjects = 250'000;   // per file, with those its templates bring
    static constexpr std::size_t kMaxComponents = 1'000;  // per object
    static constexpr int kMaxDepth = 100;                 // objects within objects

    static std::vector<std::unique_ptr<Object>> BuildScene(const std::string& name);
    static std::vector<std::unique_ptr<Object>> BuildScene(const Json& doc, const std::string& file);
    static std::unique_ptr<Object> BuildTemplate(const std::string& name);
    static std::unique_ptr<Object> BuildTemplate(const Json& doc, const std::string& file);

    // content/scenes/NAME.json; file is set to the name its errors show.
    static Json ReadScene(const std::string& name, std::string& file);
    // The "objects" list of a scene document; throws if it is not one.
    static const Json& SceneObjects(const Json& doc, const std::string& file);

    SceneBuilder(std::string file, bool isTemplate);
    ~SceneBuilder();
    std::unique_ptr<Object> Build(const Json& spec);
    void Finish();

private:
    std::unique_ptr<Object> BuildObject(const Json& spec, const std::string& path);
    // Applies an OBJECT's keys to o, a new object or (instance) a template's clone.
    void Apply(Object& o, const Json& spec, const std::string& path, bool instance);
    void ApplyProperties(Object& o, const Json& spec, const LoadContext& where);
    void ApplyComponents(Object& o, const Json& list, const LoadContext& where, bool instance);
    void ApplyFields(Component& c, const ComponentTypeInfo& type, const Json& spec, const LoadContext& where);
    void BuildChildren(Object& o, const Json& list, const std::string& path, const LoadContext& where);
    void ApplyOverrides(Object& o, const Json& overrides, const std::string& path, const LoadContext& where);
    LoadContext Where(const std::string& path);
    Object* Resolve(std::string_view path);

    void CountObjects(std::size_t n, const LoadContext& where);

    std::string file_;
    bool isTemplate_;
    std::vector<Object*> roots_;
    std::unordered_map<std::string, std::vector<Object*>> rootsByName_;
    ChildIndex index_;
    std::size_t objects_ = 0;
    int depth_ = 0;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace engine
