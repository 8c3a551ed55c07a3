#pragma once
// MS-NRBF, the binary object stream of .NET: a decoder that turns any conforming stream into an
// object graph, and a writer of its records. The decoder is meant for files from outside: every
// length is checked against the bytes that remain, counts and nesting are capped, ids must be unique
// and every reference must land; anything else is refused with a reason, never a crash.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine::nrbf {

enum class RecordType : uint8_t {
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
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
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

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The declared type of a class member or of the items of a BinaryArray.
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string class_name;                         // SystemClass and Class
    int32_t library_id = 0;                         // Class

    bool operator==(const TypeInfo&) const = default;
};

// One primitive value, kept as the stream carries it so nothing is lost on the way through.
struct Primitive {
    PrimitiveType type = PrimitiveType::Null;
    // Little-endian payload widened to 64 bits: the integer types, Boolean (0 or 1), the IEEE bits of
    // Single and Double, the raw 64-bit DateTime (ticks and kind) and TimeSpan (ticks), and the code
    // point of a Char.
    uint64_t bits = 0;
    std::string decimal;  // Decimal only: its text form

    static Primitive Int32(int32_t v);
    static Primitive Single(float v);
    static Primitive Of(PrimitiveType type, uint64_t bits);

    int64_t AsInt64() const;  // sign-extended for the signed integer types
    float AsSingle() const;
    double AsDouble() const;

    bool operator==(const Primitive&) const = default;
};

// A member or array item: null, a primitive, or an object of the graph (by id; always present after
// a successful decode, since dangling references are refused).
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    Primitive primitive;
    int32_t object_id = 0;

    bool IsNull() const { return kind == Kind::Null; }
};

// Shared by every object of one class: ClassWithId records reuse it.
struct ClassInfo {
    std::string name;
    std::optional<int32_t> library_id;  // none for system classes
    std::vector<std::string> member_names;
    std::vector<TypeInfo> member_types;  // empty when the stream did not carry types
};

struct ClassObject {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> values;  // one per member, in member order

    const std::string& Name() const { return info->name; }
    const Value* Member(std::string_view name) const;
    const TypeInfo* MemberType(std::string_view name) const;
};

struct StringObject {
    std::string value;
};

struct ArrayObject {
    RecordType record = RecordType::ArraySingleObject;  // the array record it came from
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<int32_t> lengths;       // one per dimension
    std::vector<int32_t> lower_bounds;  // empty unless an offset shape
    TypeInfo item_type;                 // for ArraySinglePrimitive: Primitive of its type
    std::vector<Value> items;           // all items, the last dimension varying fastest
};

struct Object {
    int32_t id = 0;
    std::variant<ClassObject, StringObject, ArrayObject> body;
};

struct Graph {
    int32_t root_id = 0;
    int32_t header_id = 0;
    std::map<int32_t, std::string> libraries;
    std::vector<Object> objects;      // in stream order
    std::vector<RecordType> records;  // every record in stream order: the stream's shape
    std::size_t size = 0;             // bytes up to and including the message end

    const Object* Find(int32_t id) const;
    const Object* Root() const { return Find(root_id); }
    // The object a value refers to, if it is one of that kind.
    const ClassObject* ClassOf(const Value& v) const;
    const StringObject* StringOf(const Value& v) const;
    const ArrayObject* ArrayOf(const Value& v) const;

    std::unordered_map<int32_t, std::size_t> index;  // object id -> position in `objects`
};

struct DecodeLimits {
    std::size_t max_depth = 64;         // records nested inside member values and array items
    std::size_t max_values = 1u << 20;  // members and array items of the whole stream
};

// The graph of one serialization stream, from its header to its message end (bytes after it are left
// alone, as .NET leaves them). On failure: nothing, and `error` tells the byte offset and the fault.
std::optional<Graph> Decode(std::span<const std::byte> bytes, std::string* error,
                            const DecodeLimits& limits = {});

// Appends records to a byte buffer. The caller decides the layout; the writer gets the encoding right.
class Writer {
  public:
    struct Member {
        std::string name;
        TypeInfo type;
    };

    void Header(int32_t root_id, int32_t header_id = -1);
    void Library(int32_t id, std::string_view name);
    void ClassWithMembersAndTypes(int32_t id, std::string_view name, std::span<const Member> members,
                                  int32_t library_id);
    // A member value of a declared primitive type: the bare value, no record around it.
    void RawPrimitive(const Primitive& value);
    void String(int32_t id, std::string_view value);
    void Reference(int32_t id);
    void Null();
    void ArraySinglePrimitive(int32_t id, PrimitiveType type, std::span<const Primitive> items);
    void ArraySinglePrimitive(int32_t id, std::span<const int32_t> items);
    void MessageEnd();

    // False if something could not be encoded (a text or array beyond the format's 2^31-1 limit).
    bool ok() const { return ok_; }
    const std::vector<std::byte>& Bytes() const { return out_; }
    std::vector<std::byte> Take() { return std::move(out_); }

  private:
    void Byte(uint8_t b) { out_.push_back(static_cast<std::byte>(b)); }
    void Int32(int32_t v);
    void U64(uint64_t v, int bytes);
    void LengthPrefixed(std::string_view s);
    void AdditionalInfo(const TypeInfo& t);

    std::vector<std::byte> out_;
    bool ok_ = true;
};

}  // namespace engine::nrbf
