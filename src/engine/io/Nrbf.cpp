/*
 * Turns a stream in .NET's binary serialization format into a graph of objects, and writes the
 * records of such a stream. Decoding is one pass: the header, then top-level records up to the end
 * mark, with objects nesting inside the members and items of others. Each object lands in one flat
 * vector with an index by id, and values refer to it by that id. References and library uses are
 * collected on the way and checked after the end mark, since they may point forward. The writer
 * emits bytes in the order of its calls, so the caller keeps the order of records, and it notes a
 * bad value in a flag instead of stopping.
 */
#include "engine/io/Nrbf.h"

#include <bit>
#include <exception>
#include <utility>

namespace engine::nrbf {

// ---------------------------------------------------------------- values

Primitive Primitive::Int32(int32_t v) {
    // Going through `uint32_t` keeps the upper half of `bits` zero: -1 is stored as 0xFFFFFFFF,
    // the same bits the decoder gets from four bytes.
    return Of(PrimitiveType::Int32, static_cast<uint32_t>(v));
}

Primitive Primitive::Single(float v) {
    return Of(PrimitiveType::Single, std::bit_cast<uint32_t>(v));
}

Primitive Primitive::Of(PrimitiveType type, uint64_t bits) {
    Primitive p;
    p.type = type;
    p.bits = bits;
    return p;
}

// Narrowing to the signed type brings the sign back: an SByte with bits 0xFE gives -2. Unsigned
// types were stored zero-extended and pass through, though a UInt64 above the signed range comes
// out negative. A Single or Double gives its raw bits here, not its number.
int64_t Primitive::AsInt64() const {
    switch (type) {
        case PrimitiveType::SByte:
            return static_cast<int8_t>(bits);
        case PrimitiveType::Int16:
            return static_cast<int16_t>(bits);
        case PrimitiveType::Int32:
            return static_cast<int32_t>(bits);
        default:
            return static_cast<int64_t>(bits);
    }
}

// Converts between the two floating types only. An Int32 holding 1 is not turned into 1.0: its
// bits are read as a float. The two accessors call each other just for the other's type, so they
// cannot loop.
float Primitive::AsSingle() const {
    if (type == PrimitiveType::Double) return static_cast<float>(AsDouble());
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

double Primitive::AsDouble() const {
    if (type == PrimitiveType::Single) return AsSingle();
    return std::bit_cast<double>(bits);
}

// Names and values run in parallel, and the shorter one ends the search. The scan is linear and
// the first of two equal names wins. The pointer goes into `values`, so it lasts only as long as
// that vector is left unchanged.
const Value* ClassObject::Member(std::string_view name) const {
    for (std::size_t i = 0; i < info->member_names.size() && i < values.size(); ++i)
        if (info->member_names[i] == name) return &values[i];
    return nullptr;
}

// Also null when the record named its members without giving their types, because `member_types`
// is empty then.
const TypeInfo* ClassObject::MemberType(std::string_view name) const {
    for (std::size_t i = 0; i < info->member_names.size() && i < info->member_types.size(); ++i)
        if (info->member_names[i] == name) return &info->member_types[i];
    return nullptr;
}

// The index holds positions rather than pointers, so it stays right while `objects` grows during
// decoding.
const Object* Graph::Find(int32_t id) const {
    auto it = index.find(id);
    return it == index.end() ? nullptr : &objects[it->second];
}

// Null covers three cases alike: the value is no object, its id is unknown, or the object is a
// string or an array. `StringOf` and `ArrayOf` answer the same way for their own kinds.
const ClassObject* Graph::ClassOf(const Value& v) const {
    if (v.kind != Value::Kind::Object) return nullptr;
    const Object* o = Find(v.object_id);
    return o ? std::get_if<ClassObject>(&o->body) : nullptr;
}

const StringObject* Graph::StringOf(const Value& v) const {
    if (v.kind != Value::Kind::Object) return nullptr;
    const Object* o = Find(v.object_id);
    return o ? std::get_if<StringObject>(&o->body) : nullptr;
}

const ArrayObject* Graph::ArrayOf(const Value& v) const {
    if (v.kind != Value::Kind::Object) return nullptr;
    const Object* o = Find(v.object_id);
    return o ? std::get_if<ArrayObject>(&o->body) : nullptr;
}

// ---------------------------------------------------------------- decoder

namespace {

// `PrimitiveTypeByte` asks this before it casts a byte to the enum, so 0, 4 and 17 are refused
// while 1 and 16 pass.
bool IsValuePrimitive(uint8_t t) {
    return t >= 1 && t <= 16 && t != 4;
}

// The fewest bytes one value of the type takes, to check a declared count before allocating for it.
std::size_t MinSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 1;  // Boolean, Byte, SByte, Char (1-4), Decimal (a text of at least its length byte)
    }
}

// Used once: `Run`, then `TakeGraph` on success or `Error` on failure. Each reader returns false
// once an error is noted, and its callers pass that straight up, so nothing has to rewind. Reads
// check the bytes left before they advance `pos_`, which therefore stays within the span; the
// unsigned subtraction in `Remaining` depends on that.
class Decoder {
  public:
    Decoder(std::span<const std::byte> bytes, const DecodeLimits& limits) : bytes_(bytes), limits_(limits) {}

