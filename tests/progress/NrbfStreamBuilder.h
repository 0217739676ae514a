#pragma once
// Writes MS-NRBF streams the game itself never writes: other member orders, types and records.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class NrbfStreamBuilder {
public:
    NrbfStreamBuilder& U8(std::uint8_t v);
    NrbfStreamBuilder& I32(std::int32_t v);
    NrbfStreamBuilder& I64(std::int64_t v);
    NrbfStreamBuilder& String(std::string_view s);  // length-prefixed, any length
    NrbfStreamBuilder& Header(std::int32_t rootId = 1);
    NrbfStreamBuilder& Library(std::int32_t id = 2);
    NrbfStreamBuilder& End() { return U8(11); }

    struct Member {
        std::string name;
        std::uint8_t kind = 0;       // binary type
        std::uint8_t primitive = 8;  // for primitive kinds
    };
    // ClassWithMembersAndTypes; the caller writes the values after it.
    NrbfStreamBuilder& Class(std::int32_t objectId, std::string_view name, const std::vector<Member>& members,
                             std::int32_t libraryId = 2);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // The game's record with its members, all Int32, in this order.
    static std::vector<Member> Int32Members(const std::vector<std::string>& names);
    static std::vector<std::string> FieldNames();

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace test
