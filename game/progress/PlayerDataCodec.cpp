/*
 * Turns a PlayerData into the fixed 248-byte record stream of the save file and back. Encoding
 * pushes the records in stream order through a small cursor over the output array; decoding hands
 * the bytes to NrbfReader and picks fields out of the root object by name. Both directions walk
 * kPlayerDataFields, so an entry there is both written and required.
 */
#include "game/progress/PlayerDataCodec.h"

#include <cassert>
#include <string_view>

#include "game/progress/NrbfReader.h"

namespace game {

namespace {

constexpr std::string_view kLibraryName =
    "Assembly-Tarvek, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::uint8_t kPrimitiveKind = 0;
constexpr std::uint8_t kInt32 = 8;

// Borrows the array, which must outlive it; the caller keeps the total within kPlayerDataSize.
class Writer {
public:
    explicit Writer(std::array<std::uint8_t, kPlayerDataSize>& out) : out_(out) {}
    void U8(std::uint8_t v) { out_[pos_++] = v; }
    void I32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        // Low byte first whatever the host's byte order: 258 becomes 02 01 00 00.
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // Every string here is under 128 bytes, so its length is a single byte.
    void String(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));
        for (char c : s) U8(static_cast<std::uint8_t>(c));
    }
    std::size_t size() const { return pos_; }

private:
    std::array<std::uint8_t, kPlayerDataSize>& out_;
    std::size_t pos_ = 0;
};

}  // namespace

std::array<std::uint8_t, kPlayerDataSize> PlayerDataCodec::Encode(const PlayerData& data) {
    std::array<std::uint8_t, kPlayerDataSize> out{};
    Writer w(out);
    w.U8(0);  // SerializationHeaderRecord
    w.I32(kRootId);
    w.I32(-1);
    w.I32(1);
    w.I32(0);
    w.U8(12);  // BinaryLibrary
    w.I32(kLibraryId);
    w.String(kLibraryName);
    w.U8(5);  // ClassWithMembersAndTypes
    w.I32(kRootId);
    w.String(kPlayerDataClassName);
    w.I32(static_cast<std::int32_t>(kPlayerDataFields.size()));
    // Names, types and values pair up by position, so these loops must share one order.
    for (const auto& [name, field] : kPlayerDataFields) w.String(name);
    for (std::size_t i = 0; i < kPlayerDataFields.size(); ++i) w.U8(kPrimitiveKind);
    for (std::size_t i = 0; i < kPlayerDataFields.size(); ++i) w.U8(kInt32);
    w.I32(kLibraryId);
    for (const auto& [name, field] : kPlayerDataFields) w.I32(data.*field);
    w.U8(11);  // MessageEnd
    // 17 header bytes, 76 for the library, 122 for the class description, 32 of values and 1 end
    // byte make 248. SaveFile::Write also takes this size as the offset where an old file's tail
    // starts.
    assert(w.size() == kPlayerDataSize);
    return out;
}

PlayerDataDecode PlayerDataCodec::Decode(std::span<const std::uint8_t> bytes) {
    NrbfReadResult read = NrbfReader::Read(bytes);
    if (!read.root) return {std::nullopt, read.error};
    const NrbfClass& root = *read.root;
    if (root.name != kPlayerDataClassName)
        return {std::nullopt, "root object is a " + root.name + ", not a " + kPlayerDataClassName};

    PlayerData data;
    for (const auto& [name, field] : kPlayerDataFields) {
        const NrbfMember* m = root.FindMember(name);
        if (!m) return {std::nullopt, "member " + std::string(name) + " is missing"};
        // int32 carries a value only for Int32 members, so the type is settled first.
        if (m->type != NrbfBinaryType::Primitive || m->primitive != NrbfPrimitiveType::Int32)
            return {std::nullopt, "member " + std::string(name) + " is " +
                                      NrbfTypeName(m->type, m->primitive) + ", not Int32"};
        data.*field = m->int32;
    }
    return {data, {}};
}

}  // namespace game