    bool Run() {
        if (!Header()) return false;
        for (;;) {
            const std::size_t at = pos_;
            uint8_t t;
            if (!U8(t)) return false;
            if (t == static_cast<uint8_t>(RecordType::MessageEnd)) {
                graph_.records.push_back(RecordType::MessageEnd);
                break;
            }
            if (t == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                if (!Library()) return false;
                continue;
            }
            if (!IsObjectRecord(t))
                return FailAt(at, "record type " + std::to_string(t) + " cannot stand at the top level");
            int32_t id;
            if (!ObjectRecord(static_cast<RecordType>(t), 0, id)) return false;
        }
        // Bytes behind the end mark are not looked at; the size tells the caller how far the
        // stream reached.
        graph_.size = pos_;
        // This has to wait for the end mark: a reference at offset 40 may name an object whose
        // record starts at offset 90. The saved offsets let the error point at the reference
        // itself.
        for (const auto& [id, at] : references_)
            if (!graph_.index.count(id))
                return FailAt(
                    at, "reference to object " + std::to_string(id) + ", which the stream never defines");
        for (const auto& [id, at] : library_uses_)
            if (!graph_.libraries.count(id))
                return FailAt(at, "library " + std::to_string(id) + " is never defined");
        // The root's id was read in the header, before there was an object to compare it with.
        if (!graph_.index.count(graph_.root_id))
            return FailAt(0, "the root object " + std::to_string(graph_.root_id) + " is never defined");
        return true;
    }

    // Moves the graph out, so it can be called once, after `Run` returned true.
    Graph TakeGraph() { return std::move(graph_); }
    const std::string& Error() const { return error_; }

  private:
    // ---- bytes

    bool FailAt(std::size_t at, const std::string& what) {
        // The first error stays, so the innermost reader's message and offset survive if an outer
        // one fails as well.
        if (error_.empty()) error_ = "offset " + std::to_string(at) + ": " + what;
        return false;
    }
    bool Fail(const std::string& what) { return FailAt(pos_, what); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    bool Need(std::size_t n, const char* what) {
        // Compares with the bytes left instead of adding `n` to `pos_`, a sum that could wrap for
        // a huge `n`.
        if (n <= Remaining()) return true;
        return Fail(std::string("stream ends inside ") + what + " (" + std::to_string(n) + " bytes needed, " +
                    std::to_string(Remaining()) + " left)");
    }

    bool U8(uint8_t& v) {
        if (!Need(1, "a record")) return false;
        v = static_cast<uint8_t>(bytes_[pos_++]);
        return true;
    }

    bool LE(int n, uint64_t& v, const char* what) {
        if (!Need(static_cast<std::size_t>(n), what)) return false;
        v = 0;
        // Assembles the lowest byte first by shifting, so the host's byte order does not matter:
        // 39 05 00 00 gives 0x39 + (0x05 << 8) = 1337. The upper bytes of `v` remain zero for
        // short types.
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += static_cast<std::size_t>(n);
        return true;
    }

    bool I32(int32_t& v, const char* what = "a 32-bit value") {
        uint64_t u;
        if (!LE(4, u, what)) return false;
        v = static_cast<int32_t>(static_cast<uint32_t>(u));
        return true;
    }

    // A count that is about to size a container: not negative and not more than the bytes left could hold.
    bool Count(int32_t& n, std::size_t min_item_bytes, const char* what) {
        const std::size_t at = pos_;
        if (!I32(n, what)) return false;
        if (n < 0) return FailAt(at, std::string("negative ") + what + " " + std::to_string(n));
        // Multiplied in 64 bits, so a large count cannot wrap past the check. A count of 1000 with
        // 200 bytes left fails here, before the caller sizes a vector for it.
        if (static_cast<uint64_t>(n) * min_item_bytes > Remaining())
            return FailAt(at, std::string(what) + " " + std::to_string(n) + " exceeds the " +
                                  std::to_string(Remaining()) + " bytes left");
        return true;
    }

    bool LengthPrefixed(std::string& s, const char* what) {
        const std::size_t at = pos_;
        uint32_t length = 0;
        // The length comes in groups of seven bits, lowest first, with the top bit meaning that
        // another byte follows: AC 02 gives 0x2C + (2 << 7) = 300.
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!Need(1, what)) return false;
            b = static_cast<uint8_t>(bytes_[pos_++]);
            // The fifth byte starts at bit 28, so 7 is the most it may add to keep the length
            // within a positive 32-bit integer. A set continuation bit makes the byte larger than
            // 7 and fails here too.
            if (i == 4 && b > 0x07) return FailAt(at, std::string("length of ") + what + " is out of range");
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) return FailAt(at, std::string("length of ") + what + " is out of range");
        }
        // Checked before the copy, so a false length cannot allocate more than the input holds.
        // The bytes are taken as they are, with no check of their encoding.
        if (length > Remaining())
            return FailAt(at, std::string(what) + " of " + std::to_string(length) + " bytes exceeds the " +
                                  std::to_string(Remaining()) + " bytes left");
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    bool Budget(std::size_t n) {
        // The first test keeps the subtraction in the second from wrapping. With a limit of 100
        // and 90 used, asking for 20 fails because 90 > 80. Callers charge the budget before they
        // size the container it pays for.
        if (n > limits_.max_values || values_ > limits_.max_values - n)
            return Fail("more than " + std::to_string(limits_.max_values) +
                        " members and items in the stream");
        values_ += n;
        return true;
    }

