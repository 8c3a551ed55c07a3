/*
 * Turns a JSON timeline into a time-ordered list of input events and plays them into a world as
 * its clock reaches them. Load reads the file and passes the document to Parse, which checks each
 * entry with ReadEvent and gives up on the whole timeline at the first error. EarlyUpdate then
 * walks the sorted list, and Apply feeds device events to the Input subsystem or carries out
 * commands on scene objects, with the results going to the event log. ToJson goes the other way,
 * in the field names ReadEvent reads, and TakeStep separately hands out recorded frame lengths.
 * The helpers that return a string share one convention: empty means success, anything else is the
 * error text that Parse puts the source and the entry's index in front of.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/app/EventLog.h"
#include "engine/app/InputRecorder.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SceneData.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// 16 times 2^20, or 16,777,216 bytes; Load gives it to ReadWholeFile as the size limit.
constexpr std::size_t kMaxFileBytes = 16u << 20;
// Highest finger number a timeline may use, so parsed events can add at most 100 entries (0 to 99)
// to fingers_.
constexpr int kMaxFinger = 99;
// Frame times are sums of float steps; an event at t = 1.0 still belongs to the frame that reaches 1.0.
constexpr double kTimeSlack = 1e-6;

// Integers and fractions both pass; booleans, strings and null do not, because is_number is false
// for them.
std::optional<double> FiniteNumber(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    double v = j.get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// Read into floats: a number beyond a float's range would become infinity, and a player placed there NaN.
std::optional<double> FloatNumber(const Json& j, double limit = std::numeric_limits<float>::max()) {
    // The limit applies to the absolute value and is inclusive, so one number describes a range
    // that is symmetrical around zero.
    auto v = FiniteNumber(j);
    if (!v || !(std::abs(*v) <= limit)) return std::nullopt;
    return v;
}

// Accepts only numbers stored as integers: 2 passes, while 2.0 is a float to the JSON library and
// is refused although it is whole.
std::optional<int> IntIn(const Json& j, int lo, int hi) {
    if (!j.is_number_integer()) return std::nullopt;
    // The JSON parser stores integers without a minus sign as unsigned and negative ones as
    // signed, so the two are read separately, each in its own 64-bit type.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        // Compared while still 64 bits wide: with hi = 2, the number 4294967297 is refused here,
        // whereas casting to int first would turn it into 1.
        if (u > static_cast<std::uint64_t>(hi)) return std::nullopt;
        return static_cast<int>(u);
    }
    auto s = j.get<std::int64_t>();
    if (s < lo || s > hi) return std::nullopt;
    return static_cast<int>(s);
}

// Adds the marks without escaping what is inside, so the result suits messages and not JSON
// output.
std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string ListOf(std::initializer_list<std::string_view> words) {
    std::string out;
    for (auto w : words) out += (out.empty() ? "" : ", ") + std::string(w);
    return out;
}

// Every field an event of a kind may carry, besides "t" and a free "note" for whoever reads the file.
std::string CheckFields(const Json& e, std::string_view kind,
                        std::initializer_list<std::string_view> allowed) {
    // The entry must be an object, because key() throws on the iterator of any other JSON value;
    // ReadEvent makes sure of that before it gets here.
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        if (k == "t" || k == "note") continue;
        if (std::find(allowed.begin(), allowed.end(), k) == allowed.end())
            return "unknown field " + Quoted(k) + " for a " + std::string(kind) + " event (it may have " +
                   ListOf(allowed) + ")";
    }
    return {};
}

// Leaves the point empty when neither coordinate is given and none is required; Apply takes that
// as staying where the pointer or finger last was. A single coordinate is an error even when the
// point is optional.
std::string ReadPoint(const Json& e, bool required, std::optional<glm::vec2>& out) {
    const bool hasX = e.contains("x"), hasY = e.contains("y");
    if (!hasX && !hasY) return required ? "needs \"x\" and \"y\"" : "";
    if (hasX != hasY) return "needs both \"x\" and \"y\"";
    auto x = FloatNumber(e["x"]), y = FloatNumber(e["y"]);
    if (!x || !y) return "\"x\" and \"y\" must be numbers";
    out = glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
    return {};
}

std::string ReadVec3(const Json& e, std::string_view key, glm::vec3& out) {
    // The contains test has to come before the lookup, since the const operator[] of the JSON
    // library cannot add a missing key and requires it to exist.
    if (!e.contains(key)) return "needs " + Quoted(key) + " [x, y, z]";
    const Json& a = e[std::string(key)];
    if (!a.is_array() || a.size() != 3) return Quoted(key) + " must be an array of 3 numbers";
    for (std::size_t i = 0; i < 3; ++i) {
        if (!a[i].is_number()) return Quoted(key) + " must be an array of 3 numbers";
        // Places and angles within what the world holds, as a scene's own.
        auto v = FloatNumber(a[i], kMaxWorldCoordinate);
        if (!v)
            return Quoted(key) + " must hold numbers from -" + std::to_string(static_cast<int>(kMaxWorldCoordinate)) +
                   " to " + std::to_string(static_cast<int>(kMaxWorldCoordinate));
        // Components are written as they are read, so a bad third number leaves the first two in
        // place; that does no harm because Parse drops the event on an error.
        out[static_cast<glm::length_t>(i)] = static_cast<float>(*v);
    }
    return {};
}

// Checks only that the name is a non-empty string. Whether such an object exists is decided when
// the event is played, as it may not have been created at load time.
std::string ReadObjectName(const Json& e, std::string_view key, std::string& out) {
    if (!e.contains(key)) return "needs " + Quoted(key) + " (an object name)";
    const Json& v = e[std::string(key)];
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        return Quoted(key) + " must be an object name";
    out = v.get<std::string>();
    return {};
}

// One table serves both directions: ReadAction turns a word into its action and ActionName turns
// it back, so ToJson writes the same words that parsing accepts.
constexpr std::pair<std::string_view, InputEvent::Action> kActions[] = {
    {"down", InputEvent::Action::Down},       {"up", InputEvent::Action::Up},
    {"move", InputEvent::Action::Move},       {"place", InputEvent::Action::Place},
    {"capture", InputEvent::Action::Capture}, {"cancel", InputEvent::Action::Cancel}};

std::string_view ActionName(InputEvent::Action a) {
    for (auto [name, action] : kActions)
        if (action == a) return name;
    // An action without a row in the table gives an empty name.
    return {};
}

std::string ReadAction(const Json& v, std::string_view kind, std::initializer_list<std::string_view> allowed,
                       InputEvent::Action& out) {
    // A value that is not a string becomes an empty one, which matches no row, so it ends in the
    // same message listing the allowed words.
    const std::string s = v.is_string() ? v.get<std::string>() : std::string();
    // The word must be in the table and also in the caller's list: "place" is a known action, yet
    // a touch event refuses it.
    for (auto [name, action] : kActions)
        if (s == name && std::find(allowed.begin(), allowed.end(), name) != allowed.end()) {
            out = action;
            return {};
        }
    std::string list;
    for (auto w : allowed) list += (list.empty() ? "" : ", ") + Quoted(w);
    return Quoted(kind) + " must be one of " + list;
}

// A screen is never more than this many pixels across.
constexpr double kMaxScreen = 16384.0;
// A recorded frame is never longer than a second (the world caps a step well below that).
constexpr double kMaxStep = 1.0;
// Counted in bytes, not characters: 100 euro signs take 300 bytes in UTF-8 and are refused.
constexpr std::size_t kMaxText = 256;

// Checks the time first, then that there is exactly one kind, then that kind's own fields. On an
// error the event may be half filled, so the caller must throw it away.
std::string ReadEvent(const Json& e, InputEvent& out) {
    if (!e.is_object()) return "expected an object";
    if (!e.contains("t")) return "needs \"t\" (seconds)";
    auto t = FiniteNumber(e["t"]);
    if (!t) return "\"t\" must be a number of seconds";
    if (*t < 0.0) return "\"t\" cannot be negative";
    out.t = *t;

    static constexpr std::string_view kKinds[] = {"key", "mouse", "touch",  "tap",
                                                  "pad", "text",  "screen", "cmd"};
    std::string_view kind;
    // Looks through the whole list even after a match, so an entry with both "key" and "tap" is
    // refused instead of one kind quietly winning.
    for (auto k : kKinds)
        if (e.contains(k)) {
            if (!kind.empty())
                return "has both " + Quoted(kind) + " and " + Quoted(k) + "; one event, one kind";
            kind = k;
        }
    if (kind.empty())
        return "unknown kind of event: expected one of key, mouse, touch, tap, pad, text, screen, cmd";
    const Json& v = e[std::string(kind)];

    if (kind == "key") {
        if (auto err = CheckFields(e, kind, {"key", "down"}); !err.empty()) return err;
        // The is_string test must come first: get_ref throws on another type, and Load's try block
        // covers only the parsing of the text, so the exception would escape Parse.
        if (!v.is_string() || !Input::IsKeyName(v.get_ref<const std::string&>()))
            return "\"key\": " +
                   (v.is_string() ? "unknown key " + Quoted(v.get<std::string>()) : "expected a key name");
        if (!e.contains("down") || !e["down"].is_boolean()) return "needs \"down\": true or false";
        out.kind = InputEvent::Kind::Key;
        out.name = v.get<std::string>();
        out.down = e["down"].get<bool>();
        return {};
    }
    if (kind == "mouse") {
        out.kind = InputEvent::Kind::Mouse;
        // The action is read before the fields are checked because it decides which fields are
        // allowed.
        if (auto err = ReadAction(v, kind, {"down", "up", "move", "place", "capture"}, out.action);
            !err.empty())
            return err;
        if (out.action == InputEvent::Action::Place) {
            if (auto err = CheckFields(e, "mouse place", {"mouse", "x", "y"}); !err.empty()) return err;
            return ReadPoint(e, true, out.point);
        }
        if (out.action == InputEvent::Action::Capture) {
            if (auto err = CheckFields(e, "mouse capture", {"mouse", "on"}); !err.empty()) return err;
            if (!e.contains("on") || !e["on"].is_boolean()) return "needs \"on\": true or false";
            out.down = e["on"].get<bool>();
            return {};
        }
        // Either of dx and dy makes this a relative move, so {"mouse": "move", "dx": 5} is told
        // that dy is needed, and adding x to a relative move is an unknown field.
        if (out.action == InputEvent::Action::Move && (e.contains("dx") || e.contains("dy"))) {
            if (auto err = CheckFields(e, "mouse movement", {"mouse", "dx", "dy"}); !err.empty()) return err;
            auto dx = e.contains("dx") ? FloatNumber(e["dx"]) : std::nullopt;
            auto dy = e.contains("dy") ? FloatNumber(e["dy"]) : std::nullopt;
            if (!dx || !dy) return "needs both \"dx\" and \"dy\" as numbers";
            out.delta = glm::vec2(static_cast<float>(*dx), static_cast<float>(*dy));
            return {};
        }
        // Left here are down, up and the move to a point. A move may carry a button as well, but
        // Apply reads it only for down and up.
        if (auto err = CheckFields(e, kind, {"mouse", "button", "x", "y"}); !err.empty()) return err;
        if (e.contains("button")) {
            auto b = IntIn(e["button"], 0, 2);
            if (!b) return "\"button\" must be 0, 1 or 2";
            out.button = *b;
        }
        // Only a move needs its point; a press or release without one happens wherever the pointer
        // already is.
        return ReadPoint(e, out.action == InputEvent::Action::Move, out.point);
    }
    if (kind == "touch") {
        out.kind = InputEvent::Kind::Touch;
        if (auto err = ReadAction(v, kind, {"down", "move", "up", "cancel"}, out.action); !err.empty())
            return err;
        // A cancel names no finger and no point, because Apply passes neither to CancelTouches.
        if (out.action == InputEvent::Action::Cancel) return CheckFields(e, "touch cancel", {"touch"});
        if (auto err = CheckFields(e, kind, {"touch", "finger", "x", "y"}); !err.empty()) return err;
        if (e.contains("finger")) {
            auto f = IntIn(e["finger"], 0, kMaxFinger);
            if (!f) return "\"finger\" must be a whole number from 0 to " + std::to_string(kMaxFinger);
            out.finger = *f;
        }
        // An up may leave its point out, and Apply then lifts the finger at the last place it
        // remembers for it.
        return ReadPoint(e, out.action != InputEvent::Action::Up, out.point);
    }
    if (kind == "text") {
        if (auto err = CheckFields(e, kind, {"text"}); !err.empty()) return err;
        if (!v.is_string() || v.get_ref<const std::string&>().empty() ||
            v.get_ref<const std::string&>().size() > kMaxText)
            return "\"text\" must be a text of 1 to " + std::to_string(kMaxText) + " bytes";
        out.kind = InputEvent::Kind::Text;
        out.name = v.get<std::string>();
        return {};
    }
    if (kind == "screen") {
        if (auto err = CheckFields(e, kind, {"screen"}); !err.empty()) return err;
        // Built ahead of the checks because a wrong shape and a wrong number are answered with the
        // same message.
        const std::string why = "\"screen\" must be [width, height] in pixels, from 1 to " +
                                std::to_string(static_cast<int>(kMaxScreen));
        if (!v.is_array() || v.size() != 2) return why;
        for (std::size_t i = 0; i < 2; ++i) {
            auto n = FiniteNumber(v[i]);
            // Fractions are accepted. With a lower bound of 1, cutting one down to whole pixels in
            // Apply still leaves at least 1.
            if (!n || *n < 1.0 || *n > kMaxScreen) return why;
            out.vector[static_cast<glm::length_t>(i)] = static_cast<float>(*n);
        }
        out.kind = InputEvent::Kind::Screen;
        return {};
    }
    if (kind == "tap") {
        if (auto err = CheckFields(e, kind, {"tap"}); !err.empty()) return err;
        out.kind = InputEvent::Kind::Tap;
        return ReadObjectName(e, "tap", out.name);
    }
    if (kind == "pad") {
        // Here the value of "pad" is itself a choice between two forms, each with its own fields;
        // a value that is not a string becomes empty and falls through to the message at the end
        // of the block.
        const std::string what = v.is_string() ? v.get<std::string>() : std::string();
        if (what == "button") {
            if (auto err = CheckFields(e, "pad button", {"pad", "button", "down"}); !err.empty()) return err;
            // A pointer stands in for the optional field, so a missing one and one of the wrong
            // type share a single test without looking up an absent key.
            const Json* b = e.contains("button") ? &e["button"] : nullptr;
            if (!b || !b->is_string() || !Input::IsPadButtonName(b->get_ref<const std::string&>()))
                return "\"button\" must be a pad button (A, B, X, Y, Back, Guide, Start, LeftStick, "
                       "RightStick, "
                       "LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight)";
            if (!e.contains("down") || !e["down"].is_boolean()) return "needs \"down\": true or false";
            out.kind = InputEvent::Kind::PadButton;
            out.name = b->get<std::string>();
            out.down = e["down"].get<bool>();
            return {};
        }
        if (what == "axis") {
            if (auto err = CheckFields(e, "pad axis", {"pad", "axis", "value"}); !err.empty()) return err;
            const Json* a = e.contains("axis") ? &e["axis"] : nullptr;
            if (!a || !a->is_string() || !Input::IsPadAxisName(a->get_ref<const std::string&>()))
                return "\"axis\" must be a pad axis (LeftX, LeftY, RightX, RightY, LeftTrigger, "
                       "RightTrigger)";
            out.kind = InputEvent::Kind::PadAxis;
            out.name = a->get<std::string>();
            // Triggers run from 0 to 1 and stick axes from -1 to 1, so -0.2 is fine for LeftX but
            // refused for LeftTrigger.
            const bool trigger = out.name == "LeftTrigger" || out.name == "RightTrigger";
            auto amount = e.contains("value") ? FiniteNumber(e["value"]) : std::nullopt;
            if (!amount || *amount > 1.0 || *amount < (trigger ? 0.0 : -1.0))
                return std::string("needs \"value\": a number from ") + (trigger ? "0" : "-1") + " to 1";
            out.amount = static_cast<float>(*amount);
            return {};
        }
        return "\"pad\" must be \"button\" or \"axis\"";
    }
    // Debug commands.
    const std::string cmd = v.is_string() ? v.get<std::string>() : std::string();
    if (cmd == "quit") {
        out.kind = InputEvent::Kind::Quit;
        return CheckFields(e, "quit", {"cmd"});
    }
    if (cmd == "report") {
        out.kind = InputEvent::Kind::Report;
        if (auto err = CheckFields(e, "report", {"cmd", "object"}); !err.empty()) return err;
        return ReadObjectName(e, "object", out.name);
    }
    // Teleport and look differ only in the kind and in the name of the vector field; passing that
    // name to CheckFields makes "position" an unknown field for a look.
    if (cmd == "teleport" || cmd == "look") {
        const bool teleport = cmd == "teleport";
        const std::string_view key = teleport ? "position" : "rotation";
        out.kind = teleport ? InputEvent::Kind::Teleport : InputEvent::Kind::Look;
        if (auto err = CheckFields(e, cmd, {"cmd", "object", key}); !err.empty()) return err;
        if (auto err = ReadObjectName(e, "object", out.name); !err.empty()) return err;
        return ReadVec3(e, key, out.vector);
    }
    if (cmd == "set") {
        out.kind = InputEvent::Kind::Set;
        if (auto err = CheckFields(e, "set", {"cmd", "object", "value"}); !err.empty()) return err;
        if (auto err = ReadObjectName(e, "object", out.name); !err.empty()) return err;
        // Only the type is checked here, since which one fits depends on the widget that ApplySet
        // finds at play time.
        const Json* value = e.contains("value") ? &e["value"] : nullptr;
        if (!value || !(value->is_number() || value->is_boolean() || value->is_string()))
            return "needs \"value\": a number (a list's entry or a slider's value), true or false (a toggle) "
                   "or a text (a text field, or a list's entry by its text)";
        // Needed because a slider's value is read as a float: 1e39 is a valid double but exceeds
        // the float maximum of about 3.4e38.
        if (value->is_number() && !FloatNumber(*value)) return "\"value\" is beyond what a float holds";
        // Kept as JSON, so ApplySet can still tell a number from a boolean or a text.
        out.value = *value;
        return {};
    }
    return "\"cmd\" must be one of report, teleport, look, set, quit";
}

Json Rounded(const glm::vec3& v) {
    // Rounds to four decimals, in double: 1.23456 becomes 12345.6, then 12346, then 1.2346.
    // Rounding as a float would bring the long tail of digits back in the log.
    auto r = [](float x) { return std::round(static_cast<double>(x) * 1e4) / 1e4; };
    return Json::array({r(v.x), r(v.y), r(v.z)});
}

// Commands may name an object that is switched off (to report on it, or to place it before it shows).
GameObject* FindAny(const World& world, const std::string& name) {
    // The result of Find is preferred, so when an active and an inactive object share a name the
    // command goes to the active one.
    if (GameObject* g = world.Find(name)) return g;
    return world.FindIncludingInactive(name);
}

// Changes the widget on the object as a finger would, firing its change events; what it was and
// whether its value changed go to the event log.
void ApplySet(World& world, const InputEvent& e) {
    // Looks among active objects only, unlike report, teleport and look, which go through FindAny.
    GameObject* g = world.Find(e.name);
    if (!g) {
        Log::Warning("input timeline: set " + Quoted(e.name) + ": no active object of that name");
        EventLog::Emit(world, "set", {{"object", e.name}, {"found", false}, {"value", e.value}});
        return;
    }
    auto usable = [](const Selectable& s) { return s.isActiveAndEnabled() && s.IsInteractable(); };
    std::string widget, refused;
    bool changed = false;
    // The first widget found in this order decides: an object holding both a Dropdown and a Slider
    // is treated as a Dropdown.
    if (auto* d = g->GetComponent<Dropdown>()) {
        widget = "Dropdown";
        const int count = static_cast<int>(d->options.size());
        // Stays empty for a fraction or for a text that equals no option. With three options,
        // number 2 picks the last and 3 is refused; if two options have the same text, the first
        // is taken.
        std::optional<int> index;
        if (e.value.is_number_integer())
            index = IntIn(e.value, 0, count - 1);
        else if (e.value.is_string())
            for (int i = 0; i < count && !index; ++i)
                if (d->options[static_cast<std::size_t>(i)] == e.value.get_ref<const std::string&>())
                    index = i;
        // The value is judged before the widget's state, so an unusable value given to a disabled
        // list is reported as a wrong value.
        if (!index)
            refused = count == 0 ? "the list has no entries"
                                 : "needs an entry number from 0 to " + std::to_string(count - 1) +
                                       " or an entry's text";
        else if (!usable(*d))
            refused = "the list is not interactable";
        else {
            const int before = d->value;
            d->Pick(*index);
            // Compared with what the widget holds afterwards, so picking the entry that was
            // already chosen is logged as changed: false.
            changed = d->value != before;
        }
    } else if (auto* t = g->GetComponent<Toggle>()) {
        widget = "Toggle";
        if (!e.value.is_boolean())
            refused = "a toggle needs true or false";
        else if (!usable(*t))
            refused = "the toggle is not interactable";
        else {
            const bool before = t->isOn;
            t->SetIsOn(e.value.get<bool>());
            changed = t->isOn != before;
        }
    } else if (auto* s = g->GetComponent<Slider>()) {
        widget = "Slider";
        if (!e.value.is_number())
            refused = "a slider needs a number";
        else if (!usable(*s))
            refused = "the slider is not interactable";
        else {
            const float before = s->value;
            s->SetValue(e.value.get<float>());
            // Judged by the value the slider ended up with, not by the number that was asked for.
            changed = s->value != before;
        }
    } else if (auto* f = g->GetComponent<InputField>()) {
        widget = "InputField";
        if (!e.value.is_string())
            refused = "a text field needs a text";
        else if (!usable(*f))
            refused = "the text field is not interactable";
        else {
            // Has to be a copy: a reference would follow the field's text through Submit, and the
            // comparison below would never see a change.
            const std::string before = f->text;
            f->Submit(e.value.get_ref<const std::string&>());
            changed = f->text != before;
        }
    } else {
        refused = "no list, toggle, slider or text field there";
    }
    // A refusal does not stop the event below: the log still gets the set with found: true and
    // changed: false, while the reason appears only in this warning.
    if (!refused.empty()) Log::Warning("input timeline: set " + Quoted(e.name) + ": " + refused);
    EventLog::Emit(world, "set",
                   {{"object", e.name},
                    {"found", true},
                    {"widget", widget.empty() ? Json() : Json(widget)},
                    {"value", e.value},
                    {"changed", changed}});
}

}  // namespace

// Replaces whatever was loaded before and rewinds both cursors. It ends with either the complete
// timeline or an empty one, and error may be null.
bool InputScript::Parse(const Json& document, std::string_view source, std::string* error) {
    events_.clear();
    next_ = 0;
    steps_.clear();
    nextStep_ = 0;
    fingers_.clear();
    // Clears what was read so far, since a fault in events[3] would otherwise leave events 0 to 2
    // ready to play.
    auto fail = [&](std::string why) {
        events_.clear();
        steps_.clear();
        if (error) *error = std::string(source) + ": " + why;
        return false;
    };
    if (!document.is_object() || !document.contains("events"))
        return fail("expected an object {\"events\": [...]}");
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "events" && it.key() != "steps")
            return fail("unknown field " + Quoted(it.key()) + " (only \"events\" and \"steps\")");
    // Optional: without it steps_ stays empty and TakeStep returns nothing from its first call on.
    if (document.contains("steps")) {
        const Json& steps = document["steps"];
        if (!steps.is_array()) return fail("\"steps\" must be an array of frame lengths in seconds");
        steps_.reserve(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            auto dt = FiniteNumber(steps[i]);
            if (!dt || *dt < 0.0 || *dt > kMaxStep)
                return fail("steps[" + std::to_string(i) + "]: must be a number of seconds from 0 to " +
                            std::to_string(static_cast<int>(kMaxStep)));
            steps_.push_back(static_cast<float>(*dt));
        }
    }
    const Json& list = document["events"];
    if (!list.is_array()) return fail("\"events\" must be an array");
    events_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        InputEvent e;
        if (auto err = ReadEvent(list[i], e); !err.empty())
            return fail("events[" + std::to_string(i) + "]: " + err);
        events_.push_back(std::move(e));
    }
    // EarlyUpdate stops at the first event that is not yet due, so the list must be in time order.
    // The sort is stable to keep the file's order within one moment: a key's down and up, both at
    // 2.0, must not swap.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.t < b.t; });
    return true;
}

bool InputScript::Load(const std::filesystem::path& file, std::string* error) {
    // Cleared before reading, so a file that cannot be read or parsed leaves no events of an
    // earlier load to play.
    events_.clear();
    std::string why;
    auto bytes = ReadWholeFile(file, kMaxFileBytes, &why);
    if (!bytes) {
        if (error) *error = "input timeline: " + why;
        return false;
    }
    const std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& e) {
        // The whole family: a number beyond a double is out_of_range, not a parse_error.
        if (error) *error = file.string() + ": not valid JSON: " + e.what();
        return false;
    }
    return Parse(document, file.string(), error);
}

// Each call uses up one step, so the caller should ask once per frame; it returns nothing when the
// steps have run out. This cursor is independent of the one for events.
std::optional<float> InputScript::TakeStep() {
    if (nextStep_ >= steps_.size()) return std::nullopt;
    return steps_[nextStep_++];
}

nlohmann::ordered_json InputScript::ToJson(const InputEvent& e) {
    // The ordered JSON type keeps insertion order, so each written event starts with its time.
    nlohmann::ordered_json j;
    j["t"] = e.t;
    // Floats go out as the doubles they are, which read back to the same floats.
    auto num = [](float f) { return static_cast<double>(f); };
    // Writes no coordinates for an absent point, which keeps "where it already was" apart from an
    // explicit 0, 0.
    auto point = [&](const std::optional<glm::vec2>& p) {
        if (!p) return;
        j["x"] = num(p->x);
        j["y"] = num(p->y);
    };
    switch (e.kind) {
        case InputEvent::Kind::Key:
            j["key"] = e.name;
            j["down"] = e.down;
            break;
        case InputEvent::Kind::Mouse:
            j["mouse"] = ActionName(e.action);
            // Capture, relative movement and pointed actions exclude one another when read, so
            // just one of the three forms is written.
            if (e.action == InputEvent::Action::Capture) {
                j["on"] = e.down;
            } else if (e.delta) {
                j["dx"] = num(e.delta->x);
                j["dy"] = num(e.delta->y);
            } else {
                // A press or release names its button even when it is 0; other actions mention it
                // only when it is not 0.
                if (e.action == InputEvent::Action::Down || e.action == InputEvent::Action::Up ||
                    e.button != 0)
                    j["button"] = e.button;
                point(e.point);
            }
            break;
        case InputEvent::Kind::Touch:
            j["touch"] = ActionName(e.action);
            // A cancel is written without finger or point, because ReadEvent would refuse them.
            if (e.action != InputEvent::Action::Cancel) {
                j["finger"] = e.finger;
                point(e.point);
            }
            break;
        case InputEvent::Kind::Tap:
            j["tap"] = e.name;
            break;
        case InputEvent::Kind::PadButton:
            j["pad"] = "button";
            j["button"] = e.name;
            j["down"] = e.down;
            break;
        case InputEvent::Kind::PadAxis:
            j["pad"] = "axis";
            j["axis"] = e.name;
            j["value"] = num(e.amount);
            break;
        case InputEvent::Kind::Text:
            j["text"] = e.name;
            break;
        case InputEvent::Kind::Screen:
            j["screen"] = {num(e.vector.x), num(e.vector.y)};
            break;
        case InputEvent::Kind::Set:
            j["cmd"] = "set";
            j["object"] = e.name;
            j["value"] = e.value;
            break;
        case InputEvent::Kind::Report:
            j["cmd"] = "report";
            j["object"] = e.name;
            break;
        case InputEvent::Kind::Teleport:
        case InputEvent::Kind::Look: {
            const bool teleport = e.kind == InputEvent::Kind::Teleport;
            j["cmd"] = teleport ? "teleport" : "look";
            j["object"] = e.name;
            // Written unrounded, unlike the vectors in the event log, so that a replay puts the
            // object at the same place.
            j[teleport ? "position" : "rotation"] = {num(e.vector.x), num(e.vector.y), num(e.vector.z)};
            break;
        }
        case InputEvent::Kind::Quit:
            j["cmd"] = "quit";
            break;
    }
    return j;
}

// Plays everything that has come due, however many events that is: if frames end at 0.5 and 1.0,
// events at 0.6 and 0.9 both land in the second. Apply receives a reference into events_, so
// nothing it sets off may call Parse or Load on this script.
void InputScript::EarlyUpdate(World& world) {
    const double now = world.time().unscaledTimeAsDouble();
    while (next_ < events_.size() && events_[next_].t <= now + kTimeSlack) Apply(world, events_[next_++]);
}

void InputScript::Apply(World& world, const InputEvent& e) {
    Input* input = world.GetSubsystem<Input>();
    // Commands act on the world directly and still work without an Input subsystem; only device
    // events are skipped then.
    const bool needsInput = !e.IsCommand();
    // Only commands are passed on from here. The recorder hears device events through the Input it
    // is attached to, so sending them as well would record them twice.
    if (e.IsCommand() && recorder_) recorder_->Command(world, e);
    if (needsInput && !input) {
        if (!warnedNoInput_)
            Log::Warning(
                "input timeline: the world has no input; key, mouse, touch and pad events are skipped");
        warnedNoInput_ = true;
        return;
    }
    switch (e.kind) {
        case InputEvent::Kind::Key:
            input->SetKey(e.name, e.down);
            break;
        case InputEvent::Kind::Mouse:
            // Neither capture nor relative movement marks the mouse as placed, so the first point
            // that follows still counts as a placement.
            if (e.action == InputEvent::Action::Capture) {
                input->SetMouseCaptured(e.down);
                break;
            }
            if (e.delta) {
                input->MoveMouse(*e.delta);
                break;
            }
            // The first point says where the pointer is; only later ones move it.
            if (e.point && (!mousePlaced_ || e.action == InputEvent::Action::Place))
                input->PlaceMouse(*e.point);
            else if (e.point)
                input->SetMousePosition(*e.point);
            // Set only after the choice above, which must still see the old state. For points
            // (100, 50) and then (110, 50), the first goes to PlaceMouse and the second to
            // SetMousePosition.
            if (e.point) mousePlaced_ = true;
            // The button comes after the position, so that a press is fed with the pointer already
            // at the event's point.
            if (e.action == InputEvent::Action::Down || e.action == InputEvent::Action::Up)
                input->SetMouseButton(e.button, e.action == InputEvent::Action::Down);
            break;
        case InputEvent::Kind::Touch: {
            if (e.action == InputEvent::Action::Cancel) {
                input->CancelTouches();
                break;
            }
            // Without a point the finger stays where it was: down at (40, 60), move to (80, 60),
            // then a bare up lifts it at (80, 60). A finger not seen before falls back to (0, 0).
            glm::vec2 p = e.point.value_or(fingers_.count(e.finger) ? fingers_[e.finger] : glm::vec2(0.0f));
            fingers_[e.finger] = p;
            if (e.action == InputEvent::Action::Down)
                input->TouchDown(e.finger, p);
            else if (e.action == InputEvent::Action::Move)
                input->TouchMove(e.finger, p);
            else
                input->TouchUp(e.finger, p);
            break;
        }
        case InputEvent::Kind::PadButton:
            input->SetPadButton(e.name, e.down);
            break;
        case InputEvent::Kind::PadAxis:
            input->SetPadAxis(e.name, e.amount);
            break;
        case InputEvent::Kind::Text:
            input->FeedText(e.name);
            break;
        case InputEvent::Kind::Screen:
            // The picture is that size too, as a window resized to it draws.
            if (auto* render = world.GetSubsystem<RenderSystem>()) {
                // The conversion to whole pixels drops fractions, so 800.5 by 600 becomes 800 by
                // 600. The input takes the size read back from the renderer and not the event's,
                // which keeps the two in agreement.
                render->renderer().SetScreenSize(glm::ivec2(e.vector));
                input->setScreenSize(glm::vec2(render->renderer().screenSize()));
            } else {
                input->setScreenSize(glm::vec2(e.vector));
            }
            break;
        case InputEvent::Kind::Set:
            ApplySet(world, e);
            break;
        case InputEvent::Kind::Tap: {
            GameObject* g = world.Find(e.name);
            if (!g) {
                Log::Warning("input timeline: tap on " + Quoted(e.name) + ": no active object of that name");
                EventLog::Emit(world, "tap", {{"object", e.name}, {"found", false}});
                break;
            }
            // The tap is sent to the named object itself; the position it carries is just the
            // middle of the screen, not where the object is drawn.
            PointerEvent pe;
            if (input) pe.position = pe.pressPosition = input->screenSize() * 0.5f;
            // An object on which nothing answers is still logged as found, with handlers at 0,
            // which tells it apart from a missing one.
            const int handlers = SendTap(*g, pe);
            if (handlers == 0)
                Log::Warning("input timeline: tap on " + Quoted(e.name) + ": nothing there answers a tap");
            EventLog::Emit(world, "tap", {{"object", e.name}, {"found", true}, {"handlers", handlers}});
            break;
        }
        case InputEvent::Kind::Report: {
            // Inactive objects are reported too, and the "active" field says which they are. A
            // missing one gives only found: false in the event log, with no console warning as the
            // other commands have.
            GameObject* g = FindAny(world, e.name);
            if (!g) {
                EventLog::Emit(world, "report", {{"object", e.name}, {"found", false}});
                break;
            }
            EventLog::Emit(world, "report",
                           {{"object", e.name},
                            {"found", true},
                            {"active", g->activeInHierarchy()},
                            {"position", Rounded(g->transform().position())},
                            {"rotation", Rounded(g->transform().eulerAngles())}});
            break;
        }
        case InputEvent::Kind::Teleport:
        case InputEvent::Kind::Look: {
            const bool teleport = e.kind == InputEvent::Kind::Teleport;
            const char* ev = teleport ? "teleport" : "look";
            GameObject* g = FindAny(world, e.name);
            if (!g) {
                Log::Warning(std::string("input timeline: ") + ev + ": no object named " + Quoted(e.name));
                EventLog::Emit(world, ev, {{"object", e.name}, {"found", false}});
                break;
            }
            if (teleport)
                g->transform().setPosition(e.vector);
            else
                g->transform().setEulerAngles(e.vector);
            // Logs the vector that was asked for, not what the transform holds afterwards; a
            // report event reads the transform itself.
            EventLog::Emit(world, ev,
                           {{"object", e.name},
                            {"found", true},
                            {teleport ? "position" : "rotation", Rounded(e.vector)}});
            break;
        }
        case InputEvent::Kind::Quit:
            // Logged ahead of the call to Quit. The loop in EarlyUpdate has no check for quitting,
            // so events due in the same frame but later in the list are still applied.
            EventLog::Emit(world, "quit_requested", {{"by", "input timeline"}});
            world.Quit();
            break;
    }
}

}  // namespace engine
