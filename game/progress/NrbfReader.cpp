/*
 * Reads a .NET binary-formatter stream far enough to recover its root class object, without
 * creating any of the types it names. Parser walks the records in order through a Cursor, which
 * checks bounds before it takes bytes. Records carry no overall length, so even unwanted ones must
 * be decoded exactly to find where the next begins. Of the member values only Int32 ones are kept;
 * for the rest the name and type remain. Problems are thrown as ParseError inside and come out of
 * NrbfReader::Read as an error text.
 */
#include "game/progress/NrbfReader.h"

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>

namespace game {

namespace {

// The numbers are the format's own bytes on disk, so they cannot be renumbered.
enum RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// Deep enough for any real object graph, shallow enough that hostile nesting cannot
// exhaust the stack.
constexpr int kMaxDepth = 64;

// Internal to this source file: NrbfReader::Read catches it, so callers see a result and not this
// exception.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& reason) { throw ParseError(reason); }

// A forward-only reader over bytes it does not own; they must outlive it. The position never
// passes the end, which keeps remaining() from wrapping below zero.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    void Need(std::size_t n, const char* what) const {
        // Compares with what is left rather than adding n to the position, a sum that could wrap
        // for a huge n.
        if (n > remaining())
            Fail(std::string("data ends inside ") + what + " at offset " + std::to_string(pos_));
    }
    void Skip(std::size_t n, const char* what) {
        Need(n, what);
        pos_ += n;
    }
    std::uint8_t U8(const char* what) {
        Need(1, what);
        return bytes_[pos_++];
    }
    std::uint32_t U32(const char* what) {
        Need(4, what);
        // Puts the bytes together low one first, whatever the host's byte order or alignment: 2C
        // 01 00 00 gives 300.
        std::uint32_t v = std::uint32_t(bytes_[pos_]) | std::uint32_t(bytes_[pos_ + 1]) << 8 |
                          std::uint32_t(bytes_[pos_ + 2]) << 16 | std::uint32_t(bytes_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }

    // A count that must not be negative and cannot exceed what the data could hold.
    std::int32_t Count(const char* what, std::size_t minBytesEach) {
        std::int32_t n = I32(what);
        if (n < 0) Fail(std::string("negative ") + what + " " + std::to_string(n));
        // Divides instead of multiplying, so the test cannot overflow: with 10 bytes left and 2
        // needed for each, 5 pass and 6 fail. A minimum of 0 turns the test off, for counts that
        // are not backed by bytes of their own.
        if (minBytesEach > 0 && std::size_t(n) > remaining() / minBytesEach)
            Fail(std::string(what) + " " + std::to_string(n) + " exceeds the data");
        return n;
    }

    // Length-prefixed string: 7 bits per byte, low group first, at most 5 bytes.
    std::string String(const char* what) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            if (i == 5) Fail(std::string("length of ") + what + " is not a valid 7-bit integer");
            std::uint8_t b = U8(what);
            // The top bit says another byte follows. AC 02 gives 44 + (2 << 7) = 300.
            length |= std::uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Five groups can reach past 31 bits, while the format's lengths are signed 32-bit
        // numbers.
        if (length > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
            Fail(std::string("length of ") + what + " is out of range");
        // Checked before the string is built, so a false length cannot cause a large allocation.
        if (length > remaining())
            Fail(std::string(what) + " of length " + std::to_string(length) + " exceeds the data");
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// A member as the class description declares it. The primitive kind is None unless the type is
// Primitive or PrimitiveArray.
struct MemberInfo {
    std::string name;
    NrbfBinaryType type;
    NrbfPrimitiveType primitive;
};

// The layout of a class, shared by its instances: the first one spells it out and later
// ClassWithId records point back to it.
struct ClassMeta {
    std::string name;
    std::vector<MemberInfo> members;
};

// Reads one stream once: Run moves the root out, so a parser is not for reuse. ReadRecord and the
// value readers call one another for nested data, passing the depth along.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    // Checks the header, then reads top-level records up to MessageEnd. Bytes after that record
    // are not looked at.
    NrbfClass Run() {
        if (in_.remaining() == 0) Fail("empty stream");
        std::uint8_t first = in_.U8("record type");
        if (first != SerializedStreamHeader)
            Fail("stream starts with record type " + std::to_string(first) + ", not a header");
        // The header is four integers in fixed order: root id, header id, major and minor version.
        rootId_ = in_.I32("header");
        in_.I32("header");  // header id
        std::int32_t major = in_.I32("header");
        std::int32_t minor = in_.I32("header");
        if (major != 1 || minor != 0)
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

        // Leaves only at MessageEnd or by a failure; data that stops early fails in the read of
        // the next type byte.
        for (;;) {
            std::uint8_t type = in_.U8("record type");
            if (type == MessageEnd) break;
            if (type == SerializedStreamHeader) Fail("second header at offset " + Here());
            ReadRecord(type, 0);
        }
        // Also reached when the root id belongs to a string or an array, since only class objects
        // are kept.
        if (!root_) Fail("root object " + std::to_string(rootId_) + " is not a class object");
        return std::move(*root_);
    }

private:
    // The type byte has already been taken, so the record began one byte back.
    std::string Here() const { return std::to_string(in_.offset() - 1); }

    // Returns how many member slots the record fills: more than one only for null runs.
    std::int64_t ReadRecord(std::uint8_t type, int depth) {
        // Depth 0 is the top level. A record at depth 64 is still read and one at 65 fails.
        if (depth > kMaxDepth) Fail("records nested too deeply");
        switch (type) {
            case BinaryLibrary: {
                libraries_.insert(in_.I32("library record"));
                in_.String("library name");
                // Inside an object it only introduces the record that fills the slot.
                if (depth == 0) return 0;
                // The extra level makes a chain of library records count towards the depth limit
                // as well.
                return ReadRecord(in_.U8("record type"), depth + 1);
            }
            case ClassWithMembersAndTypes:
            case SystemClassWithMembersAndTypes: {
                std::int32_t objectId = in_.I32("class record");
                auto meta = std::make_shared<ClassMeta>();
                meta->name = in_.String("class name");
                // A member takes at least two bytes here: one for the length of its name and one
                // for its type. The test therefore bounds the resize below by the size of the
                // data.
                std::int32_t count = in_.Count("member count", 2);
                meta->members.resize(count);
                // The format stores all names, then all type bytes, then the extra type details,
                // so these loops cannot be merged.
                for (auto& m : meta->members) m.name = in_.String("member name");
                for (auto& m : meta->members) {
                    std::uint8_t t = in_.U8("member type");
                    if (t > 7) Fail("unknown member type kind " + std::to_string(t));
                    m.type = NrbfBinaryType(t);
                }
                for (auto& m : meta->members) ReadAdditionalInfo(m);
                // System classes carry no library id. For the others the library record must have
                // come earlier in the stream.
                if (type == ClassWithMembersAndTypes) {
                    std::int32_t library = in_.I32("class record");
                    if (!libraries_.count(library))
                        Fail("class " + meta->name + " refers to unknown library " + std::to_string(library));
                }
                // Stored before the values are read, because a nested object of the same class may
                // already refer to this layout.
                metas_[objectId] = meta;
                ReadClassValues(objectId, *meta, depth);
                return 1;
            }
            case ClassWithId: {
                std::int32_t objectId = in_.I32("class record");
                std::int32_t metadataId = in_.I32("class record");
                auto it = metas_.find(metadataId);
                if (it == metas_.end())
                    Fail("class record refers to unknown metadata " + std::to_string(metadataId));
                std::shared_ptr<const ClassMeta> meta = it->second;  // nested records may add to metas_
                ReadClassValues(objectId, *meta, depth);
                return 1;
            }
            case SystemClassWithMembers:
            case ClassWithMembers:
                // Without member types the width of the values is unknown, so there would be no
                // way to find the next record.
                Fail("class record without member types (type " + std::to_string(type) +
                     ") is not supported");
            case BinaryObjectString:
                in_.I32("string record");
                in_.String("string value");
                return 1;
            case MemberPrimitiveTyped:
                SkipPrimitive(ReadPrimitiveType());
                return 1;
            // References are stepped over and not resolved, so cycles between objects cause no
            // recursion.
            case MemberReference:
                in_.I32("member reference");
                return 1;
            case ObjectNull:
                return 1;
            case ObjectNullMultiple256:
                return in_.U8("null run");
            case ObjectNullMultiple:
                // One short record can stand for many nulls, so the data's size sets no limit.
                // ReadClassValues and ReadElements check the run against the slots they have left.
                return in_.Count("null run", 0);
            case ArraySinglePrimitive: {
                in_.I32("array record");
                std::int32_t length = in_.Count("array length", 0);
                NrbfPrimitiveType element = ReadPrimitiveType();
                // No size test is needed on the length: an element takes at least one byte, so a
                // false length fails once the data runs out.
                for (std::int32_t i = 0; i < length; ++i) SkipPrimitive(element);
                return 1;
            }
            case ArraySingleObject:
            case ArraySingleString: {
                in_.I32("array record");
                ReadElements(in_.Count("array length", 0), depth);
                return 1;
            }
            case BinaryArray:
                ReadBinaryArray(depth);
                return 1;
            case MethodCall:
            case MethodReturn:
                Fail("remoting record type " + std::to_string(type) + " is not supported");
            default:
                Fail("unexpected record type " + std::to_string(type) + " at offset " + Here());
        }
    }

    NrbfPrimitiveType ReadPrimitiveType() {
        std::uint8_t p = in_.U8("primitive type");
        // 0 and 4 name no type in the format, and 18 is its highest number.
        if (p == 0 || p == 4 || p > 18) Fail("unknown primitive type " + std::to_string(p));
        // Null and String are valid numbers in the format, but neither has an inline value that
        // SkipPrimitive could step over.
        if (p == std::uint8_t(NrbfPrimitiveType::Null) || p == std::uint8_t(NrbfPrimitiveType::String))
            Fail("primitive type " + std::to_string(p) + " cannot hold a value here");
        return NrbfPrimitiveType(p);
    }

    // Takes exactly the extra bytes that belong to the member's type. The kinds left to the
    // default have none, and reading too much or too little would misplace everything after.
    void ReadAdditionalInfo(MemberInfo& m) {
        m.primitive = NrbfPrimitiveType::None;
        switch (m.type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                m.primitive = ReadPrimitiveType();
                break;
            case NrbfBinaryType::SystemClass:
                in_.String("member class name");
                break;
            case NrbfBinaryType::Class:
                in_.String("member class name");
                in_.I32("member class library");
                break;
            default:
                break;
        }
    }

    void SkipPrimitive(NrbfPrimitiveType p) {
        switch (p) {
            case NrbfPrimitiveType::Boolean:
            case NrbfPrimitiveType::Byte:
            case NrbfPrimitiveType::SByte:
                in_.Skip(1, "value");
                break;
            case NrbfPrimitiveType::Int16:
            case NrbfPrimitiveType::UInt16:
                in_.Skip(2, "value");
                break;
            case NrbfPrimitiveType::Int32:
            case NrbfPrimitiveType::UInt32:
            case NrbfPrimitiveType::Single:
                in_.Skip(4, "value");
                break;
            case NrbfPrimitiveType::Int64:
            case NrbfPrimitiveType::UInt64:
            case NrbfPrimitiveType::Double:
            case NrbfPrimitiveType::TimeSpan:
            case NrbfPrimitiveType::DateTime:
                in_.Skip(8, "value");
                break;
            case NrbfPrimitiveType::Char: {
                // One UTF-8 sequence; its lead byte gives its length.
                std::uint8_t lead = in_.U8("char value");
                // A lead byte of E2 means two more bytes, three in all. A byte from 80 to BF
                // cannot lead a sequence and is taken as a single byte.
                std::size_t more = lead < 0x80    ? 0
                                   : lead >= 0xF0 ? 3
                                   : lead >= 0xE0 ? 2
                                   : lead >= 0xC0 ? 1
                                                  : 0;
                in_.Skip(more, "char value");
                break;
            }
            case NrbfPrimitiveType::Decimal:
                // Decimals are stored as length-prefixed text, not as a fixed-width number.
                in_.String("decimal value");
                break;
            default:
                Fail("primitive type cannot hold a value");
        }
    }

    // Reads one value per member, in the order of the layout. Primitives lie in the stream as bare
    // bytes with no record type in front; other members are full records, which may hold further
    // objects.
    void ReadClassValues(std::int32_t objectId, const ClassMeta& meta, int depth) {
        // Only the root is kept: storing every object would let a small file with many
        // instances of a wide class claim memory far beyond its size.
        bool keep = objectId == rootId_ && !root_;
        NrbfClass object;
        if (keep) {
            object.objectId = objectId;
            object.name = meta.name;
            object.members.reserve(meta.members.size());
        }
        const std::size_t count = meta.members.size();
        // The step is at the bottom, as a single null run can fill several members.
        for (std::size_t i = 0; i < count;) {
            const MemberInfo& info = meta.members[i];
            std::int32_t value = 0;
            std::size_t filled = 1;
            if (info.type == NrbfBinaryType::Primitive) {
                if (info.primitive == NrbfPrimitiveType::Int32)
                    value = in_.I32("member value");
                else
                    SkipPrimitive(info.primitive);
            } else {
                std::int64_t n = ReadRecord(in_.U8("record type"), depth + 1);
                if (n <= 0) Fail("empty null run in class " + meta.name);
                // With 5 members and 3 already filled, a run of 2 fits and a run of 3 fails. This
                // also keeps the loop below inside the layout.
                if (std::uint64_t(n) > count - i) Fail("null run overruns the members of class " + meta.name);
                filled = std::size_t(n);
            }
            // Members covered by a null run are each listed with their own name and type. The
            // value is 0 for whatever is not an Int32, so the type has to be looked at before the
            // value means anything.
            if (keep)
                for (std::size_t k = i; k < i + filled; ++k)
                    object.members.push_back({meta.members[k].name, meta.members[k].type,
                                              meta.members[k].primitive, k == i ? value : 0});
            i += filled;
        }
        // Set only once all the values are read, so root_ never holds a half-read object.
        if (keep) root_ = std::move(object);
    }

    // Counts slots, not records: ten nulls may arrive as one run of 10, or as a run of 9 and a
    // single null.
    void ReadElements(std::int64_t count, int depth) {
        while (count > 0) {
            std::int64_t filled = ReadRecord(in_.U8("record type"), depth + 1);
            // A run of 0 would fill no slot, so it is refused rather than passed over.
            if (filled <= 0) Fail("empty null run in array");
            if (filled > count) Fail("null run overruns its array");
            count -= filled;
        }
    }

    void ReadBinaryArray(int depth) {
        in_.I32("array record");
        std::uint8_t shape = in_.U8("array shape");
        if (shape > 5) Fail("unknown array shape " + std::to_string(shape));
        // Four bytes is the length stored for each dimension.
        std::int32_t rank = in_.Count("array rank", 4);
        std::int64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            // Both factors fit in 31 bits, so the 64-bit product cannot overflow before the test.
            // Lengths 3 and 4 give 12 elements, stored as one flat sequence.
            total *= in_.Count("array length", 0);
            if (total > std::numeric_limits<std::int32_t>::max()) Fail("array too large");
        }
        // These three shapes store a lower bound for each dimension after the lengths. The bounds
        // do not change the element count, so they are read and dropped.
        bool offset = shape == 3 || shape == 4 || shape == 5;
        if (offset)
            for (std::int32_t i = 0; i < rank; ++i) in_.I32("array lower bound");
        std::uint8_t t = in_.U8("array element type");
        if (t > 7) Fail("unknown array element type kind " + std::to_string(t));
        // A nameless member, so that ReadAdditionalInfo can serve element types too.
        MemberInfo element{"", NrbfBinaryType(t), NrbfPrimitiveType::None};
        ReadAdditionalInfo(element);
        if (element.type == NrbfBinaryType::Primitive) {
            for (std::int64_t i = 0; i < total; ++i) SkipPrimitive(element.primitive);
        } else {
            ReadElements(total, depth);
        }
    }

    Cursor in_;
    std::int32_t rootId_ = 0;
    // Empty until the object with the header's root id has been read in full.
    std::optional<NrbfClass> root_;
    std::set<std::int32_t> libraries_;
    // Keyed by the id of the object that spelled the layout out, which is what ClassWithId records
    // quote.
    std::map<std::int32_t, std::shared_ptr<const ClassMeta>> metas_;
};

}  // namespace