    // ---- primitives

    bool PrimitiveTypeByte(PrimitiveType& t) {
        uint8_t b;
        if (!U8(b)) return false;
        // `U8` has already moved past the byte, hence the step back for the offset.
        if (!IsValuePrimitive(b)) return FailAt(pos_ - 1, "invalid primitive type " + std::to_string(b));
        t = static_cast<PrimitiveType>(b);
        return true;
    }

    bool Char(uint64_t& code) {
        const std::size_t at = pos_;
        uint8_t lead;
        if (!U8(lead)) return false;
        // The lead byte tells how many bytes follow. A continuation byte standing first, such as
        // 0x80, or a lead of 0xF8 and above gives -1.
        int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
        if (extra < 0) return FailAt(at, "invalid UTF-8 character");
        if (!Need(static_cast<std::size_t>(extra), "a character")) return false;
        // The mask keeps the lead's payload bits: five, four or three of them for one, two or
        // three extra bytes. For E2 82 AC, the lead gives 2, then (2 << 6) | 2 = 130, then (130 <<
        // 6) | 0x2C = 8364, which is U+20AC.
        code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            auto b = static_cast<uint8_t>(bytes_[pos_++]);
            if ((b & 0xC0) != 0x80) return FailAt(at, "invalid UTF-8 character");
            code = (code << 6) | (b & 0x3F);
        }
        return true;
    }

    // Reads a bare value with no type byte in front; the type comes from the class, the array or
    // the byte the caller has just read. `Writer::RawPrimitive` is the counterpart, and a type
    // added to one needs the same width in the other and in `MinSize`.
    bool RawPrimitive(PrimitiveType t, Primitive& p) {
        p = Primitive{};
        p.type = t;
        switch (t) {
            case PrimitiveType::Boolean: {
                uint64_t b;
                if (!LE(1, b, "a Boolean")) return false;
                // Any nonzero byte counts as true and is kept as 1, so equal Booleans have equal
                // bits.
                p.bits = b != 0;
                return true;
            }
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
                return LE(1, p.bits, "a byte");
            case PrimitiveType::Char:
                return Char(p.bits);
            case PrimitiveType::Decimal:
                // A Decimal travels as text and goes to `decimal`; its `bits` stay zero.
                return LengthPrefixed(p.decimal, "a Decimal");
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                return LE(2, p.bits, "a 16-bit value");
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                return LE(4, p.bits, "a 32-bit value");
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return LE(8, p.bits, "a 64-bit value");
            default:
                return Fail("invalid primitive type " + std::to_string(static_cast<int>(t)));
        }
    }

    // ---- records

    static bool IsObjectRecord(uint8_t t) {
        // These records define an object with an id of its own, and may stand both at the top
        // level and inside a value. Nulls, references and typed primitives define none, so they
        // are accepted only by `ValueRecord`.
        switch (static_cast<RecordType>(t)) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    bool Header() {
        uint8_t t;
        if (!U8(t)) return false;
        if (t != 0)
            return FailAt(0, "not a serialization stream (first record is " + std::to_string(t) + ")");
        graph_.records.push_back(RecordType::SerializedStreamHeader);
        int32_t major, minor;
        // The four numbers must be read in this order: root, header, then the major and minor
        // version.
        if (!I32(graph_.root_id, "the header") || !I32(graph_.header_id, "the header") ||
            !I32(major, "the header") || !I32(minor, "the header"))
            return false;
        if (major != 1 || minor != 0)
            return FailAt(
                0, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        return true;
    }

    bool Library() {
        // The caller has consumed the type byte, so the record began one byte earlier.
        const std::size_t at = pos_ - 1;
        graph_.records.push_back(RecordType::BinaryLibrary);
        int32_t id;
        std::string name;
        if (!I32(id, "a library record") || !LengthPrefixed(name, "a library name")) return false;
        // `emplace` does not replace an entry, so a second library with the same id is reported
        // instead of quietly renaming the first.
        if (!graph_.libraries.emplace(id, std::move(name)).second)
            return FailAt(at, "library " + std::to_string(id) + " defined twice");
        return true;
    }

    // Reads what follows a type's own byte. How much that is depends on the kind: one byte for
    // primitives and their arrays, a name for a system class, a name and a library id for other
    // classes, and nothing for the rest. Consuming the wrong amount would shift every later read.
    bool TypeInfoOf(BinaryType type, TypeInfo& info) {
        info = TypeInfo{};
        info.type = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return PrimitiveTypeByte(info.primitive);
            case BinaryType::SystemClass:
                return LengthPrefixed(info.class_name, "a class name");
            case BinaryType::Class: {
                const std::size_t at = pos_;
                if (!LengthPrefixed(info.class_name, "a class name") || !I32(info.library_id, "a class type"))
                    return false;
                // Only noted here, since the library's own record may come later; `Run` checks it
                // at the end.
                library_uses_.emplace_back(info.library_id, at);
                return true;
            }
            default:
                return true;
        }
    }

    bool BinaryTypeByte(BinaryType& t) {
        uint8_t b;
        if (!U8(b)) return false;
        // Keeps the cast within the values 0 to 7, so an unknown kind cannot slip into the default
        // case of `TypeInfoOf` as one without extra data.
        if (b > 7) return FailAt(pos_ - 1, "invalid member type " + std::to_string(b));
        t = static_cast<BinaryType>(b);
        return true;
    }

    // Claims an id for an object whose record starts at `at`; its body is filled in once read.
    bool Define(int32_t id, std::size_t at, std::size_t& slot) {
        // Claiming the id before the body is read means that an object nested inside cannot take
        // its parent's id.
        if (graph_.index.count(id)) return FailAt(at, "object " + std::to_string(id) + " defined twice");
        // The slot is an index because nested objects append to the same vector while the outer
        // one is being read, which may move its storage.
        slot = graph_.objects.size();
        graph_.index.emplace(id, slot);
        // The empty string holds the place until the caller stores the real body. A failed decode
        // returns no graph, so the placeholder does not get out.
        graph_.objects.push_back(Object{id, StringObject{}});
        return true;
    }

    bool ObjectRecord(RecordType type, std::size_t depth, int32_t& id) {
        const std::size_t at = pos_ - 1;
        // Bounds the recursion from here through `Class` or `Array` and `ValueRecord` back to
        // here. Without it a deeply nested stream could exhaust the call stack, which the catch in
        // `Decode` would not stop. A limit of 2 lets depths 0, 1 and 2 pass.
        if (depth > limits_.max_depth)
            return FailAt(at, "objects nested deeper than " + std::to_string(limits_.max_depth));
        graph_.records.push_back(type);
        switch (type) {
            case RecordType::BinaryObjectString: {
                StringObject s;
                std::size_t slot;
                if (!I32(id, "a string record") || !LengthPrefixed(s.value, "a string") ||
                    !Define(id, at, slot))
                    return false;
                graph_.objects[slot].body = std::move(s);
                return true;
            }
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
            case RecordType::BinaryArray:
                return Array(type, depth, at, id);
            default:
                // Both callers have checked `IsObjectRecord`, so only the five class records are
                // left for this case.
                return Class(type, depth, at, id);
        }
    }

    bool Class(RecordType type, std::size_t depth, std::size_t at, int32_t& id) {
        std::shared_ptr<const ClassInfo> info;
        if (!I32(id, "a class record")) return false;
        if (type == RecordType::ClassWithId) {
            int32_t metadata;
            if (!I32(metadata, "a class record")) return false;
            // Unlike a reference, this cannot point forward: the member list is needed right now
            // to know how the values that follow are laid out.
            auto it = metadata_.find(metadata);
            if (it == metadata_.end())
                return FailAt(at, "object " + std::to_string(id) + " reuses the class of object " +
                                      std::to_string(metadata) + ", which has not been defined");
            info = it->second;
        } else {
            auto made = std::make_shared<ClassInfo>();
            int32_t count;
            // One byte per member is the least a name can take, its length byte. Count and budget
            // are both checked before the vector of names is sized.
            if (!LengthPrefixed(made->name, "a class name") || !Count(count, 1, "member count") ||
                !Budget(static_cast<std::size_t>(count)))
                return false;
            made->member_names.resize(static_cast<std::size_t>(count));
            for (auto& name : made->member_names)
                if (!LengthPrefixed(name, "a member name")) return false;
            const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                               type == RecordType::SystemClassWithMembersAndTypes;
            if (typed) {
                // The stream gives all the kinds first and the extra data of each afterwards, so
                // this takes two passes. With three members there are three kind bytes in a row,
                // then the details for those that have any.
                std::vector<BinaryType> kinds(made->member_names.size());
                for (auto& k : kinds)
                    if (!BinaryTypeByte(k)) return false;
                made->member_types.resize(kinds.size());
                for (std::size_t i = 0; i < kinds.size(); ++i)
                    if (!TypeInfoOf(kinds[i], made->member_types[i])) return false;
            }
            // Just the two records that are not for system classes end their description with a
            // library id.
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                const std::size_t lib_at = pos_;
                int32_t library;
                if (!I32(library, "a class record")) return false;
                made->library_id = library;
                library_uses_.emplace_back(library, lib_at);
            }
            info = std::move(made);
        }

        std::size_t slot;
        if (!Define(id, at, slot)) return false;
        // Registered before the values are read, so that a nested object can reuse the class: list
        // node 1 may hold node 2 in its own member, as a record that takes its class from object
        // 1.
        if (type != RecordType::ClassWithId) metadata_.emplace(id, info);
        const std::size_t count = info->member_names.size();
        // Every member value takes at least one byte.
        if (count > Remaining())
            return Fail("class " + info->name + " has " + std::to_string(count) + " members but only " +
                        std::to_string(Remaining()) + " bytes are left");
        // The other records paid for their members when the names were read. A reuse brings no
        // names but makes as many values, so each one is charged in full.
        if (type == RecordType::ClassWithId && !Budget(count)) return false;

        ClassObject object;
        object.values.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            Value& v = object.values[i];
            // A member declared primitive is stored bare, with no record byte. All others, and all
            // members of a class without declared types, are records that tell their own kind.
            if (!info->member_types.empty() && info->member_types[i].type == BinaryType::Primitive) {
                v.kind = Value::Kind::Primitive;
                if (!RawPrimitive(info->member_types[i].primitive, v.primitive)) return false;
            } else {
                // Needed only for the call: outside an array a run of nulls is an error, so this
                // stays zero.
                std::size_t run = 0;
                if (!ValueRecord(depth, v, false, run)) return false;
            }
        }
        // Moved last because the loop above still reads the names' types through `info`.
        object.info = std::move(info);
        graph_.objects[slot].body = std::move(object);
        return true;
    }

    // Reads either the general array record, with shape, rank and item type, or one of the three
    // short forms with a single length. Both end with a total item count and an item type, after
    // which the items are read the same way into one flat vector, whatever the rank.
    bool Array(RecordType type, std::size_t depth, std::size_t at, int32_t& id) {
        ArrayObject array;
        array.record = type;
        if (!I32(id, "an array record")) return false;
        std::size_t total = 0;
        if (type == RecordType::BinaryArray) {
            uint8_t shape;
            int32_t rank;
            if (!U8(shape)) return false;
            if (shape > 5) return FailAt(pos_ - 1, "invalid array shape " + std::to_string(shape));
            array.shape = static_cast<BinaryArrayType>(shape);
            if (!I32(rank, "an array rank")) return false;
            // Checked before the rank sizes the vectors of lengths and bounds.
            if (rank < 1 || rank > 32) return Fail("invalid array rank " + std::to_string(rank));
            const bool offset = array.shape == BinaryArrayType::SingleOffset ||
                                array.shape == BinaryArrayType::JaggedOffset ||
                                array.shape == BinaryArrayType::RectangularOffset;
            const bool rectangular = array.shape == BinaryArrayType::Rectangular ||
                                     array.shape == BinaryArrayType::RectangularOffset;
            if (!rectangular && rank != 1)
                return Fail("a single or jagged array of rank " + std::to_string(rank));
            uint64_t product = 1;
            array.lengths.resize(static_cast<std::size_t>(rank));
            for (auto& length : array.lengths) {
                if (!I32(length, "array lengths")) return false;
                if (length < 0) return Fail("negative array length " + std::to_string(length));
                // Saturates far above any budget, so the product cannot overflow.
                constexpr uint64_t kHuge = uint64_t{1} << 40;
                const auto n = static_cast<uint64_t>(length);
                // Lengths 3 and 4 give 12. Two lengths of 2^30 give `kHuge`, because 2^30 exceeds
                // kHuge / 2^30 = 1024. A zero length anywhere makes the whole product 0, even
                // after it has saturated.
                product = n == 0 ? 0 : product > kHuge / n ? kHuge : product * n;
            }
            // The bounds follow after all the lengths, one per dimension, and do not change the
            // number of items.
            if (offset) {
                array.lower_bounds.resize(static_cast<std::size_t>(rank));
                for (auto& bound : array.lower_bounds)
                    if (!I32(bound, "array lower bounds")) return false;
            }
            BinaryType item;
            if (!BinaryTypeByte(item) || !TypeInfoOf(item, array.item_type)) return false;
            // Comes before the conversion to `size_t` and the multiplication by the item size,
            // both of which rely on a capped count.
            if (product > limits_.max_values)
                return Fail("array of more than " + std::to_string(limits_.max_values) + " items");
            total = static_cast<std::size_t>(product);
            // Only primitives can be measured against the bytes left; items of other types may be
            // packed into runs of nulls that take far fewer bytes than items.
            if (array.item_type.type == BinaryType::Primitive &&
                total * MinSize(array.item_type.primitive) > Remaining())
                return Fail("array of " + std::to_string(total) + " items exceeds the " +
                            std::to_string(Remaining()) + " bytes left");
        } else {
            int32_t length;
            if (type == RecordType::ArraySinglePrimitive) {
                // The length stands before the item type, so the size check has to wait for the
                // type; the offset is kept so that its error still points at the length.
                const std::size_t length_at = pos_;
                if (!I32(length, "an array length")) return false;
                if (length < 0) return FailAt(length_at, "negative array length " + std::to_string(length));
                array.item_type.type = BinaryType::Primitive;
                if (!PrimitiveTypeByte(array.item_type.primitive)) return false;
                if (static_cast<uint64_t>(length) * MinSize(array.item_type.primitive) > Remaining())
                    return FailAt(length_at, "array of " + std::to_string(length) + " items exceeds the " +
                                                 std::to_string(Remaining()) + " bytes left");
            } else {
                // Items may come as runs of nulls, so the length is only capped by the budget.
                if (!I32(length, "an array length")) return false;
                if (length < 0) return Fail("negative array length " + std::to_string(length));
                array.item_type.type =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
            array.lengths = {length};
            total = static_cast<std::size_t>(length);
        }
        // Charges the declared length as a whole before an item is read. A run of nulls takes five
        // bytes at most and can stand for millions of items, so the budget, not the input's size,
        // is what bounds the memory.
        if (!Budget(total)) return false;

        std::size_t slot;
        if (!Define(id, at, slot)) return false;
        // Primitive items lie back to back without record bytes, so each one fills exactly one
        // place.
        if (array.item_type.type == BinaryType::Primitive) {
            array.items.resize(total);
            for (auto& v : array.items) {
                v.kind = Value::Kind::Primitive;
                if (!RawPrimitive(array.item_type.primitive, v.primitive)) return false;
            }
        } else {
            // Counts items instead of records, as one record may fill several places: a length of
            // 5 can be met by a string, a run of three nulls and a reference.
            while (array.items.size() < total) {
                Value v;
                std::size_t run = 0;
                if (!ValueRecord(depth, v, true, run)) return false;
                // Zero can only mean a single value, because `ValueRecord` refuses an empty run.
                // So each pass adds at least one item and the loop ends.
                if (run == 0) {
                    array.items.push_back(std::move(v));
                } else {
                    // The loop condition keeps the size below `total`, so the subtraction cannot
                    // wrap. With 3 of 5 items read, a run of 4 fails.
                    if (run > total - array.items.size())
                        return Fail("a run of " + std::to_string(run) + " nulls overflows the array");
                    array.items.resize(array.items.size() + run);
                }
            }
        }
        graph_.objects[slot].body = std::move(array);
        return true;
    }

    // A member value or array item that is a record. Runs of nulls are only allowed in arrays
    // (`in_array` set), where `run` receives their count.
    bool ValueRecord(std::size_t depth, Value& v, bool in_array, std::size_t& run) {
        // Goes round again only after a library record, which yields no value; every other record
        // returns.
        for (;;) {
            const std::size_t at = pos_;
            uint8_t t;
            if (!U8(t)) return false;
            switch (static_cast<RecordType>(t)) {
                case RecordType::BinaryLibrary:
                    // Libraries may come just before the first object that needs them.
                    if (!Library()) return false;
                    continue;
                case RecordType::ObjectNull:
                    graph_.records.push_back(RecordType::ObjectNull);
                    v = Value{};
                    return true;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    graph_.records.push_back(static_cast<RecordType>(t));
                    if (!in_array) return FailAt(at, "a run of nulls outside an array");
                    if (t == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
                        uint8_t n;
                        if (!U8(n)) return false;
                        run = n;
                    } else {
                        int32_t n;
                        if (!I32(n, "a run of nulls")) return false;
                        if (n < 0) return FailAt(at, "negative run of nulls");
                        run = static_cast<std::size_t>(n);
                    }
                    // `Array` takes a run of zero for a single value, so an empty run has to fail
                    // here.
                    if (run == 0) return FailAt(at, "an empty run of nulls");
                    v = Value{};
                    return true;
                }
                case RecordType::MemberReference: {
                    graph_.records.push_back(RecordType::MemberReference);
                    v = Value{};
                    v.kind = Value::Kind::Object;
                    // Keeps the id alone. The target may not have been read yet, and an object may
                    // refer back to one that contains it, so nothing is looked up before `Run`
                    // reaches the end.
                    if (!I32(v.object_id, "a reference")) return false;
                    references_.emplace_back(v.object_id, at);
                    return true;
                }
                // A primitive where the declared type does not tell which one, such as an item of
                // an object array, brings its own type byte.
                case RecordType::MemberPrimitiveTyped: {
                    graph_.records.push_back(RecordType::MemberPrimitiveTyped);
                    v = Value{};
                    v.kind = Value::Kind::Primitive;
                    PrimitiveType pt;
                    return PrimitiveTypeByte(pt) && RawPrimitive(pt, v.primitive);
                }
                default:
                    if (!IsObjectRecord(t))
                        return FailAt(at, "record type " + std::to_string(t) + " cannot stand in a value");
                    v = Value{};
                    v.kind = Value::Kind::Object;
                    // The nested object goes into the graph like any other and the value keeps
                    // just its id, which `ObjectRecord` fills in.
                    return ObjectRecord(static_cast<RecordType>(t), depth + 1, v.object_id);
            }
        }
    }

    // A view of the caller's bytes, which must outlive the decoder. The graph holds copies of its
    // text and does not need them afterwards.
    std::span<const std::byte> bytes_;
    DecodeLimits limits_;
    std::size_t pos_ = 0;
    // Members and items charged so far by `Budget`, over the whole stream rather than per object.
    std::size_t values_ = 0;
    std::string error_;
    Graph graph_;
    // Keyed by the id of the object whose record spelled the class out. Objects that reuse it
    // share the one description.
    std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
    std::vector<std::pair<int32_t, std::size_t>> references_;    // id, offset of the reference
    std::vector<std::pair<int32_t, std::size_t>> library_uses_;  // id, offset of the use
};

}  // namespace

