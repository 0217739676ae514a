/*
 * Checks the save record codec from both sides: Encode must produce one exact 248-byte layout,
 * while Decode must accept other valid arrangements of the same data and answer anything else with
 * an error text. Expected streams come from NrbfStreamBuilder, which shares no code with Encode
 * here, so a mistake in the codec is not repeated in the expectation. Malformed input is made by
 * patching single fields of a valid record, by cutting it short, by random bytes and from a folder
 * of stored files.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "NrbfStreamBuilder.h"
#include "game/progress/PlayerDataCodec.h"

using game::PlayerData;
using game::PlayerDataCodec;
using test::NrbfStreamBuilder;

namespace {

// Goes from the highest byte down, since the lowest is stored first: C2 01 00 00 gives 0x1C2, or
// 450.
std::int32_t I32At(const std::array<std::uint8_t, 248>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | b[at + i];
    return static_cast<std::int32_t>(v);
}

std::string StringAt(const std::array<std::uint8_t, 248>& b, std::size_t at, std::size_t length) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), length);
}

// The record the game writes, built record by record by an independent writer.
NrbfStreamBuilder Canonical(const PlayerData& d) {
    // Stops before the end record; callers add End themselves.
    NrbfStreamBuilder s;
    s.Header().Library().Class(1, "GameControl+PlayerData",
                               NrbfStreamBuilder::Int32Members(NrbfStreamBuilder::FieldNames()));
    for (std::int32_t v :
         {d.lives, d.planet, d.planetsUnlocked, d.station, d.coins, d.jet, d.jetsOwned, d.jetsUnlocked})
        s.I32(v);
    return s;
}

// Coins are 450 because that needs two bytes, so a wrong byte order would show.
const PlayerData kSample(3, 1, 1, 2, 450, 0, 0, 1);

}  // namespace

TEST(ProgressCodec, WritesTheRecordByteForByte) {
    auto b = PlayerDataCodec::Encode(kSample);
    auto expected = Canonical(kSample).End().bytes();
    // The whole stream is compared first; the fixed offsets below then pin the layout itself, so
    // an error made alike in the encoder and the builder would still be found.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), expected);

    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(I32At(b, 1), 1);
    EXPECT_EQ(I32At(b, 5), -1);
    EXPECT_EQ(I32At(b, 9), 1);
    EXPECT_EQ(I32At(b, 13), 0);
    // The header takes 1 + 4 x 4 = 17 bytes, so the library record starts at 17. With its type,
    // id, length byte and 70 characters it fills 76 bytes, which puts the class record at 93.
    EXPECT_EQ(b[17], 12);
    EXPECT_EQ(I32At(b, 18), 2);
    EXPECT_EQ(b[22], 70);
    EXPECT_EQ(StringAt(b, 23, 70), "Assembly-Tarvek, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(b[93], 5);
    EXPECT_EQ(I32At(b, 94), 1);
    EXPECT_EQ(b[98], 22);
    EXPECT_EQ(StringAt(b, 99, 22), "GameControl+PlayerData");
    EXPECT_EQ(I32At(b, 121), 8);
    struct {
        std::size_t at;
        const char* name;
    } names[] = {{125, "lives"}, {131, "planet"}, {138, "planetsUnlocked"}, {154, "station"},
                 {162, "coins"}, {168, "jet"},    {172, "jetsOwned"},       {182, "jetsUnlocked"}};
    // Each name follows one length byte, so the next entry starts at its offset plus length plus
    // one: "lives" at 125 is followed by "planet" at 131. The last name ends just before 195.
    for (const auto& n : names) {
        EXPECT_EQ(b[n.at], std::strlen(n.name)) << n.name;
        EXPECT_EQ(StringAt(b, n.at + 1, std::strlen(n.name)), n.name);
    }
    // Eight kind bytes come first, then eight primitive type bytes, in two separate blocks.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(b[195 + i], 0);
        EXPECT_EQ(b[203 + i], 8);
    }
    EXPECT_EQ(I32At(b, 211), 2);
    std::int32_t values[] = {3, 1, 1, 2, 450, 0, 0, 1};
    // Eight values of four bytes run from 215 to 246, which leaves 247 for the end record.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(I32At(b, 215 + 4 * i), values[i]);
    EXPECT_EQ(b[247], 11);
}

TEST(ProgressCodec, RoundTripsAnyValues) {
    // The codec stores the numbers as they are: negative, extreme and otherwise senseless values
    // must come back unchanged, with no clamping.
    const PlayerData cases[] = {
        PlayerData(0, 0, 0, 0, 0, 0, 0, 0),
        PlayerData(-1, -1, 0, 0, -100, 0, 0, 0),
        PlayerData(INT_MIN, INT_MAX, -7, 12, INT_MIN, INT_MAX, -3, 255),
        PlayerData(3, 6, 6, 4, 123456789, 2, 2, 3),
    };
    for (const PlayerData& d : cases) {
        auto bytes = PlayerDataCodec::Encode(d);
        auto decoded = PlayerDataCodec::Decode(bytes);
        ASSERT_TRUE(decoded.data) << decoded.error;
        EXPECT_EQ(*decoded.data, d) << d.ToString();
    }
}

TEST(ProgressCodec, TextForm) {
    // The text has no separators between fields, and it prints the current jet last although the
    // constructor takes it before jetsOwned: the arguments 3, 1, 2 read as owned 1, unlocked 2,
    // current 3.
    EXPECT_EQ(
        kSample.ToString(),
        "Lives: 3Planet: 1Planets Unlocked: 1Station: 2Coins 450Jets Owned0Jets Unlocked 1Current Jet0");
    EXPECT_EQ(
        PlayerData(-2, -1, 0, 0, -100, 3, 1, 2).ToString(),
        "Lives: -2Planet: -1Planets Unlocked: 0Station: 0Coins -100Jets Owned1Jets Unlocked 2Current Jet3");
}

// Other writers may order members differently, add their own and reference other records.
TEST(ProgressCodec, ReadsAnyConformingStream) {
    const PlayerData want(5, 2, 3, 1, 999, 1, 2, 3);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;

    // Reading stops at the end record, so the 52 bytes behind it must not matter.
    cases.push_back({"trailing bytes", [&] {
                         auto s = Canonical(want).End();
                         for (int i = 0; i < 52; ++i) s.U8(0xAB);
                         return s.bytes();
                     }()});
    cases.push_back({"members in reverse order", [&] {
                         auto names = NrbfStreamBuilder::FieldNames();
                         std::vector<std::string> reversed(names.rbegin(), names.rend());
                         NrbfStreamBuilder s;
                         s.Header().Library().Class(1, "GameControl+PlayerData",
                                                    NrbfStreamBuilder::Int32Members(reversed));
                         // The values follow the reversed names, from jetsUnlocked 3 down to lives
                         // 5, so a decoder that assigned by position would get a different record.
                         for (std::int32_t v : {3, 2, 1, 999, 1, 3, 2, 5}) s.I32(v);
                         return s.End().bytes();
                     }()});
    cases.push_back({"extra members of other types", [&] {
                         auto members = NrbfStreamBuilder::Int32Members(NrbfStreamBuilder::FieldNames());
                         // Lands between planet and planetsUnlocked, so its eight bytes have to be
                         // skipped at the right width or the members after it are misread.
                         members.insert(members.begin() + 2, {"score", 0, 9});  // Int64
                         members.push_back({"nickname", 1, 0});                 // String
                         members.push_back({"badge", 2, 0});                    // Object, null
                         members.push_back({"history", 7, 8});                  // Int32[]
                         NrbfStreamBuilder s;
                         s.Header().Library().Class(1, "GameControl+PlayerData", members);
                         s.I32(5).I32(2).I64(-1).I32(3).I32(1).I32(999).I32(1).I32(2).I32(3);
                         // The remaining extras come as records in place of plain values: a string
                         // with id 3, a null, and an array with id 4 holding the two numbers 7 and
                         // 8. The decoder has to walk through them to reach the end record.
                         s.U8(6).I32(3).String("ace");
                         s.U8(10);
                         s.U8(15).I32(4).I32(2).U8(8).I32(7).I32(8);
                         return s.End().bytes();
                     }()});
    cases.push_back(
        {"root after another object", [&] {
             NrbfStreamBuilder s;
             // The header names object 7 as the root, so the decoder must read past object 3 and
             // the string without taking either for the record.
             s.Header(7).Library().Class(3, "Other", NrbfStreamBuilder::Int32Members({"x"})).I32(1);
             s.U8(6).I32(4).String("a string record");
             s.Class(7, "GameControl+PlayerData",
                     NrbfStreamBuilder::Int32Members(NrbfStreamBuilder::FieldNames()));
             for (std::int32_t v : {5, 2, 3, 1, 999, 1, 2, 3}) s.I32(v);
             return s.End().bytes();
         }()});
    for (const Case& c : cases) {
        auto decoded = PlayerDataCodec::Decode(c.bytes);
        ASSERT_TRUE(decoded.data) << c.what << ": " << decoded.error;
        EXPECT_EQ(*decoded.data, want) << c.what;
    }
}

TEST(ProgressCodec, RejectsBadInputWithAReason) {
    auto valid = Canonical(kSample).End().bytes();
    // Overwrites bytes in a copy of the valid stream without changing its length, so each row
    // breaks one field. The offsets are those checked in the byte-for-byte test, such as 22 for
    // the length of the library name and 121 for the member count.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
        auto b = valid;
        std::copy(with.begin(), with.end(), b.begin() + at);
        return b;
    };
    // Writes a well-formed class around the given members; writeValues must supply values that
    // match their declared types, so that the reason reported is the member itself and not a
    // misread stream.
    auto withMembers = [](std::vector<NrbfStreamBuilder::Member> members, auto writeValues) {
        NrbfStreamBuilder s;
        s.Header().Library().Class(1, "GameControl+PlayerData", members);
        writeValues(s);
        return s.End().bytes();
    };
    auto members = NrbfStreamBuilder::Int32Members(NrbfStreamBuilder::FieldNames());
    auto coinsAsInt64 = members;
    // Index 4 is coins and index 5, erased below, is jet, following the order of FieldNames.
    coinsAsInt64[4].primitive = 9;
    auto livesAsString = members;
    livesAsString[0] = {"lives", 1, 0};
    auto withoutJet = members;
    withoutJet.erase(withoutJet.begin() + 5);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Claimed sizes must be checked before they are used: FF FF FF FF 07 decodes to a length of
    // 2147483647, and the member count FF FF FF 7F is the same number, both far more than the 248
    // bytes present. FF four times is a count of -1 and has its own message.
    std::vector<Case> cases = {
        {"empty", {}, "empty stream"},
        {"not a header first", patched(0, {12}), "not a header"},
        {"unknown record type", patched(93, {99}), "unexpected record type 99"},
        {"message end too early", patched(17, {11}), "root object 1 is not a class object"},
        {"newer format version", patched(9, {2}), "unsupported format version 2.0"},
        {"absurd library name length", patched(22, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}), "exceeds the data"},
        {"length longer than 5 bytes", patched(22, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "not a valid"},
        {"absurd member count", patched(121, {0xFF, 0xFF, 0xFF, 0x7F}), "exceeds the data"},
        {"negative member count", patched(121, {0xFF, 0xFF, 0xFF, 0xFF}), "negative member count"},
        {"unknown library", patched(211, {9}), "unknown library 9"},
        {"unknown member type kind", patched(195, {42}), "unknown member type kind 42"},
        {"unknown primitive type", patched(203, {4}), "unknown primitive type 4"},
        {"other class", patched(99, {'X'}), "root object is a XameControl+PlayerData"},
        {"member of another integer type",
         withMembers(coinsAsInt64,
                     [](auto& s) { s.I32(3).I32(1).I32(1).I32(2).I64(450).I32(0).I32(0).I32(1); }),
         "member coins is Int64, not Int32"},
        {"member of a reference type",
         withMembers(livesAsString,
                     [](auto& s) {
                         // A string member holds a string record where the plain number would
                         // stand.
                         s.U8(6).I32(2).String("3");
                         s.I32(1).I32(1).I32(2).I32(450).I32(0).I32(0).I32(1);
                     }),
         "member lives is String, not Int32"},
        {"missing member",
         withMembers(withoutJet, [](auto& s) { s.I32(3).I32(1).I32(1).I32(2).I32(450).I32(0).I32(1); }),
         "member jet is missing"},
        {"null run longer than the class",
         withMembers({{"a", 2, 0}, {"b", 2, 0}}, [](auto& s) { s.U8(13).U8(3); }), "null run overruns"},
        {"deeply nested objects",
         [] {
             NrbfStreamBuilder s;
             s.Header().Library();
             // The only member of each object is the next object, 200 levels down, and the stream
             // then stops. The expected reason shows that the depth limit is met before the
             // missing data is.
             for (int i = 0; i < 200; ++i) s.Class(i + 1, "Box", {{"inner", 2, 0}});
             return s.bytes();
         }(),
         "nested too deeply"},
    };
    for (const Case& c : cases) {
        auto decoded = PlayerDataCodec::Decode(c.bytes);
        EXPECT_FALSE(decoded.data) << c.what;
        // Only a part of the message is compared, but it has to fit the fault, so input rejected
        // for another reason fails here.
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos)
            << c.what << ": got '" << decoded.error << "'";
    }

    // Cut short at every byte.
    for (std::size_t n = 0; n < valid.size(); ++n) {
        auto decoded = PlayerDataCodec::Decode(std::span(valid.data(), n));
        EXPECT_FALSE(decoded.data) << "cut at " << n;
        EXPECT_FALSE(decoded.error.empty()) << "cut at " << n;
    }
}

// Random bytes, and the valid record with random bytes overwritten: an answer, never a crash.
TEST(ProgressCodec, SurvivesRandomBytes) {
    // The seed is fixed, so a failing round comes up again on the next run.
    std::mt19937 rng(20240611);
    auto valid = Canonical(kSample).End().bytes();
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> bytes;
        // Odd rounds use 0 to 399 random bytes, of which few begin with the 0 that a header needs.
        // Even rounds change one to four bytes of a valid record, which gets the decoder much
        // further in.
        if (round % 2) {
            bytes.resize(rng() % 400);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        } else {
            bytes = valid;
            for (int k = 1 + rng() % 4; k > 0; --k)
                bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        }
        auto decoded = PlayerDataCodec::Decode(bytes);
        // Exactly one of the two must be present: a record with no error text, or an error text
        // with no record.
        EXPECT_TRUE(decoded.data.has_value() != !decoded.error.empty());
    }
}

// Inputs the fuzzer once tripped over, and its seeds.
TEST(ProgressCodec, ReplaysTheCorpus) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(STARLANE_PROGRESS_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses keep this line from being parsed as a function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        auto decoded = PlayerDataCodec::Decode(bytes);
        EXPECT_TRUE(decoded.data.has_value() != !decoded.error.empty()) << entry.path();
        // Files whose names start with "valid" must decode; the others need only give a clear
        // answer either way.
        if (entry.path().filename().string().starts_with("valid")) {
            EXPECT_TRUE(decoded.data) << entry.path() << ": " << decoded.error;
        }
        ++files;
    }
    // An empty folder would otherwise pass without testing anything.
    EXPECT_GT(files, 0);
}