// Gives the first match, or null when there is none. The pointer leads into this object's own
// list, so it lasts no longer than that list stays unchanged.
const NrbfMember* NrbfClass::FindMember(std::string_view memberName) const {
    for (const NrbfMember& m : members)
        if (m.name == memberName) return &m;
    return nullptr;
}

// Returns either the root object or an error text, with the other left empty. Names are copied out
// of the bytes, so the result does not depend on them afterwards.
NrbfReadResult NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    try {
        return {Parser(bytes).Run(), {}};
    } catch (const ParseError& e) {
        // Running out of memory is reported as a failed read too, instead of ending the caller.
        return {std::nullopt, e.what()};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, "stream too large"};
    }
}

// The primitive kind matters only when the type is Primitive. The results are string literals, so
// callers may hold on to them and must not free them.
const char* NrbfTypeName(NrbfBinaryType type, NrbfPrimitiveType primitive) {
    switch (type) {
        case NrbfBinaryType::Primitive:
            switch (primitive) {
                case NrbfPrimitiveType::Boolean:
                    return "Boolean";
                case NrbfPrimitiveType::Byte:
                    return "Byte";
                case NrbfPrimitiveType::Char:
                    return "Char";
                case NrbfPrimitiveType::Decimal:
                    return "Decimal";
                case NrbfPrimitiveType::Double:
                    return "Double";
                case NrbfPrimitiveType::Int16:
                    return "Int16";
                case NrbfPrimitiveType::Int32:
                    return "Int32";
                case NrbfPrimitiveType::Int64:
                    return "Int64";
                case NrbfPrimitiveType::SByte:
                    return "SByte";
                case NrbfPrimitiveType::Single:
                    return "Single";
                case NrbfPrimitiveType::TimeSpan:
                    return "TimeSpan";
                case NrbfPrimitiveType::DateTime:
                    return "DateTime";
                case NrbfPrimitiveType::UInt16:
                    return "UInt16";
                case NrbfPrimitiveType::UInt32:
                    return "UInt32";
                case NrbfPrimitiveType::UInt64:
                    return "UInt64";
                default:
                    return "primitive";
            }
        case NrbfBinaryType::String:
            return "String";
        case NrbfBinaryType::Object:
            return "Object";
        case NrbfBinaryType::SystemClass:
            return "system class";
        case NrbfBinaryType::Class:
            return "class";
        case NrbfBinaryType::ObjectArray:
            return "Object[]";
        case NrbfBinaryType::StringArray:
            return "String[]";
        case NrbfBinaryType::PrimitiveArray:
            return "primitive array";
    }
    // Reached only by a type value outside the cases above.
    return "unknown";
}

}  // namespace game
