#pragma once
// A reader for MS-NRBF record streams (the .NET binary serialization format).
//
// It walks every record up to MessageEnd, checking and skipping what it does not keep, and
// hands back the root object with its member names, types and 32-bit integer values.
// It never reads past the given bytes and its work grows only linearly with them: bad or
// hostile input comes back as an error text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

struct NrbfMember {
    std::string name;
    NrbfBinaryType type = NrbfBinaryType::Primitive;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::None;  // for Primitive members
    std::int32_t int32 = 0;                                 // the value, for Int32 members
};

struct NrbfClass {
    std::int32_t objectId = 0;
    std::string name;
    std::vector<NrbfMember> members;

    const NrbfMember* FindMember(std::string_view memberName) const;
};

struct NrbfReadResult {
    std::optional<NrbfClass> root;
    std::string error;  // set when root is empty
};

class NrbfReader {
public:
    // The root object named by the header must be a class object. Bytes after MessageEnd
    // are not looked at.
    static NrbfReadResult Read(std::span<const std::uint8_t> bytes);
};

const char* NrbfTypeName(NrbfBinaryType type, NrbfPrimitiveType primitive);

}  // namespace game
