/*
 * Turns JSON clip descriptions into AnimationClip objects and answers the player's questions about
 * them: a curve's value at a time, the point in the clip that a playing time maps to, and the
 * events passed between two times. The readers return an empty text on success or a message, and
 * each caller puts its own position in front, so an error ends up naming the exact key.
 * Registering the asset kind ties this to files, found under a folder that is configured or
 * searched for once and shared behind a mutex.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Curves past this many keys or events are a broken file, not a clip.
constexpr std::size_t kMaxKeys = 100000;

// Every kind of value is packed into a vec4: single numbers and on/off go in x, vectors fill three
// components, colours four. Components not given stay 0.
std::string ReadValue(const Json& j, CurveProperty p, glm::vec4& out) {
    out = glm::vec4(0.0f);
    if (p == CurveProperty::Active) {
        if (j.is_boolean()) {
            out.x = j.get<bool>() ? 1.0f : 0.0f;
            return {};
        }
        if (j.is_number()) {
            // Numbers stand for on/off too: 1 is on, while 0.5 exactly is still off.
            out.x = j.get<float>() > 0.5f ? 1.0f : 0.0f;
            return {};
        }
        return "expected true or false";
    }
    if (p == CurveProperty::MaterialFloat || p == CurveProperty::ComponentFloat) {
        if (!j.is_number()) return "expected a number";
        out.x = j.get<float>();
        return {};
    }
    const std::size_t n = p == CurveProperty::MaterialColor ? 4 : 3;
    if (!j.is_array() || j.size() != n) return "expected an array of " + std::to_string(n) + " numbers";
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return "expected an array of " + std::to_string(n) + " numbers";
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    return {};
}

// The "material." test has to come before the general dot rule, or "material.color" would be taken
// for a field of a component called "material". The general rule splits at the first dot:
// "Light.intensity" gives target "Light" and field "intensity".
std::string ReadProperty(const std::string& text, AnimationCurve& c) {
    if (text == "localPosition") {
        c.property = CurveProperty::LocalPosition;
    } else if (text == "localRotation" || text == "localEulerAngles") {
        c.property = CurveProperty::LocalRotation;
    } else if (text == "localScale") {
        c.property = CurveProperty::LocalScale;
    } else if (text == "active") {
        c.property = CurveProperty::Active;
    } else if (text.rfind("material.", 0) == 0 && text.size() > 9) {
        // 9 is the length of "material."; the size test above ensures that something follows it.
        c.target = text.substr(9);
        if (c.target == "color") c.target = "_Color";
        // Which of colour and float is decided by the first key.
        c.property = CurveProperty::MaterialColor;
    } else if (auto dot = text.find('.'); dot != std::string::npos && dot > 0 && dot + 1 < text.size()) {
        c.property = CurveProperty::ComponentFloat;
        c.target = text.substr(0, dot);
        c.field = text.substr(dot + 1);
    } else {
        return "unknown property \"" + text + "\"";
    }
    return {};
}

// Fills the curve step by step, so after an error it may be half filled and the caller must drop
// it. The property has to be known before the keys, because it decides what shape each value must
// have.
std::string ReadCurve(const Json& j, AnimationCurve& c) {
    if (!j.is_object()) return "expected an object";
    if (auto it = j.find("path"); it != j.end()) {
        if (!it->is_string()) return "path: expected a text";
        c.path = it->get<std::string>();
    }
    auto prop = j.find("property");
    if (prop == j.end() || !prop->is_string()) return "property: expected a text";
    if (auto err = ReadProperty(prop->get<std::string>(), c); !err.empty()) return "property: " + err;
    if (auto it = j.find("interpolation"); it != j.end()) {
        const std::string m = it->is_string() ? it->get<std::string>() : std::string();
        if (m == "linear") {
            c.interpolation = Interpolation::Linear;
        } else if (m == "constant") {
            c.interpolation = Interpolation::Constant;
        } else if (m == "cubic") {
            c.interpolation = Interpolation::Cubic;
        } else {
            return "interpolation: expected \"linear\", \"constant\" or \"cubic\"";
        }
    }
    // On/off cannot be in between.
    if (c.property == CurveProperty::Active) c.interpolation = Interpolation::Constant;
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty())
        return "keys: expected a list of at least one key";
    if (keys->size() > kMaxKeys) return "keys: too many";
    // Settled before any key is read, since ReadValue checks all keys against one property. If the
    // first value is 2, a later [1, 0, 0, 1] is refused, and the other way round.
    if (c.property == CurveProperty::MaterialColor) {
        const Json& first = (*keys)[0];
        if (first.is_object() && first.contains("value") && first["value"].is_number())
            c.property = CurveProperty::MaterialFloat;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        const std::string where = "keys[" + std::to_string(i) + "]";
        if (!k.is_object()) return where + ": expected {\"time\": t, \"value\": v}";
        auto t = k.find("time");
        auto v = k.find("value");
        // The check is made on the float, so a number too large for one, such as 1e300, is refused
        // as infinite.
        if (t == k.end() || !t->is_number() || !std::isfinite(t->get<float>()) || t->get<float>() < 0.0f)
            return where + ".time: expected a number of seconds, 0 or more";
        if (v == k.end()) return where + ".value: missing";
        Keyframe key;
        key.time = t->get<float>();
        if (auto err = ReadValue(*v, c.property, key.value); !err.empty()) return where + ".value: " + err;
        // Equal times are allowed and make a jump. With keys at 0, 1, 1 and 2, Evaluate(1) gives
        // the second of the two keys at 1.
        if (!c.keys.empty() && key.time < c.keys.back().time)
            return where + ".time: keys must be in order of time";
        c.keys.push_back(key);
    }
    return {};
}

// An event without an argument is valid and leaves arg at its default. The type of arg follows the
// JSON key used, not the look of the number: "float": 2 stores a float.
std::string ReadEvent(const Json& j, AnimationEvent& e) {
    if (!j.is_object()) return "expected an object";
    auto t = j.find("time");
    if (t == j.end() || !t->is_number() || !std::isfinite(t->get<float>()) || t->get<float>() < 0.0f)
        return "time: expected a number of seconds, 0 or more";
    e.time = t->get<float>();
    auto f = j.find("function");
    if (f == j.end() || !f->is_string() || f->get_ref<const std::string&>().empty())
        return "function: expected the name of an operation";
    e.function = f->get<std::string>();
    int given = 0;
    if (auto it = j.find("int"); it != j.end()) {
        if (!it->is_number_integer()) return "int: expected a whole number";
        e.arg = it->get<int>();
        ++given;
    }
    if (auto it = j.find("float"); it != j.end()) {
        if (!it->is_number()) return "float: expected a number";
        e.arg = it->get<float>();
        ++given;
    }
    if (auto it = j.find("string"); it != j.end()) {
        if (!it->is_string()) return "string: expected a text";
        e.arg = it->get<std::string>();
        ++given;
    }
    // Each argument overwrites arg, so with two of them the earlier would be lost without a word.
    if (given > 1) return "an event carries at most one of int, float and string";
    return {};
}

// Cubic from p0 to p1 as s goes from 0 to 1. The slopes m0 and m1 are per segment, not per second,
// so callers scale them by the segment's duration. At s = 0.5 the weights are 0.5, 0.125, 0.5 and
// -0.125.
glm::vec4 Hermite(const glm::vec4& p0, const glm::vec4& m0, const glm::vec4& p1, const glm::vec4& m1,
                  float s) {
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
}

// Slope at key i for smooth curves: through the neighbours, flat at the ends.
glm::vec4 Tangent(const std::vector<Keyframe>& k, std::size_t i) {
    if (i == 0 || i + 1 >= k.size()) return glm::vec4(0.0f);
    const float dt = k[i + 1].time - k[i - 1].time;
    // Neighbours at the same time have no slope between them; flat avoids dividing by zero.
    return dt > 0.0f ? (k[i + 1].value - k[i - 1].value) / dt : glm::vec4(0.0f);
}

}  // namespace

// Needs at least one key, which ReadCurve guarantees for clips read from JSON. Before the first
// key and after the last, the end value is held.
glm::vec4 AnimationCurve::Evaluate(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; keys are few, but long recorded curves exist.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // The two returns above leave only times strictly between the first and last key, so the
    // search finds neither the beginning nor the end and both indices are valid.
    const std::size_t i1 = static_cast<std::size_t>(it - keys.begin()), i0 = i1 - 1;
    const Keyframe& a = keys[i0];
    const Keyframe& b = keys[i1];
    const float span = b.time - a.time;
    // Constant curves keep the earlier key's value until the next key's time is reached.
    if (interpolation == Interpolation::Constant || span <= 0.0f) return a.value;
    // For keys at 0 and 1.5 seconds, time 0.75 gives s = 0.5; a linear x going from 0 to 0.4 is
    // then 0.2.
    const float s = (time - a.time) / span;
    if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;
    // Tangent gives change per second; multiplying by span turns it into the change per segment
    // that Hermite expects.
    return Hermite(a.value, Tangent(keys, i0) * span, b.value, Tangent(keys, i1) * span, s);
}

// Stops at the first mistake and writes `error` only then. The clip's name is not part of the
// description, so whoever loads it has to set it.
std::unique_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AnimationClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (!j.is_object()) return fail("expected an object");
    auto clip = std::make_unique<AnimationClip>();
    bool haveLength = false;
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() < 0.0f)
            return fail("length: expected a number of seconds, 0 or more");
        clip->length = it->get<float>();
        haveLength = true;
    }
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) return fail("loop: expected true or false");
        clip->wrap = it->get<bool>() ? WrapMode::Loop : WrapMode::Clamp;
    }
    // Read after "loop", so "wrap" wins when both are given.
    if (auto it = j.find("wrap"); it != j.end()) {
        const std::string w = it->is_string() ? it->get<std::string>() : std::string();
        if (w == "clamp" || w == "once") {
            clip->wrap = WrapMode::Clamp;
        } else if (w == "loop") {
            clip->wrap = WrapMode::Loop;
        } else if (w == "pingpong") {
            clip->wrap = WrapMode::PingPong;
        } else {
            return fail("wrap: expected \"clamp\", \"loop\" or \"pingpong\"");
        }
    }
    // Latest key or event time seen so far; it becomes the length when none is given.
    float last = 0.0f;
    if (auto it = j.find("curves"); it != j.end()) {
        if (!it->is_array()) return fail("curves: expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            AnimationCurve c;
            if (auto err = ReadCurve((*it)[i], c); !err.empty())
                return fail("curves[" + std::to_string(i) + "]: " + err);
            // ReadCurve has enforced the order, so the last key is the latest one.
            last = std::max(last, c.keys.back().time);
            clip->curves.push_back(std::move(c));
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) return fail("events: expected a list");
        if (it->size() > kMaxKeys) return fail("events: too many");
        for (std::size_t i = 0; i < it->size(); ++i) {
            AnimationEvent e;
            if (auto err = ReadEvent((*it)[i], e); !err.empty())
                return fail("events[" + std::to_string(i) + "]: " + err);
            last = std::max(last, e.time);
            clip->events.push_back(std::move(e));
        }
        // A stable sort keeps events of the same time in the order the file lists them.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (!haveLength) clip->length = last;
    // Can fail only with an explicit length, since a derived one reaches the last event. Keys
    // beyond the length are accepted, and the keys up to it still play.
    for (const AnimationEvent& e : clip->events)
        if (e.time > clip->length) return fail("events: \"" + e.function + "\" lies after the clip's end");
    return clip;
}

// With a length of 1.5, time 5 gives 0.5 in a loop, 1 in a ping-pong (2 seconds into a 3-second
// round trip, so on the way back) and 1.5 when clamped. A loop at exactly 1.5 is back at 0. A clip
// without length stays at 0, which also keeps fmod from dividing by zero.
float AnimationClip::LocalTime(double time, WrapMode mode) const {
    if (length <= 0.0f) return 0.0f;
    const double len = length;
    switch (mode) {
        case WrapMode::Loop: {
            double t = std::fmod(time, len);
            // fmod keeps the sign of its first argument, so negative times are moved up by one
            // period: -0.5 in a 1.5-second loop becomes 1.
            if (t < 0) t += len;
            return static_cast<float>(t);
        }
        case WrapMode::PingPong: {
            double t = std::fmod(time, 2 * len);
            if (t < 0) t += 2 * len;
            return static_cast<float>(t <= len ? t : 2 * len - t);
        }
        case WrapMode::Clamp:
        default:
            return static_cast<float>(std::clamp(time, 0.0, len));
    }
}

// Collects each event with the playing time at which it is met, sorts by that time and appends to
// `out` without clearing it. The pointers refer to this clip's own events, so they hold only while
// that list is unchanged. Leaving out `from` and including `to` means that consecutive calls
// sharing a boundary don't report the same event twice.
void AnimationClip::EventsBetween(double from, double to, bool includeStart, WrapMode mode,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events.empty() || (from == to && !includeStart)) return;
    const double len = length;
    // An event at `e` is met at e + k·period (and at period − e on the way back of a ping-pong).
    auto passed = [&](double at) { return from < to ? (at > from && at <= to) : (at < from && at >= to); };
    auto consider = [&](double at, const AnimationEvent& e,
                        std::vector<std::pair<double, const AnimationEvent*>>& hits) {
        if (passed(at) || (includeStart && at == from)) hits.emplace_back(at, &e);
    };
    std::vector<std::pair<double, const AnimationEvent*>> hits;
    // Playing time and clip time are the same here, so no periods are needed. Clips without length
    // also come this way, because a period of 0 would be divided by below.
    if (mode == WrapMode::Clamp || len <= 0.0) {
        for (const AnimationEvent& e : events) consider(e.time, e, hits);
    } else {
        // A ping-pong repeats only after going there and back, hence twice the length.
        const double period = mode == WrapMode::Loop ? len : 2 * len;
        const double lo = std::min(from, to), hi = std::max(from, to);
        // A frame long enough to pass many periods still fires a bounded number of times.
        const double first = std::floor(lo / period),
                     lastPeriod = std::min(std::floor(hi / period), first + 64);
        // Visits at most 65 periods, each of which may hold several events. In a 1.5-second loop
        // with an event at 0.5, playing from 1.4 to 2.2 visits periods 0 and 1, tries 0.5 and 2.0,
        // and reports only 2.0.
        for (double k = first; k <= lastPeriod; ++k)
            for (const AnimationEvent& e : events) {
                // In a ping-pong of length 1.5, an event at 0.5 is met at 0.5 going and at 2.5
                // coming back, then at 3.5 and so on.
                consider(k * period + e.time, e, hits);
                // The way back of a ping-pong; its turning points are met once.
                if (mode == WrapMode::PingPong && e.time < len && e.time > 0)
                    consider(k * period + 2 * len - e.time, e, hits);
            }
    }
    // The order is that of the meeting times, not of the events in the clip: across a loop's end,
    // an event near the end comes before one near the start. Playing backwards reverses it.
    if (from < to)
        std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    else
        std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& h : hits) out.push_back(h.second);
}

// ---- files -------------------------------------------------------------------------------------------

namespace {

// A static inside a function is built on first use, so it is ready even if other static
// initialisers ask for the directory before main.
std::mutex& DirMutex() {
    static std::mutex m;
    return m;
}
// Callers must hold DirMutex. An empty path means not yet decided.
std::filesystem::path& ConfiguredDir() {
    static std::filesystem::path dir;
    return dir;
}

// Tries the environment variable, then the folders above the executable, then "assets" relative to
// the working directory. Where /proc/self/exe can't be read, the search goes straight to that last
// choice.
std::filesystem::path FindAssets() {
    if (const char* env = std::getenv("NOCHE_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        // Looks for a known file rather than just a folder called "assets", so an unrelated folder
        // of that name is passed over. The error code version doesn't throw on a folder that can't
        // be read; it counts as no match.
        if (std::filesystem::is_regular_file(dir / "assets" / "project" / "scenes.json", ec))
            return dir / "assets";
        // The root is its own parent, so without this the loop would never end.
        if (dir == dir.parent_path()) break;
    }
    return "assets";
}

// Asset names come from files: keep them to plain names inside their folder.
bool PlainName(const std::string& name) {
    // Slashes inside a name are allowed: "puerta/abrir" reads a file in a subfolder of clips.
    return !name.empty() && name.find("..") == std::string::npos && name.find('\\') == std::string::npos &&
           name.front() != '/';
}

// The constant exists for its initialiser, which registers the loader while statics are set up;
// the comma makes the whole expression true. The loader itself runs later, when a clip is asked
// for by name.
[[maybe_unused]] const bool kClipKind =
    (Assets::RegisterKind("AnimationClip",
                          [](const std::string& name) -> std::unique_ptr<Object> {
                              if (!PlainName(name)) return nullptr;
                              const auto path =
                                  AnimationAssets::Directory() / "animation" / "clips" / (name + ".json");
                              std::string why;
                              auto bytes = ReadWholeFile(path, 16u << 20, &why);
                              if (!bytes) {
                                  Log::Error("animation/clips/" + name + ".json: " + why);
                                  return nullptr;
                              }
                              const char* text = reinterpret_cast<const char*>(bytes->data());
                              // The last argument turns exceptions off, so bad text gives a
                              // discarded value, which is tested below.
                              auto doc = Json::parse(text, text + bytes->size(), nullptr, false);
                              std::unique_ptr<AnimationClip> clip;
                              if (doc.is_discarded())
                                  why = "not valid JSON";
                              else
                                  clip = AnimationClip::FromJson(doc, &why);
                              if (!clip) {
                                  Log::Error("animation/clips/" + name + ".json: " + why);
                                  return nullptr;
                              }
                              // Animation finds its clips by this name, so it has to be set before
                              // the clip is handed over.
                              clip->name = name;
                              return clip;
                          }),
     true);

}  // namespace

// Replaces a folder found earlier, but only for later calls to Directory; clips already loaded
// stay as they are. An empty path makes the next call search again.
void AnimationAssets::Configure(const std::filesystem::path& assetsDir) {
    std::lock_guard lock(DirMutex());
    ConfiguredDir() = assetsDir;
}

// The search runs under the lock and its result is kept, so later changes to the environment
// variable have no effect. The path is returned by value, so callers hold nothing that Configure
// could change under them.
std::filesystem::path AnimationAssets::Directory() {
    std::lock_guard lock(DirMutex());
    if (ConfiguredDir().empty()) ConfiguredDir() = FindAssets();
    return ConfiguredDir();
}

}  // namespace engine
