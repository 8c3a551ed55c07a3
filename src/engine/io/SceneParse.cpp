// Reads a scene or prefab file and checks it against the format and the component registry, making
// nothing yet, so a broken file is refused before the running scene is touched.
//
// The file is read as a stream of JSON events straight into descriptions: only field values become
// JSON documents. Building a document of a whole large scene, and freeing it again, took about a
// quarter of its load time.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Layers.h"
#include "engine/io/ProjectSettings.h"
#include "engine/io/SceneData.h"
#include "engine/io/SceneJson.h"

namespace engine::scenefile {

namespace {

using Json = nlohmann::json;

// The values are positions in kObjectKeys, so both must keep the same order. Each value is also a
// bit number in Frame::seen, which has room for 32 keys.
enum ObjectKey {
    kId,
    kName,
    kTag,
    kLayer,
    kActive,
    kPosition,
    kRotation,
    kScale,
    kComponents,
    kChildren,
    kParent,
    kPrefab,
    kOverride,
    kObjectKeyCount
};
constexpr std::array<std::string_view, kObjectKeyCount> kObjectKeys{
    "id",    "name",       "tag",      "layer",  "active", "position", "rotation",
    "scale", "components", "children", "parent", "prefab", "override"};
// Tied to kComponentKeys by position in the same way.
enum ComponentKey { kType, kComponentId, kEnabled, kFields, kComponentKeyCount };
constexpr std::array<std::string_view, kComponentKeyCount> kComponentKeys{"type", "id", "enabled", "fields"};

// Deeper hierarchies would exhaust the stack of the engine's tree walks long before any real scene
// gets there; deeper field values are certainly not data for a component.
constexpr std::size_t kMaxObjectDepth = 256;
constexpr std::size_t kMaxValueDepth = 64;

// Position of `key` in the list, or -1 for a key the format does not know.
template <std::size_t N>
int KeyIndex(const std::array<std::string_view, N>& keys, std::string_view key) {
    auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The root may itself be an instance of another prefab, whose root adds its components, so the
// search goes down through them. It ends because a prefab cannot include itself, and `root` is
// valid because a prefab is refused unless it has exactly one.
bool RootHas(const FileDesc& prefab, const ClassInfo* type) {
    const ObjectDesc& root = prefab.objects[static_cast<std::size_t>(prefab.root)];
    for (const ComponentDesc& c : root.components)
        if (c.info == type) return true;
    return root.prefab && RootHas(*root.prefab, type);
}

std::string ComponentPath(const std::string& object, std::size_t k) {
    return object + ".components[" + std::to_string(k) + "]";
}

// Follows the JSON events with a stack of frames, one per open part of the file. In {"objects":
// [{"name": "A"}]} the frames Top, ObjectList and Object are pushed in turn, "A" reaches
// ObjectValue through Scalar, and the closing events pop the frames again. Values that are not
// part of the object tree are gathered by a Capture frame and handed over whole when they close.
// Any event that returns false stops the parser, with the reason in error_.
class Reader final : public nlohmann::json_sax<Json> {
public:
    Reader(FileDesc& f, std::string_view text, bool isPrefab, const ProjectTables& project, std::vector<std::string>& stack,
           const PrefabLoader& load)
        : f_(f), text_(text), isPrefab_(isPrefab), stack_(stack), load_(load), project_(project) {}

    // `syntax` tells a fault of the JSON itself from one of the scene format.
    bool Run(std::string& error, bool& syntax) {
        // Finish needs the complete file, as it links ids and counts objects, so it runs only
        // after the last event succeeded.
        const bool ok = Json::sax_parse(text_, this) && Finish();
        if (!ok) error = error_.empty() ? f_.shown + ": unreadable" : std::move(error_);
        syntax = syntax_;
        return ok;
    }

    // ---- events from the JSON reader ------------------------------------------------------------------

    bool null() override { return Scalar(Json(nullptr)); }
    bool boolean(bool v) override { return Scalar(Json(v)); }
    bool number_integer(number_integer_t v) override { return Scalar(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Scalar(Json(v)); }
    bool string(string_t& v) override { return Scalar(Json(std::move(v))); }
    // JSON text has no binary values; the interface demands the method for the library's binary
    // formats.
    bool binary(binary_t&) override { return Fail("", "unexpected binary value"); }

    // What a record means depends on the frame it opens in: an object, a component, or a value to
    // capture.
    bool start_object(std::size_t) override {
        if (frames_.empty()) {
            frames_.emplace_back(Kind::Top);
            return true;
        }
        switch (frames_.back().kind) {
            case Kind::Capture:
                return CaptureOpen(Json::object());
            case Kind::Top:
                return Fail("objects", "expected a list of objects");
            case Kind::ObjectList:
                return BeginObject();
            case Kind::ComponentList:
                return BeginComponent();
            case Kind::Object:
            case Kind::Component:
                // The key is not judged yet. For "name": {} the record is captured like any other
                // and then refused by ObjectValue, because it is no text.
                return CaptureBegin(Json::object());
        }
        return false;
    }

    // Mirrors start_object for lists. Only "components" and "children" open frames of their own
    // inside an object; other lists, such as a position, are captured.
    bool start_array(std::size_t) override {
        if (frames_.empty()) return TopIsNotAnObject();
        Frame& t = frames_.back();
        switch (t.kind) {
            case Kind::Capture:
                return CaptureOpen(Json::array());
            // key() lets nothing but "objects" through at the top, so this list is its value.
            case Kind::Top: {
                frames_.emplace_back(Kind::ObjectList);
                return true;
            }
            case Kind::ObjectList:
                return Fail(ItemPath(t), "expected an object");
            case Kind::ComponentList:
                return Fail(ComponentPath(PathOf(t.object), t.items), "expected an object");
            case Kind::Object: {
                const int object = t.object;  // `t` goes with a growing stack
                if (t.key == kComponents) {
                    frames_.emplace_back(Kind::ComponentList, object);
                    return true;
                }
                if (t.key == kChildren) {
                    frames_.emplace_back(Kind::ObjectList, object);
                    return true;
                }
                return CaptureBegin(Json::array());
            }
            case Kind::Component:
                return CaptureBegin(Json::array());
        }
        return false;
    }

    // Remembers which key the next value belongs to. Unknown and repeated keys of the format are
    // refused; inside a captured value a repeated key simply replaces the earlier one.
    bool key(string_t& k) override {
        Frame& t = frames_.back();
        switch (t.kind) {
            case Kind::Capture:
                t.pendingKey = std::move(k);
                return true;
            case Kind::Top:
                if (k != "objects") return Fail("", "unknown key " + Quoted(k));
                if (t.seen) return Fail("", "duplicate key \"objects\"");
                t.seen = 1;
                return true;
            case Kind::Object: {
                const int i = KeyIndex(kObjectKeys, k);
                if (i < 0) return Fail(PathOf(t.object), "unknown key " + Quoted(k));
                // One bit per key: "tag" has index 2, so its bit is 4, and meeting it a second
                // time finds the bit set.
                if (t.seen & (1u << i)) return Fail(PathOf(t.object), "duplicate key " + Quoted(k));
                t.seen |= 1u << i;
                t.key = i;
                return true;
            }
            case Kind::Component: {
                const int i = KeyIndex(kComponentKeys, k);
                if (i < 0) return Fail(ComponentPath(PathOf(t.object), t.items), "unknown key " + Quoted(k));
                if (t.seen & (1u << i))
                    return Fail(ComponentPath(PathOf(t.object), t.items), "duplicate key " + Quoted(k));
                t.seen |= 1u << i;
                t.key = i;
                return true;
            }
            default:
                return false;  // lists have no keys
        }
    }

    // Required keys can only be missed once the record is complete, so they are checked here and
    // in the two End functions.
    bool end_object() override {
        Frame& t = frames_.back();
        switch (t.kind) {
            case Kind::Capture:
                return CaptureClose();
            case Kind::Top:
                if (!t.seen) return Fail("", "missing \"objects\"");
                frames_.pop_back();
                return true;
            case Kind::Object:
                return EndObject();
            case Kind::Component:
                return EndComponent();
            default:
                return false;
        }
    }

    bool end_array() override {
        // Only a captured list becomes a value. The items of the other lists have already been
        // stored one by one.
        if (frames_.back().kind == Kind::Capture) return CaptureClose();
        frames_.pop_back();  // a list of objects or components
        return true;
    }

    // The position refers to the text this reader was given, which DescribeFile relies on when it
    // reads a second time.
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = f_.shown + ": " + JsonSyntaxError(text_, byte, e.what());
        syntax_ = true;
        return false;
    }

private:
    enum class Kind { Top, ObjectList, Object, ComponentList, Component, Capture };

    // The state of one open part. Its members serve different kinds, as grouped below. Adding a
    // frame may move the others, so a reference to a frame must not be used after a push.
    struct Frame {
        explicit Frame(Kind k, int o = -1, std::size_t i = 0) : kind(k), object(o), items(i) {}
        Kind kind;
        // The object described (Object, Component, ComponentList) or the parent of the items (ObjectList).
        int object = -1;
        std::size_t items = 0;   // lists: items begun so far; Component: its place in the object's list
        int key = -1;            // the key whose value comes next
        std::uint32_t seen = 0;  // keys met so far
        // Component
        ComponentDesc component;
        // Points into FileDesc::values, a deque, whose elements stay in place when more are added
        // at its end.
        const Json* fields = nullptr;
        // Object
        const Json* override = nullptr;
        // Capture: a value being collected whole, and its open lists and records
        Json value;
        // Outermost first; the last entry receives the next value. The first points at `value` of
        // this same frame.
        std::vector<Json*> open;
        std::string pendingKey;
    };

    // A "parent" key waiting for LinkParents, since the object with that id may come later in the
    // file.
    struct ParentRef {
        int object;
        std::int64_t id;
    };

    // ---- errors and places ----------------------------------------------------------------------------

    bool Fail(const std::string& place, const std::string& reason) {
        // Returns false so that a handler can report and stop the parser in one statement.
        error_ = f_.shown + ": " + (place.empty() ? std::string() : place + ": ") + reason;
        return false;
    }

    bool TopIsNotAnObject() { return Fail("", "expected an object {\"objects\": [...]}"); }

    const std::string& PathOf(int object) const { return f_.objects[static_cast<std::size_t>(object)].path; }

    // Path of the next item of a list of objects.
    std::string ItemPath(const Frame& list) const {
        // `items` counts those already begun, so it is the index of the next one: with none begun
        // under objects[3], the path is "objects[3].children[0]".
        const std::string base = list.object < 0 ? std::string("objects") : PathOf(list.object) + ".children";
        return base + "[" + std::to_string(list.items) + "]";
    }

    std::string PlaceOf(const IdTarget& t) const {
        return t.component >= 0 ? ComponentPath(PathOf(t.object), static_cast<std::size_t>(t.component))
                                : PathOf(t.object);
    }

    // ---- values collected whole -----------------------------------------------------------------------

    bool Scalar(Json v) {
        // No frame yet means the whole file is a single value such as 5 or "x".
        if (frames_.empty()) return TopIsNotAnObject();
        Frame& t = frames_.back();
        switch (t.kind) {
            case Kind::Capture: {
                Json* parent = t.open.back();
                // Inside a captured record the key arrived just before, in pendingKey; a captured
                // list simply grows.
                if (parent->is_array())
                    parent->push_back(std::move(v));
                else
                    (*parent)[t.pendingKey] = std::move(v);
                return true;
            }
            case Kind::Top:
                return Fail("objects", "expected a list of objects");
            case Kind::ObjectList:
                return Fail(ItemPath(t), "expected an object");
            case Kind::ComponentList:
                return Fail(ComponentPath(PathOf(t.object), t.items), "expected an object");
            case Kind::Object:
                return ObjectValue(std::move(v));
            case Kind::Component:
                return ComponentValue(std::move(v));
        }
        return false;
    }

    // Starts collecting a list or record that belongs to the object or component frame below it.
    bool CaptureBegin(Json container) {
        frames_.emplace_back(Kind::Capture);
        Frame& c = frames_.back();
        c.value = std::move(container);
        // A pointer into the frame itself. It holds because no frame is added while a capture is
        // on top: inner lists and records go to `open` instead.
        c.open.push_back(&c.value);
        return true;
    }

    bool CaptureOpen(Json container) {
        Frame& c = frames_.back();
        // The outermost list or record is level 1, so 64 levels pass and the 65th is refused. The
        // frame right below the capture tells whose value it is and under which key.
        if (c.open.size() >= kMaxValueDepth) {
            const Frame& owner = frames_[frames_.size() - 2];
            const std::string place = owner.kind == Kind::Object
                                          ? PathOf(owner.object) + "." + std::string(kObjectKeys[owner.key])
                                          : ComponentPath(PathOf(owner.object), owner.items) + "." +
                                                std::string(kComponentKeys[owner.key]);
            return Fail(place, "the value nests deeper than " + std::to_string(kMaxValueDepth) + " levels");
        }
        Json* parent = c.open.back();
        // Only the newest child of an open list is ever written to, so this pointer stays good.
        Json* child = parent->is_array() ? &parent->emplace_back(std::move(container))
                                         : &((*parent)[c.pendingKey] = std::move(container));
        c.open.push_back(child);
        return true;
    }

    bool CaptureClose() {
        Frame& c = frames_.back();
        c.open.pop_back();
        if (!c.open.empty()) return true;
        // Taken out before the pop, which destroys the frame. Afterwards the top frame is the
        // owner, still holding the key the value belongs to.
        Json v = std::move(c.value);
        frames_.pop_back();
        return frames_.back().kind == Kind::Object ? ObjectValue(std::move(v)) : ComponentValue(std::move(v));
    }

    // ---- objects --------------------------------------------------------------------------------------

    bool BeginObject() {
        // The object is stored as soon as it opens. Its index and path are then ready for errors
        // inside it, and parents come before their nested children.
        Frame& list = frames_.back();
        ObjectDesc od;
        od.parent = list.object;
        od.path = ItemPath(list);
        ++list.items;
        // Counts nesting through "children" only; chains made with "parent" ids are measured in
        // LinkParents.
        if (++depth_ > kMaxObjectDepth)
            return Fail(od.path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        const int index = static_cast<int>(f_.objects.size());
        f_.objects.push_back(std::move(od));
        // `list` may be left dangling by this push, so its work is done above.
        frames_.emplace_back(Kind::Object, index);
        return true;
    }

    bool Text(const Json& v, const std::string& place, std::string& out) {
        if (!v.is_string()) return Fail(place, "expected a text");
        out = v.get_ref<const std::string&>();
        return true;
    }

    // `limit` bounds each number on its own. With the default, 100000 passes and 100000.5 is
    // refused; scales pass their own, smaller limit.
    bool Vec3(const Json& v, const std::string& place, glm::vec3& out, double limit = kMaxWorldCoordinate) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return Fail(place, "expected an array of 3 numbers");
        for (int i = 0; i < 3; ++i) {
            const double d = v[static_cast<std::size_t>(i)].get<double>();
            // Compared as a double, before the narrowing to float. The negated form would refuse a
            // NaN as well.
            if (!(std::abs(d) <= limit))
                return Fail(place, "number out of range (at most " + std::to_string(static_cast<int>(limit)) +
                                       " either way)");
            out[i] = static_cast<float>(d);
        }
        return true;
    }

    // Takes whole numbers that fit a signed 64-bit id. 9223372036854775808 is one too large and
    // would turn negative in the conversion; 1.0 is refused because the parser delivers it as a
    // float.
    static bool Integer(const Json& v, std::int64_t& out) {
        if (!v.is_number_integer() ||
            (v.is_number_unsigned() &&
             v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
            return false;
        out = v.get<std::int64_t>();
        return true;
    }

    // Objects and components share one set of ids within a file, so a component cannot reuse an
    // object's id. The error names the first user.
    bool Id(const Json& v, const std::string& place, const IdTarget& target) {
        std::int64_t id = 0;
        if (!Integer(v, id)) return Fail(place, "expected a whole number");
        auto [it, inserted] = f_.ids.try_emplace(id, target);
        if (!inserted)
            return Fail(place, "id " + std::to_string(id) + " is already used by " + PlaceOf(it->second));
        return true;
    }

    // Takes a complete value for the key last seen and checks it as far as one key allows. Rules
    // that involve several keys wait for EndObject, as the keys may come in any order.
    bool ObjectValue(Json v) {
        Frame& t = frames_.back();
        const int index = t.object;
        ObjectDesc& od = f_.objects[static_cast<std::size_t>(index)];
        auto place = [&] { return od.path + "." + std::string(kObjectKeys[t.key]); };
        switch (t.key) {
            case kName:
                return Text(v, place(), od.name);
            case kTag:
                if (!Text(v, place(), od.tag)) return false;
                // Tags and layers must exist in the project's tables, so an unknown one fails now
                // and not during the build.
                if (!project_.IsTag(od.tag)) return Fail(place(), "unknown tag " + Quoted(od.tag));
                od.hasTag = true;
                return true;
            case kLayer: {
                std::string layer;
                if (!Text(v, place(), layer)) return false;
                od.layer = project_.NameToLayer(layer);
                if (od.layer < 0) return Fail(place(), "unknown layer " + Quoted(layer));
                od.hasLayer = true;
                return true;
            }
            case kActive:
                if (!v.is_boolean()) return Fail(place(), "expected true or false");
                od.active = v.get<bool>();
                od.hasActive = true;
                return true;
            case kPosition:
                od.hasPosition = true;
                return Vec3(v, place(), od.position);
            case kRotation:
                od.hasRotation = true;
                return Vec3(v, place(), od.rotation);
            case kScale:
                od.hasScale = true;
                return Vec3(v, place(), od.scale, kMaxWorldScale);
            case kId:
                return Id(v, place(), IdTarget{index, -1, -1});
            case kParent: {
                // At this point a parent can only come from nesting, since LinkParents has not run
                // yet.
                if (od.parent >= 0) return Fail(place(), "an object under \"children\" takes no \"parent\"");
                std::int64_t id = 0;
                if (!Integer(v, id)) return Fail(place(), "expected a whole number");
                parents_.push_back({index, id});
                return true;
            }
            case kPrefab: {
                if (!Text(v, place(), od.prefabName)) return false;
                if (!IsSafeAssetName(od.prefabName))
                    return Fail(place(), Quoted(od.prefabName) + " is not a usable prefab name");
                // Has to come before the load: a prefab still being read is not stored yet, so
                // loading it again would recurse without end.
                if (std::find(stack_.begin(), stack_.end(), od.prefabName) != stack_.end())
                    return Fail(place(), "prefab " + Quoted(od.prefabName) + " includes itself");
                std::string loadError;
                // Reads the inner prefab with a reader and description of its own, so `od` and the
                // frames here are untouched. Its error already names its file and is placed behind
                // the path of this object.
                od.prefab = load_(od.prefabName, stack_, loadError);
                if (!od.prefab) return Fail(place(), loadError);
                return true;
            }
            case kOverride:
                // Checked at the end of the object, once its prefab is known.
                f_.values.push_back(std::move(v));
                // The pointer survives later values because a deque does not move its elements
                // when it grows at the end.
                t.override = &f_.values.back();
                return true;
            case kComponents:
                // A proper list got a frame of its own in start_array, so what arrives here is
                // something else.
                return Fail(place(), "expected a list of components");
            case kChildren:
                return Fail(place(), "expected a list of objects");
        }
        return false;
    }

    // Copies what it needs out of the frame before popping it. Only the key "name" is demanded;
    // its text may be empty.
    bool EndObject() {
        const Frame& t = frames_.back();
        const int index = t.object;
        const Json* override = t.override;
        const bool named = t.seen & (1u << kName);
        frames_.pop_back();
        --depth_;
        if (!named) return Fail(PathOf(index), "missing \"name\"");
        return !override || Overrides(*override, index);
    }

    // Checks an instance's override against the prefab without building it: the type must be
    // registered and present on the prefab's root. Components the instance adds itself do not
    // count.
    bool Overrides(const Json& j, int object) {
        ObjectDesc& od = f_.objects[static_cast<std::size_t>(object)];
        const std::string place = od.path + ".override";
        if (!od.prefab) return Fail(place, "only a prefab instance takes an override");
        if (!j.is_object()) return Fail(place, "expected an object of fields per component type");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string typePlace = place + "." + it.key();
            Override o;
            o.type = ComponentRegistry::Find(it.key());
            // Points at the key inside FileDesc::values, like the keys and values that Fields
            // stores.
            o.typeKey = &it.key();
            if (!o.type) return Fail(typePlace, "unknown component type " + Quoted(it.key()));
            if (!RootHas(*od.prefab, o.type))
                return Fail(typePlace, "the root of prefab " + Quoted(od.prefabName) + " has no " + it.key());
            if (!Fields(
                    it.value(), *o.type, [&] { return typePlace; }, o.fields))
                return false;
            od.overrides.push_back(std::move(o));
        }
        return true;
    }

    // ---- components -----------------------------------------------------------------------------------

    bool BeginComponent() {
        Frame& list = frames_.back();
        const int object = list.object;
        // Copied out before the push below, which may move the list's frame.
        const std::size_t k = list.items++;
        frames_.emplace_back(Kind::Component, object, k);
        // Numbered when the component opens, so its "id" key can store the number even if it comes
        // before "type".
        frames_.back().component.flat = f_.componentCount++;
        return true;
    }

    // The counterpart of ObjectValue. "fields" is only stored here, since it may come before the
    // "type" that decides which fields exist.
    bool ComponentValue(Json v) {
        Frame& t = frames_.back();
        auto place = [&] {
            return ComponentPath(PathOf(t.object), t.items) + "." + std::string(kComponentKeys[t.key]);
        };
        switch (t.key) {
            case kType: {
                if (!v.is_string()) return Fail(place(), "expected a text");
                const std::string& typeName = v.get_ref<const std::string&>();
                t.component.info = ComponentRegistry::Find(typeName);
                if (!t.component.info) return Fail(place(), "unknown component type " + Quoted(typeName));
                // The builder calls create without asking, so a registered type that cannot be
                // made has to be stopped here.
                if (!t.component.info->create)
                    return Fail(place(), typeName + " cannot be added to an object");
                return true;
            }
            case kComponentId:
                return Id(v, place(), IdTarget{t.object, static_cast<int>(t.items), t.component.flat});
            case kEnabled:
                if (!v.is_boolean()) return Fail(place(), "expected true or false");
                t.component.enabled = v.get<bool>();
                return true;
            case kFields:
                // Checked at the end of the component, once its type is known.
                f_.values.push_back(std::move(v));
                t.fields = &f_.values.back();
                return true;
        }
        return false;
    }

    bool EndComponent() {
        Frame& t = frames_.back();
        // Stays valid through the function: no object is added while a component is closing.
        const std::string* objectPath = &PathOf(t.object);
        const std::size_t k = t.items;
        if (!t.component.info) return Fail(ComponentPath(*objectPath, k), "missing \"type\"");
        if (t.fields && !Fields(
                            *t.fields, *t.component.info,
                            [&] { return ComponentPath(*objectPath, k) + ".fields"; }, t.component.fields))
            return false;
        // Components close in the order they opened, so the place in this list equals `items`, the
        // index stored with the component's id. The move has to precede the pop, as `t` refers to
        // the frame being removed.
        f_.objects[static_cast<std::size_t>(t.object)].components.push_back(std::move(t.component));
        frames_.pop_back();
        return true;
    }

    // `base` gives the path of the fields' record, spelled out only where something needs it.
    template <class BaseFn>
    bool Fields(const Json& j, const ClassInfo& info, const BaseFn& base, std::vector<FieldValue>& out) {
        // Checks that the fields exist, not that their values fit: that is decided by
        // FieldInfo::apply during the build. The stored pointers lead into FileDesc::values, so
        // `j` must be a value kept there.
        if (!j.is_object()) return Fail(base(), "expected an object of fields");
        out.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = info.FindField(it.key());
            if (!field) return Fail(base() + "." + it.key(), info.name + " has no field " + Quoted(it.key()));
            out.push_back({field, &it.value(), &it.key()});
            // A plain number or text cannot contain a prefab record, so only lists and records are
            // searched.
            if (it.value().is_structured()) {
                std::string sub = "." + it.key();
                FindTemplates(it.value(), base, sub);
            }
        }
        return true;
    }

    // {"prefab": "Name"} anywhere in a value asks for a template copy of that prefab.
    template <class BaseFn>
    void FindTemplates(const Json& v, const BaseFn& base, std::string& sub) {
        // One string is shared by the whole search: a step is appended before going deeper and cut
        // off again at this length.
        const std::size_t mark = sub.size();
        if (v.is_object()) {
            // Only a record with this single key counts; with any other key beside it, it is
            // searched like ordinary data. For a field "items" holding [{"prefab": "Silla"}],
            // `sub` is ".items[0]" and the template is noted at
            // "objects[2].components[1].fields.items[0]".
            if (v.size() == 1 && v.begin().key() == "prefab" && v.begin()->is_string()) {
                f_.templates.push_back({v.begin()->get<std::string>(), base() + sub});
                return;
            }
            for (auto it = v.begin(); it != v.end(); ++it)
                if (it->is_structured()) {
                    sub.append(".").append(it.key());
                    FindTemplates(*it, base, sub);
                    sub.resize(mark);
                }
        } else if (v.is_array()) {
            for (std::size_t i = 0; i < v.size(); ++i)
                if (v[i].is_structured()) {
                    sub.append("[").append(std::to_string(i)).append("]");
                    FindTemplates(v[i], base, sub);
                    sub.resize(mark);
                }
        }
    }

    // ---- the whole file -------------------------------------------------------------------------------

    bool Finish() {
        // Parents come first, because the roots counted next are the objects left without one.
        if (!LinkParents()) return false;
        int roots = 0;
        // Keeps the first root found. A scene may have several, or none when its list is empty,
        // and then the index stays -1.
        for (std::size_t i = 0; i < f_.objects.size(); ++i)
            if (f_.objects[i].parent < 0 && roots++ == 0) f_.root = static_cast<int>(i);
        if (isPrefab_ && roots != 1)
            return Fail("objects", "a prefab has exactly one root object, found " + std::to_string(roots));
        return CountExpansion();
    }

    // Counted from the checked prefabs, before anything is built; each prefab was held to the limit
    // itself, so the sums stay far from overflowing.
    bool CountExpansion() {
        // An instance adds its prefab's objects but nothing for itself, since it becomes that
        // prefab's root. A file with one plain object and two instances of a three-object prefab
        // makes 1 + 3 + 3 = 7.
        for (const ObjectDesc& od : f_.objects) {
            f_.expandedObjects += od.prefab ? od.prefab->expandedObjects : 1;
            f_.expandedComponents += od.components.size() + (od.prefab ? od.prefab->expandedComponents : 0);
            if (f_.expandedObjects > kMaxSceneObjects)
                return Fail(od.path, "expands to more than " + std::to_string(kMaxSceneObjects) + " objects");
            if (f_.expandedComponents > kMaxSceneComponents)
                return Fail(od.path,
                            "expands to more than " + std::to_string(kMaxSceneComponents) + " components");
        }
        return true;
    }

    bool LinkParents() {
        auto& objects = f_.objects;
        // Nesting alone cannot make a loop, and its depth was checked while reading, so a file
        // without "parent" keys is done.
        if (parents_.empty()) return true;
        // Marks the objects whose parent came from a "parent" key, to tell them from nested ones
        // when a loop is reported.
        std::vector<char> byKey(objects.size(), 0);
        for (const ParentRef& p : parents_) {
            auto it = f_.ids.find(p.id);
            // A component's id is no parent, even though it is found in the same table.
            if (it == f_.ids.end() || it->second.component >= 0)
                return Fail(PathOf(p.object) + ".parent", "no object with id " + std::to_string(p.id));
            objects[static_cast<std::size_t>(p.object)].parent = it->second.object;
            byKey[static_cast<std::size_t>(p.object)] = 1;
        }
        // Walk up from every object: a walk that meets itself is a loop. Depths are kept, so each
        // object is walked once and too deep a hierarchy is caught as well.
        constexpr int kUnseen = -1, kWalking = -2;
        std::vector<int> depth(objects.size(), kUnseen);
        std::vector<int> chain;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            chain.clear();
            int cur = static_cast<int>(i);
            // Goes up until there is no parent or an object met before. With 0 under 1, and 1
            // under 2, the chain is 0, 1, 2; read backwards it gets the depths 0 for object 2,
            // then 1 and 2.
            while (cur >= 0 && depth[static_cast<std::size_t>(cur)] == kUnseen) {
                depth[static_cast<std::size_t>(cur)] = kWalking;
                chain.push_back(cur);
                cur = objects[static_cast<std::size_t>(cur)].parent;
            }
            // An object still marked as walking belongs to this very chain, so the walk has come
            // round to it.
            if (cur >= 0 && depth[static_cast<std::size_t>(cur)] == kWalking) {
                // Name the loop at an object whose "parent" closes it.
                int at = cur;
                // Ends because a nested child comes after its parent in the list: going up by
                // nesting alone only reaches smaller indexes, so a loop contains at least one
                // "parent" key.
                while (!byKey[static_cast<std::size_t>(at)])
                    at = objects[static_cast<std::size_t>(at)].parent;
                const ObjectDesc& o = objects[static_cast<std::size_t>(at)];
                return Fail(o.path + ".parent", "the parent makes a loop through " + PathOf(o.parent));
            }
            // The walk stopped above a root, so counting starts at 0, or at an object of known
            // depth, so it starts one below that.
            int d = cur < 0 ? 0 : depth[static_cast<std::size_t>(cur)] + 1;
            for (auto c = chain.rbegin(); c != chain.rend(); ++c, ++d) {
                // Depths start at 0, so 255 is the last one allowed: 256 levels, the same limit as
                // for nested children.
                if (static_cast<std::size_t>(d) >= kMaxObjectDepth)
                    return Fail(PathOf(*c),
                                "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
                depth[static_cast<std::size_t>(*c)] = d;
            }
        }
        return true;
    }

    FileDesc& f_;
    // Only a view: the caller keeps the text alive while the reader runs.
    std::string_view text_;
    bool isPrefab_;
    // Names of the prefabs being read around this file, shared with the loader, which adds and
    // removes them.
    std::vector<std::string>& stack_;
    const PrefabLoader& load_;
    const ProjectTables& project_;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;  // objects open around the current event
    std::vector<ParentRef> parents_;
    // Set by Fail or parse_error, then moved out to the caller by Run.
    std::string error_;
    bool syntax_ = false;
};

}  // namespace

bool DescribeFile(FileDesc& file, std::string_view text, bool isPrefab, const ProjectTables& project,
                  std::vector<std::string>& stack, const PrefabLoader& load, std::string& error) {
    // Indentation costs the JSON reader more than the data does: read the file without it, and read
    // it as written again only to place a syntax error.
    const std::string compact = WithoutIndentation(text);
    bool syntax = false;
    if (Reader(file, compact, isPrefab, project, stack, load).Run(error, syntax)) return true;
    // A format error names its place by path, such as "objects[3].name", which is the same in both
    // texts, so no second reading is needed.
    if (!syntax) return false;
    // The first attempt stopped midway and left its part in `file`. Kept ids would be reported as
    // used twice and old objects would shift the indexes. The expanded counts need no reset, as
    // they are only summed once the syntax has proved good.
    file.objects.clear();
    file.componentCount = 0;
    file.ids.clear();
    file.values.clear();
    file.templates.clear();
    file.root = -1;
    // Meets the same syntax error again, now with line and column as they are in the file.
    return Reader(file, text, isPrefab, project, stack, load).Run(error, syntax);
}

}  // namespace engine::scenefile