// Gives the whole graph or nothing; a stream that breaks off halfway yields no partial result.
// `error` is written only on failure and may be null.
std::optional<Graph> Decode(std::span<const std::byte> bytes, std::string* error,
                            const DecodeLimits& limits) {
    try {
        Decoder d(bytes, limits);
        if (d.Run()) return d.TakeGraph();
        if (error) *error = d.Error();
    } catch (const std::exception& e) {
        // Only allocation can throw here, and every size was checked first; still, never let it out.
        if (error) *error = std::string("cannot decode: ") + e.what();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- writer

void Writer::Int32(int32_t v) {
    U64(static_cast<uint32_t>(v), 4);
}

void Writer::U64(uint64_t v, int bytes) {
    // Lowest byte first, as `Decoder::LE` reads it: 0x1234 in two bytes goes out as 34 12. Bits
    // above the given width are dropped.
    for (int i = 0; i < bytes; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
}

void Writer::LengthPrefixed(std::string_view s) {
    // An over-long text becomes an empty one, so the record keeps its layout; `ok_` is what tells
    // that the output is not what was asked for.
    if (s.size() > static_cast<std::size_t>(INT32_MAX)) {
        ok_ = false;
        s = {};
    }
    auto n = static_cast<uint32_t>(s.size());
    // The body runs at least once, so an empty text still writes its zero length byte. For 200 the
    // low seven bits are 0x48 with 1 left over, giving C8 01.
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        Byte(n ? (b | 0x80) : b);
    } while (n);
    for (char c : s) Byte(static_cast<uint8_t>(c));
}

// The counterpart of `Decoder::TypeInfoOf`: the two must agree on which kinds carry extra data, or
// a reader loses its place.
void Writer::AdditionalInfo(const TypeInfo& t) {
    switch (t.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<uint8_t>(t.primitive));
            break;
        case BinaryType::SystemClass:
            LengthPrefixed(t.class_name);
            break;
        case BinaryType::Class:
            LengthPrefixed(t.class_name);
            Int32(t.library_id);
            break;
        default:
            break;
    }
}

// Must come first, and `root_id` must be the id of an object written later. The fixed 1 and 0 are
// the version that `Decoder::Header` demands.
void Writer::Header(int32_t root_id, int32_t header_id) {
    Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    Int32(root_id);
    Int32(header_id);
    Int32(1);
    Int32(0);
}

void Writer::Library(int32_t id, std::string_view name) {
    Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
    Int32(id);
    LengthPrefixed(name);
}

// Writes only the description. The caller must follow with one value per member in the same order:
// `RawPrimitive` for those declared primitive, a record such as `String`, `Reference` or `Null`
// for the others. The library id needs its own `Library` record somewhere in the stream.
void Writer::ClassWithMembersAndTypes(int32_t id, std::string_view name, std::span<const Member> members,
                                      int32_t library_id) {
    Byte(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
    Int32(id);
    LengthPrefixed(name);
    Int32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) LengthPrefixed(m.name);
    // Names, kinds and extra data each form a block of their own in the stream, hence three loops
    // over the same members.
    for (const auto& m : members) Byte(static_cast<uint8_t>(m.type.type));
    for (const auto& m : members) AdditionalInfo(m.type);
    Int32(library_id);
}

void Writer::RawPrimitive(const Primitive& p) {
    switch (p.type) {
        case PrimitiveType::Boolean:
            Byte(p.bits != 0);
            break;
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            U64(p.bits, 1);
            break;
        case PrimitiveType::Char: {
            const uint64_t c = p.bits;
            // Encodes the code point as UTF-8, the form `Decoder::Char` reads. 0xE9 takes two
            // bytes: 0xC0 | 3 and 0x80 | 0x29, so C3 A9.
            if (c < 0x80) {
                Byte(static_cast<uint8_t>(c));
            } else if (c < 0x800) {
                Byte(static_cast<uint8_t>(0xC0 | (c >> 6)));
                Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                Byte(static_cast<uint8_t>(0xE0 | (c >> 12)));
                Byte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
            } else if (c < 0x110000) {
                Byte(static_cast<uint8_t>(0xF0 | (c >> 18)));
                Byte(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
                Byte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
            } else {
                // Beyond 0x10FFFF there is no character; a zero byte keeps the place filled while
                // `ok_` marks the output as bad.
                ok_ = false;
                Byte(0);
            }
            break;
        }
        case PrimitiveType::Decimal:
            LengthPrefixed(p.decimal);
            break;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            U64(p.bits, 2);
            break;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            U64(p.bits, 4);
            break;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            U64(p.bits, 8);
            break;
        default:
            ok_ = false;
            break;  // Null and String are not values of their own
    }
}

// Defines a string under a new id. To use the same string again, write a `Reference` to that id,
// as the decoder refuses a second definition.
void Writer::String(int32_t id, std::string_view value) {
    Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
    Int32(id);
    LengthPrefixed(value);
}

void Writer::Reference(int32_t id) {
    Byte(static_cast<uint8_t>(RecordType::MemberReference));
    Int32(id);
}

void Writer::Null() {
    Byte(static_cast<uint8_t>(RecordType::ObjectNull));
}

void Writer::ArraySinglePrimitive(int32_t id, PrimitiveType type, std::span<const Primitive> items) {
    if (items.size() > static_cast<std::size_t>(INT32_MAX)) {
        ok_ = false;
        items = {};
    }
    Byte(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
    Int32(id);
    Int32(static_cast<int32_t>(items.size()));
    Byte(static_cast<uint8_t>(type));
    for (const auto& p : items) {
        // A mismatched item is still written, in the width of its own type, so the bytes after it
        // may no longer line up; the result counts only if `ok_` is still set.
        if (p.type != type) ok_ = false;
        RawPrimitive(p);
    }
}

// Gives the same bytes as the general form with Int32 items, without wrapping each number in a
// `Primitive`.
void Writer::ArraySinglePrimitive(int32_t id, std::span<const int32_t> items) {
    if (items.size() > static_cast<std::size_t>(INT32_MAX)) {
        ok_ = false;
        items = {};
    }
    Byte(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
    Int32(id);
    Int32(static_cast<int32_t>(items.size()));
    Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    for (int32_t v : items) Int32(v);
}

// Has to be the last call: the decoder stops at this byte, and without it reports that the stream
// ends inside a record.
void Writer::MessageEnd() {
    Byte(static_cast<uint8_t>(RecordType::MessageEnd));
}

}  // namespace engine::nrbf
