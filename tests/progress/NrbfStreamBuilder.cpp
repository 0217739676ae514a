/*
 * Appends the pieces of a binary record stream to one byte vector, from single bytes up to whole
 * class headers. Methods return the builder, so a stream is written as a chain in exactly the
 * order of its bytes. Nothing is checked, which lets tests produce malformed streams as easily as
 * good ones.
 */
#include "NrbfStreamBuilder.h"

namespace test {

NrbfStreamBuilder& NrbfStreamBuilder::U8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

NrbfStreamBuilder& NrbfStreamBuilder::I32(std::int32_t v) {
    // Lowest byte first: 450 is 0x1C2 and becomes C2 01 00 00. The cast to unsigned makes -1 four
    // FF bytes.
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
}

NrbfStreamBuilder& NrbfStreamBuilder::I64(std::int64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
    return *this;
}

NrbfStreamBuilder& NrbfStreamBuilder::String(std::string_view s) {
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    // Seven bits per byte, low group first, with the top bit set while more follow: 200 becomes C8
    // 01. The loop runs at least once, so an empty string still gets its zero length byte.
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        U8(n ? b | 0x80 : b);
    } while (n);
    for (char c : s) U8(static_cast<std::uint8_t>(c));
    return *this;
}

NrbfStreamBuilder& NrbfStreamBuilder::Header(std::int32_t rootId) {
    return U8(0).I32(rootId).I32(-1).I32(1).I32(0);
}

NrbfStreamBuilder& NrbfStreamBuilder::Library(std::int32_t id) {
    return U8(12).I32(id).String("Assembly-Tarvek, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

NrbfStreamBuilder& NrbfStreamBuilder::Class(std::int32_t objectId, std::string_view name,
                                            const std::vector<Member>& members, std::int32_t libraryId) {
    U8(5).I32(objectId).String(name).I32(static_cast<std::int32_t>(members.size()));
    for (const Member& m : members) String(m.name);
    for (const Member& m : members) U8(m.kind);
    // Only kinds 0 and 7 carry an extra type byte, and these follow after the kinds of all
    // members, not beside each one.
    for (const Member& m : members)
        if (m.kind == 0 || m.kind == 7) U8(m.primitive);
    return I32(libraryId);
}

std::vector<NrbfStreamBuilder::Member> NrbfStreamBuilder::Int32Members(
    const std::vector<std::string>& names) {
    std::vector<Member> out;
    for (const std::string& n : names) out.push_back({n, 0, 8});
    return out;
}

std::vector<std::string> NrbfStreamBuilder::FieldNames() {
    return {"lives", "planet", "planetsUnlocked", "station", "coins", "jet", "jetsOwned", "jetsUnlocked"};
}

}  // namespace test
