#pragma once
// Scene and template files.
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

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Object;

namespace content {
// The content folder: SetRoot, else $STARLANE_CONTENT, else the one the build was made from.
std::filesystem::path Root();
void SetRoot(std::filesystem::path root);
std::filesystem::path ScenePath(const std::string& name);
std::filesystem::path TemplatePath(const std::string& name);
// Names are plain: letters, digits, space, '_', '-', '.'; no folders.
bool ValidName(const std::string& name);
}  // namespace content

// Builds object trees from JSON, outside any world. One builder is one file: its objects are
// built one root at a time, then Finish resolves the references among them.
class ObjectBuilder {
public:
    static std::vector<std::unique_ptr<Object>> BuildScene(const std::string& name);
    static std::vector<std::unique_ptr<Object>> BuildScene(const Json& doc, const std::string& file);
    static std::unique_ptr<Object> BuildTemplate(const std::string& name);
    static std::unique_ptr<Object> BuildTemplate(const Json& doc, const std::string& file);

    // A deep copy of original and its subtree, declared fields copied, references inside the
    // subtree pointing at the copy's objects and components.
    static std::unique_ptr<Object> Clone(const Object& original);

    static Json ReadFile(const std::filesystem::path& path, const std::string& shownName);
    // content/scenes/NAME.json; file is set to the name its errors show.
    static Json ReadScene(const std::string& name, std::string& file);
    // The "objects" list of a scene document; throws if it is not one.
    static const Json& SceneObjects(const Json& doc, const std::string& file);

    ObjectBuilder(std::string file, bool isTemplate);
    ~ObjectBuilder();
    std::unique_ptr<Object> Build(const Json& spec);
    void Finish();

private:
    std::unique_ptr<Object> BuildObject(const Json& spec, const std::string& path);
    void Apply(Object& o, const Json& spec, const std::string& path, bool instance);
    Object* Resolve(std::string_view path) const;

    std::string file_;
    bool isTemplate_;
    std::vector<Object*> roots_;
    std::vector<std::function<void()>> fixups_;
};

// The declared fields of an object tree as JSON, for debugging.
Json Dump(const Object& object);

}  // namespace engine
