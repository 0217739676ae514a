#pragma once
// Children by name in constant time while a file is built, so that a template instance
// overriding thousands of children, or thousands of references into one long list, load in
// linear time. Answers exactly as Object::FindChild / FindPath do (the first child of that
// name), as long as it is told of every rename; children may only be appended.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Object;

class ChildIndex {
public:
    Object* FindChild(const Object& parent, std::string_view name);
    // Object::FindPath's walk ("" and "." stay where they are) through FindChild.
    Object* FindPath(const Object& from, std::string_view path);
    // Call after o's name changed from oldName.
    void Renamed(const Object& o, const std::string& oldName);

private:
    // Only parents with this many children are indexed: a short list is scanned faster.
    static constexpr std::size_t kIndexFrom = 16;
    struct Names {
        std::unordered_map<std::string, std::set<std::size_t>> positions;  // by name, in order
        std::size_t indexed = 0;  // children seen so far; later ones are caught up when asked
    };
    Names& Catch(const Object& parent);
    std::unordered_map<const Object*, Names> byParent_;
    std::unordered_map<const Object*, std::size_t> position_;  // of each indexed child
};

}  // namespace engine
