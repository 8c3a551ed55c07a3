/*
 * Tests the decoder and writer for the .NET binary serialization format from three sides: a
 * recorded stream, a round trip through Writer, and streams put together byte by byte with Stream.
 * Accepted streams are checked by walking the decoded graph from its root, or by looking objects
 * up by id, and following references to other objects. Refused ones go through DecodeError, which
 * turns the outcome into text that can be searched for a reason. The hand-made streams bypass
 * Writer, so they can hold broken records and cannot share a mistake with it.
 */
#include "engine/io/Nrbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

namespace engine::nrbf {
namespace {

// A record another writer made, kept with the tests; a missing file fails the test that needs it.
std::vector<std::byte> ReadVector(const char* name) {
    const std::string path = std::string(NOCHE_TEST_DATA_DIR) + "/nrbf/" + name;
    std::ifstream in(path, std::ios::binary);
    // ADD_FAILURE records the failure but does not return, so a missing file yields an empty
    // vector. Callers therefore assert that the result is not empty before they use it.
    if (!in) ADD_FAILURE() << "missing test data: " << path;
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) out[i] = static_cast<std::byte>(chars[i]);
    return out;
}

// Hand-assembled streams, for the records our writer never produces.
struct Stream {
    std::vector<std::byte> b;
    // Keeps the low eight bits of v. Each method returns the stream itself, so a chain of calls
    // reads in the order of the bytes.
    Stream& u8(int v) {
        b.push_back(static_cast<std::byte>(v));
        return *this;
    }
    // Writes the low four bytes, least significant first. The 64-bit parameter takes signed and
    // unsigned 32-bit values alike: -1 becomes FF FF FF FF, and 0x3FF80000 becomes 00 00 F8 3F.
    Stream& i32(int64_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // The length prefix carries seven bits per byte, low bits first, with the high bit set while
    // more follow: 300 becomes AC 02. The loop tests at the bottom so that an empty string still
    // writes its single zero byte.
    Stream& str(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        do {
            u8(static_cast<int>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        for (char c : s) u8(static_cast<unsigned char>(c));
        return *this;
    }
    // Record type 0, then root id, header id, major version 1 and minor version 0. Tests that keep
    // the default must define an object with id 1, or the decoder refuses the stream for its
    // missing root.
    Stream& header(int root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Stream& lib(int id, std::string_view name = "L") { return u8(12).i32(id).str(name); }
    Stream& string(int id, std::string_view s) { return u8(6).i32(id).str(s); }
    Stream& ref(int id) { return u8(9).i32(id); }
    Stream& null() { return u8(10); }
    Stream& end() { return u8(11); }
};

// Returns "decoded" on success, so a search for an error reason also fails, with a readable
// message, when a bad stream is accepted.
std::string DecodeError(std::span<const std::byte> bytes, const DecodeLimits& limits = {}) {
    std::string error;
    auto g = Decode(bytes, &error, limits);
    return g ? std::string("decoded") : error;
}

TEST(Nrbf, DecodesTheDotNetRecord) {
    const auto bytes = ReadVector("string-es.dat");
    ASSERT_FALSE(bytes.empty());
    std::string error;
    auto g = Decode(bytes, &error);
    ASSERT_TRUE(g) << error;
    // The decoder has to consume the file to its last byte.
    EXPECT_EQ(g->size, bytes.size());
    EXPECT_EQ(g->root_id, 1);
    EXPECT_EQ(g->header_id, -1);
    ASSERT_EQ(g->libraries.size(), 2u);
    // Only the start of each library name is pinned; the text after the comma is left open.
    EXPECT_TRUE(g->libraries.at(2).starts_with("peer,"));
    EXPECT_TRUE(g->libraries.at(3).starts_with("Motor,"));

    const auto* root = std::get_if<ClassObject>(&g->Root()->body);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "CentroDeDatos+Datos");
    EXPECT_EQ(root->info->library_id, 2);
    EXPECT_EQ(root->info->member_names, (std::vector<std::string>{"datosInt", "datosFloat", "datosString",
                                                                  "datosArrayInt", "datosTexture2D"}));
    EXPECT_EQ(*root->MemberType("datosTexture2D"),
              (TypeInfo{BinaryType::Class, PrimitiveType::Null, "Motor.Texture2D[]", 3}));
    EXPECT_EQ(root->Member("datosInt")->primitive, Primitive::Int32(0));
    EXPECT_EQ(root->Member("datosFloat")->primitive, Primitive::Single(0.f));
    ASSERT_TRUE(g->StringOf(*root->Member("datosString")));
    EXPECT_EQ(g->StringOf(*root->Member("datosString"))->value, "es");
    EXPECT_TRUE(root->Member("datosArrayInt")->IsNull());
    EXPECT_TRUE(root->Member("datosTexture2D")->IsNull());

    using R = RecordType;
    // The int and float members leave no entry here, because typed primitives are stored raw
    // inside the class record. The string and the two null members each have a record of their
    // own.
    EXPECT_EQ(g->records, (std::vector<R>{R::SerializedStreamHeader, R::BinaryLibrary, R::BinaryLibrary,
                                          R::ClassWithMembersAndTypes, R::BinaryObjectString, R::ObjectNull,
                                          R::ObjectNull, R::MessageEnd}));
}

TEST(Nrbf, EveryPrimitiveTypeSurvivesWriterAndDecoder) {
    using P = PrimitiveType;
    // Decimal is carried as text rather than as a bit pattern, so Primitive::Of does not fit it.
    // This is the most negative value the .NET type can hold.
    auto dec = [] {
        Primitive p;
        p.type = P::Decimal;
        p.decimal = "-79228162514264337593543950335";
        return p;
    }();
    // Values are given as raw bits, mostly at the edges of their range or with the top bit set, so
    // that a lost byte or a wrong sign extension shows up in the comparison.
    const std::vector<Primitive> values = {
        Primitive::Of(P::Boolean, 1),
        Primitive::Of(P::Byte, 0xFE),
        Primitive::Of(P::Char, 'x'),
        Primitive::Of(P::Char, 0xF1),     // two UTF-8 bytes
        Primitive::Of(P::Char, 0x20AC),   // three
        Primitive::Of(P::Char, 0x1F47B),  // four
        dec,
        Primitive::Of(P::Double, std::bit_cast<uint64_t>(-1.25e300)),
        Primitive::Of(P::Int16, 0x8001),
        Primitive::Int32(INT32_MIN),
        Primitive::Of(P::Int64, 0x8000000000000001ull),
        Primitive::Of(P::SByte, 0x80),
        Primitive::Single(3.5f),
        Primitive::Of(P::TimeSpan, 0xFFFFFFFFFFFFFFF6ull),
        Primitive::Of(P::DateTime, 0x48D8AB9A1B5E0000ull),  // ticks with the kind bits set
        Primitive::Of(P::UInt16, 0xFFFF),
        Primitive::Of(P::UInt32, 0xFFFFFFFF),
        Primitive::Of(P::UInt64, 0xFFFFFFFFFFFFFFFFull),
    };
    for (const auto& value : values) {
        SCOPED_TRACE(static_cast<int>(value.type));
        // As an array item and as a typed class member: the two places raw primitives live.
        Writer w;
        w.Header(1);
        w.Library(2, "Test");
        // The primitive type stands in the member's type information, so the value of "v" follows
        // the class record with no record header of its own.
        const Writer::Member members[] = {{"v", {BinaryType::Primitive, value.type, {}, 0}},
                                          {"a", {BinaryType::PrimitiveArray, value.type, {}, 0}}};
        w.ClassWithMembersAndTypes(1, "Holder", members, 2);
        w.RawPrimitive(value);
        // Points forward: array 3 is written only after the class that refers to it, so the
        // decoder cannot demand that an id is known when it meets the reference.
        w.Reference(3);
        w.ArraySinglePrimitive(3, value.type, std::vector<Primitive>{value, value});
        w.MessageEnd();
        ASSERT_TRUE(w.ok());
        std::string error;
        auto g = Decode(w.Bytes(), &error);
        ASSERT_TRUE(g) << error;
        const auto& holder = std::get<ClassObject>(g->Root()->body);
        EXPECT_EQ(holder.Member("v")->primitive, value);
        const auto* array = g->ArrayOf(*holder.Member("a"));
        ASSERT_TRUE(array);
        ASSERT_EQ(array->items.size(), 2u);
        // The second item is the telling one: if decoding the first took too many or too few
        // bytes, this one would start at the wrong offset.
        EXPECT_EQ(array->items[1].primitive, value);
    }
    // The stored bits must be sign-extended from the width of their type: 0x8001 is 32769
    // unsigned, and 32769 - 65536 = -32767.
    EXPECT_EQ(Primitive::Of(P::Int16, 0x8001).AsInt64(), -32767);
    EXPECT_EQ(Primitive::Of(P::SByte, 0xFF).AsInt64(), -1);
    EXPECT_EQ(Primitive::Single(3.5f).AsSingle(), 3.5f);
}

TEST(Nrbf, UntypedClassesReusedMetadataBoxedValuesAndCycles) {
    Stream s;
    s.header().lib(2);
    // ClassWithMembers: values are records, primitives boxed as MemberPrimitiveTyped.
    s.u8(3).i32(1).str("A").i32(2).str("x").str("next").i32(2);
    // The first 8 is the record type, the second the primitive type Int32, then the value 7.
    // Member "next" refers to object 5, which comes later in the stream.
    s.u8(8).u8(8).i32(7).ref(5);
    // ClassWithId reuses A's metadata; its reference closes a cycle back to the root.
    s.u8(1).i32(5).i32(1);
    // Values follow in the member order that A declared: "x" is 8 and "next" goes back to object
    // 1.
    s.u8(8).u8(8).i32(8).ref(1);
    // A system class, with no library, nested inline after a library declared in the value slot.
    s.u8(2).i32(6).str("System.Thing").i32(1).str("v");
    // The library record gives no value, so the decoder must read on and take class B as the value
    // of "v". B declares "b" as a typed Boolean, so its last byte is the raw value 1.
    s.lib(9, "Late").u8(5).i32(7).str("B").i32(1).str("b").u8(0).u8(1).i32(9).u8(1);
    s.end();
    std::string error;
    auto g = Decode(s.b, &error);
    ASSERT_TRUE(g) << error;
    const auto& a = std::get<ClassObject>(g->Root()->body);
    EXPECT_EQ(a.Member("x")->primitive, Primitive::Int32(7));
    const auto* five = g->ClassOf(*a.Member("next"));
    ASSERT_TRUE(five);
    EXPECT_EQ(five->Name(), "A");
    EXPECT_EQ(five->info, a.info);
    EXPECT_EQ(five->Member("x")->primitive, Primitive::Int32(8));
    // Compares addresses: the cycle must lead back to the very object held by the graph, not to an
    // equal copy.
    EXPECT_EQ(g->ClassOf(*five->Member("next")), &a);

    // No other object refers to 6, so it can be reached only by its id.
    const auto& thing = std::get<ClassObject>(g->Find(6)->body);
    EXPECT_FALSE(thing.info->library_id);
    const auto* b = g->ClassOf(*thing.Member("v"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->info->library_id, 9);
    EXPECT_EQ(g->libraries.at(9), "Late");
    EXPECT_EQ(b->Member("b")->primitive, Primitive::Of(PrimitiveType::Boolean, 1));
}

TEST(Nrbf, ArraysOfEveryKind) {
    Stream s;
    s.header();
    // object[7]: a string[4], an int[] as BinaryArray, a string, two nulls, a boxed double, a reference.
    s.u8(16).i32(1).i32(7);
    // One string, one single null and a run of two nulls with a four-byte count fill the four
    // slots.
    s.u8(17).i32(2).i32(4).string(10, "p").null().u8(14).i32(2);
    // Array kind 0 is single-dimensional, followed by rank 1 and length 3. Then come the item
    // type, primitive Int32, and the three raw values.
    s.u8(7).i32(3).u8(0).i32(1).i32(3).u8(0).u8(8).i32(1).i32(2).i32(3);
    s.string(4, "s");
    // The short form of a null run, with a one-byte count. It fills two slots of the outer array,
    // so the seven items are written as six entries.
    s.u8(13).u8(2);
    s.u8(8).u8(6).i32(0).i32(0x3FF80000);  // 1.5
    s.ref(4);
    // A 2x2 string matrix with lower bounds, and a jagged array of int arrays.
    s.u8(7).i32(5).u8(5).i32(2).i32(2).i32(2).i32(1).i32(1).u8(1).string(11, "a").ref(11).u8(13).u8(2);
    // The item type is itself a primitive array of Int32. The first slot holds array 12 inline,
    // with the single value 9, and the second is null.
    s.u8(7).i32(6).u8(1).i32(1).i32(2).u8(7).u8(8).u8(15).i32(12).i32(1).u8(8).i32(9).null();
    s.end();
    std::string error;
    auto g = Decode(s.b, &error);
    ASSERT_TRUE(g) << error;
    const auto& root = std::get<ArrayObject>(g->Root()->body);
    ASSERT_EQ(root.items.size(), 7u);
    const auto* strings = g->ArrayOf(root.items[0]);
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->item_type.type, BinaryType::String);
    ASSERT_EQ(strings->items.size(), 4u);
    EXPECT_EQ(g->StringOf(strings->items[0])->value, "p");
    // Null runs are expanded, so items can be indexed by position whichever null record produced
    // them.
    EXPECT_TRUE(strings->items[1].IsNull() && strings->items[2].IsNull() && strings->items[3].IsNull());
    const auto* ints = g->ArrayOf(root.items[1]);
    ASSERT_TRUE(ints);
    EXPECT_EQ(ints->record, RecordType::BinaryArray);
    ASSERT_EQ(ints->items.size(), 3u);
    EXPECT_EQ(ints->items[2].primitive, Primitive::Int32(3));
    EXPECT_EQ(g->StringOf(root.items[2])->value, "s");
    EXPECT_TRUE(root.items[3].IsNull() && root.items[4].IsNull());
    EXPECT_EQ(root.items[5].primitive.AsDouble(), 1.5);
    EXPECT_EQ(root.items[6].object_id, 4);

    const auto& matrix = std::get<ArrayObject>(g->Find(5)->body);
    EXPECT_EQ(matrix.lengths, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(matrix.lower_bounds, (std::vector<int32_t>{1, 1}));
    // Items of all dimensions lie in one flat list: 2 x 2 gives 4, made up of a string, a
    // reference to it and a run of two nulls.
    ASSERT_EQ(matrix.items.size(), 4u);
    EXPECT_EQ(matrix.items[1].object_id, 11);
    const auto& jagged = std::get<ArrayObject>(g->Find(6)->body);
    ASSERT_EQ(jagged.items.size(), 2u);
    EXPECT_EQ(g->ArrayOf(jagged.items[0])->items[0].primitive, Primitive::Int32(9));
    EXPECT_TRUE(jagged.items[1].IsNull());
}

TEST(Nrbf, RefusesDamagedStreamsWithAReason) {
    auto base = [] { return Stream().header(); };
    // Opens 100000 arrays, each inside the one before, and never closes them. The depth limit has
    // to stop the decoder first; running to the end of the bytes would give a different reason.
    auto deep = [] {
        Stream s = Stream().header();
        for (int i = 0; i < 100000; ++i) s.u8(16).i32(i + 1).i32(1);
        return s;
    };
    struct Case {
        const char* name;
        // Held by value, because the chained calls below return a reference to a temporary that is
        // gone once the table is built.
        Stream stream;
        const char* reason;
    };
    // Huge counts fail in two ways. A primitive array needs bytes for its items, so its count is
    // held against what is left of the stream. A null run covers 0x7FFFFFFF items in a few bytes,
    // so only the item limit can refuse it. The three matrix lengths multiply to about 2 to the
    // 93rd, more than 64 bits hold. The prefix FF FF FF FF 07 is a well-formed length of
    // 0x7FFFFFFF, while six bytes are too many for any length.
    const Case cases[] = {
        {"empty", Stream(), "stream ends"},
        {"not a header", Stream().u8(5), "not a serialization stream"},
        {"version 2.0", Stream().u8(0).i32(1).i32(-1).i32(2).i32(0), "unsupported format version"},
        {"no message end", base().string(1, "a"), "stream ends"},
        {"root never defined", base().string(2, "a").end(), "root object 1"},
        {"dangling reference", base().u8(16).i32(1).i32(1).ref(99).end(), "never defines"},
        {"duplicate object id", base().string(1, "a").string(1, "b").end(), "defined twice"},
        {"duplicate library id", base().lib(2).lib(2).end(), "defined twice"},
        {"unknown library", base().u8(3).i32(1).str("A").i32(0).i32(7).end(), "library 7"},
        {"class id before its metadata", base().u8(1).i32(1).i32(4).end(), "has not been defined"},
        {"string longer than the stream",
         base().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).end(), "exceeds"},
        {"length prefix of six bytes", base().u8(6).i32(1).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0),
         "out of range"},
        {"huge member count", base().u8(2).i32(1).str("A").i32(0x7FFFFFFF).end(), "exceeds"},
        {"negative member count", base().u8(2).i32(1).str("A").i32(-1).end(), "negative"},
        {"huge primitive array", base().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).end(), "exceeds"},
        {"null bomb", base().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end(), "more than"},
        {"matrix bomb",
         base().u8(7).i32(1).u8(2).i32(3).i32(0x7FFFFFFF).i32(0x7FFFFFFF).i32(0x7FFFFFFF).u8(2).end(),
         "more than"},
        {"null run past the end", base().u8(16).i32(1).i32(2).u8(13).u8(3).end(), "overflows"},
        {"empty null run", base().u8(16).i32(1).i32(2).u8(13).u8(0).end(), "empty run"},
        {"null run in a class", base().u8(2).i32(1).str("A").i32(1).str("x").u8(13).u8(1).end(),
         "outside an array"},
        {"invalid primitive type", base().u8(15).i32(1).i32(1).u8(4).i32(0).end(), "invalid primitive type"},
        {"string as a raw primitive", base().u8(15).i32(1).i32(1).u8(18).i32(0).end(),
         "invalid primitive type"},
        {"invalid member type", base().u8(4).i32(1).str("A").i32(1).str("x").u8(9).end(),
         "invalid member type"},
        {"invalid UTF-8 char", base().u8(15).i32(1).i32(1).u8(3).u8(0xC3).u8(0x41).end(), "UTF-8"},
        {"rank 2 single array", base().u8(7).i32(1).u8(0).i32(2).i32(1).i32(1).u8(2).end(), "rank 2"},
        {"record outside the format", base().u8(21).end(), "record type 21"},
        {"reference at the top level", base().ref(1).end(), "cannot stand at the top level"},
        {"header inside a value", base().u8(16).i32(1).i32(1).u8(0).end(), "cannot stand in a value"},
        {"deep nesting", deep(), "nested deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(DecodeError(c.stream.b).find(c.reason), std::string::npos) << DecodeError(c.stream.b);
    }
}

TEST(Nrbf, NoTruncationOrCorruptionOfARealStreamCrashes) {
    const auto good = ReadVector("string-es.dat");
    ASSERT_FALSE(good.empty());
    // Stops short of the full length: the closing record is the last thing in the file, so every
    // shorter prefix, the empty one included, must be refused with a reason.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(Decode(std::span(good).first(n), &error)) << "length " << n;
        EXPECT_FALSE(error.empty());
    }
    // Flipped bytes may still make a valid stream; what matters is an answer, not a crash (run under
    // ASan/UBSan).
    std::mt19937 rng(1234);
    // The generator has a fixed seed and its sequence is set by the standard, so a failing round
    // comes back on the next run.
    for (int round = 0; round < 20000; ++round) {
        auto bad = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        // Overwrites a byte with a random one. The same position may be hit twice or receive the
        // value it already had, so a round can leave the data unchanged.
        for (int i = 0; i < flips; ++i) bad[rng() % bad.size()] = static_cast<std::byte>(rng());
        std::string error;
        auto g = Decode(bad, &error);
        EXPECT_TRUE(g || !error.empty());
    }
}

TEST(Nrbf, LimitsAreTheCallersToChoose) {
    Stream s;
    s.header().u8(15).i32(1).i32(10).u8(2);
    for (int i = 0; i < 10; ++i) s.u8(i);
    s.end();
    EXPECT_EQ(DecodeError(s.b), "decoded");
    // The first limit is the nesting depth, the second the number of items. The array has ten
    // items, one above the nine allowed here.
    EXPECT_NE(DecodeError(s.b, {64, 9}).find("more than 9"), std::string::npos);
    Stream nested;
    nested.header().u8(16).i32(1).i32(1).u8(16).i32(2).i32(1).null().end();
    // The outer array counts as depth 0 and the inner one as depth 1, so a limit of 1 is just
    // enough and 0 is not.
    EXPECT_EQ(DecodeError(nested.b, {1, 100}), "decoded");
    EXPECT_NE(DecodeError(nested.b, {0, 100}).find("nested deeper"), std::string::npos);
}

}  // namespace
}  // namespace engine::nrbf
