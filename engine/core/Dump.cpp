/*
 * Walks an object tree depth first and gathers it into one JSON value: the object's own settings,
 * its components with their declared fields, then its children through a recursive call.
 */
#include "engine/core/Dump.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

Json Dump(const Object& o) {
    Json j;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    j["position"] = FieldTraits<Vec3>::Dump(o.localPosition());
    j["rotation"] = FieldTraits<Vec3>::Dump(EulerAngles(o.localRotation()));
    j["scale"] = FieldTraits<Vec3>::Dump(o.localScale());
    Json comps = Json::array();
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        const Component* c = o.component(i);
        Json cj;
        cj["type"] = c->type().name;
        cj["enabled"] = c->enabled();
        // Fields sit in the same JSON object as type and enabled, so a field needs a name other
        // than those two to keep both entries.
        for (auto& f : c->type().fields) cj[f.name] = f.dump(*c);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (std::size_t i = 0; i < o.childCount(); ++i) children.push_back(Dump(*o.child(i)));
    j["children"] = std::move(children);
    return j;
}

}  // namespace engine
