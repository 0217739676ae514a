/*
 * Answers child lookups from a map of name to ordered positions, kept for each long parent and
 * filled only when that parent is asked about. Positions are stored rather than pointers, which
 * holds only while children are appended and never moved or removed. Renamed shifts a position
 * from the old name to the new one.
 */
#include "engine/core/ChildIndex.h"

#include "engine/core/Object.h"

namespace engine {

// With 20 children indexed and 5 appended since, only positions 20 to 24 are read.
ChildIndex::Names& ChildIndex::Catch(const Object& parent) {
    Names& n = byParent_[&parent];
    for (; n.indexed < parent.childCount(); ++n.indexed) {
        const Object* c = parent.child(n.indexed);
        n.positions[c->name()].insert(n.indexed);
        position_[c] = n.indexed;
    }
    return n;
}

Object* ChildIndex::FindChild(const Object& parent, std::string_view name) {
    if (parent.childCount() < kIndexFrom) return parent.FindChild(name);
    Names& n = Catch(parent);
    auto it = n.positions.find(std::string(name));
    // A rename can leave an empty set behind, which counts as not found.
    if (it == n.positions.end() || it->second.empty()) return nullptr;
    // The set is ordered, so this is the first child of that name even if it was renamed to it
    // last.
    return parent.child(*it->second.begin());
}

Object* ChildIndex::FindPath(const Object& from, std::string_view path) {
    const Object* cur = &from;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = part.empty() || part == "." ? cur : FindChild(*cur, part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

void ChildIndex::Renamed(const Object& o, const std::string& oldName) {
    if (!o.parent() || oldName == o.name()) return;
    auto parent = byParent_.find(o.parent());
    auto pos = position_.find(&o);
    if (parent == byParent_.end() || pos == position_.end()) return;  // caught up when first asked
    parent->second.positions[oldName].erase(pos->second);
    parent->second.positions[o.name()].insert(pos->second);
}

}  // namespace engine
