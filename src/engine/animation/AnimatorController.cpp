/*
 * Turns a JSON description of an animator controller into an AnimatorController and registers the
 * loader that fetches one by asset name. Parameters are read first, then each layer's states, then
 * its default state and transitions, because later parts look up earlier ones by name. State names
 * become indexes into the layer's state list, and parameter names are checked against their types.
 * The readers return an empty text on success or the reason for failure, and each caller puts its
 * own place in front. The lookups at the end serve the reading itself, while BlendAt picks the
 * motions to mix for a parameter value.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The type test has to come first, since get<double>() throws on a value that is not a number.
// Whole numbers pass too, so a float field may be written as 1 or 1.0.
bool Finite(const Json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

// Fills `p` from one entry of the parameter list. A missing or non-text type ends up as an empty
// text and falls through to the type error. Without a "default" key the field keeps the value
// AnimatorParameter starts with; a key that holds null still counts as a default and is refused.
std::string ReadParameter(const Json& j, AnimatorParameter& p) {
    if (!j.is_object()) return "expected an object";
    auto n = j.find("name");
    if (n == j.end() || !n->is_string() || n->get_ref<const std::string&>().empty())
        return "name: expected a text";
    p.name = n->get<std::string>();
    auto t = j.find("type");
    const std::string type = t != j.end() && t->is_string() ? t->get<std::string>() : std::string();
    auto d = j.find("default");
    const bool hasDefault = d != j.end();
    if (type == "int") {
        p.type = ParameterType::Int;
        // Stricter than the float case: 3 is accepted, but 3.0 is refused because the JSON library
        // stores it as a floating-point number.
        if (hasDefault && !d->is_number_integer()) return "default: expected a whole number";
        if (hasDefault) p.defaultInt = d->get<int>();
    } else if (type == "float") {
        p.type = ParameterType::Float;
        if (hasDefault && !Finite(*d)) return "default: expected a number";
        if (hasDefault) p.defaultFloat = d->get<float>();
    } else if (type == "bool") {
        p.type = ParameterType::Bool;
        if (hasDefault && !d->is_boolean()) return "default: expected true or false";
        if (hasDefault) p.defaultBool = d->get<bool>();
    } else if (type == "trigger") {
        p.type = ParameterType::Trigger;
        if (hasDefault) return "default: a trigger has none";
    } else {
        return "type: expected \"int\", \"float\", \"bool\" or \"trigger\"";
    }
    return {};
}

// Needs the controller's whole parameter list, as the condition copies the parameter's type and
// its allowed modes depend on it.
std::string ReadCondition(const Json& j, const AnimatorController& c, AnimatorCondition& out) {
    if (!j.is_object()) return "expected an object";
    auto n = j.find("parameter");
    if (n == j.end() || !n->is_string()) return "parameter: expected a parameter's name";
    const AnimatorParameter* p = c.FindParameter(n->get<std::string>());
    if (!p) return "parameter: no parameter \"" + n->get<std::string>() + "\"";
    out.parameter = p->name;
    out.type = p->type;
    auto m = j.find("mode");
    // A mode that is absent or not a text counts as If. That suits bools and triggers, while a
    // float or int parameter without a mode is then refused by the type check below.
    const std::string mode = m != j.end() && m->is_string() ? m->get<std::string>() : std::string("If");
    if (mode == "If" || mode == "true") {
        out.mode = ConditionMode::If;
    } else if (mode == "IfNot" || mode == "false") {
        out.mode = ConditionMode::IfNot;
    } else if (mode == "Greater") {
        out.mode = ConditionMode::Greater;
    } else if (mode == "Less") {
        out.mode = ConditionMode::Less;
    } else if (mode == "Equals") {
        out.mode = ConditionMode::Equals;
    } else if (mode == "NotEquals") {
        out.mode = ConditionMode::NotEquals;
    } else {
        return "mode: expected If, IfNot, Greater, Less, Equals or NotEquals";
    }
    const bool onOff = out.mode == ConditionMode::If || out.mode == ConditionMode::IfNot;
    // Ties modes to types: a bool takes If or IfNot, a trigger only If, a float Greater or Less,
    // and an int the four comparisons. Exact equality is thus not offered for floats.
    switch (p->type) {
        case ParameterType::Bool:
            if (!onOff) return "mode: \"" + p->name + "\" is a bool: If or IfNot";
            break;
        case ParameterType::Trigger:
            if (out.mode != ConditionMode::If) return "mode: \"" + p->name + "\" is a trigger: If";
            break;
        case ParameterType::Float:
            if (out.mode != ConditionMode::Greater && out.mode != ConditionMode::Less)
                return "mode: \"" + p->name + "\" is a float: Greater or Less";
            break;
        case ParameterType::Int:
            if (onOff) return "mode: \"" + p->name + "\" is an int: Equals, NotEquals, Greater or Less";
            break;
    }
    // Only comparisons read a threshold; one written beside If or IfNot is ignored. It is kept as
    // a float even when the parameter is an int.
    if (!onOff) {
        auto t = j.find("threshold");
        if (t == j.end() || !Finite(*t)) return "threshold: expected a number";
        out.threshold = t->get<float>();
    }
    return {};
}

// Reads a state's blend: a float parameter and at least two motions in rising threshold order. The
// state's name must already be set, because clips written inline take their names from it. Those
// clips go into `own`, whereas a clip found by name stays with the asset registry and is only
// pointed at.
std::string ReadBlend(const Json& j, const AnimatorController& c, AnimatorState& s,
                      std::vector<std::unique_ptr<AnimationClip>>& own) {
    if (!j.is_object()) return "expected an object";
    auto p = j.find("parameter");
    if (p == j.end() || !p->is_string()) return "parameter: expected a parameter's name";
    const AnimatorParameter* param = c.FindParameter(p->get<std::string>());
    if (!param) return "parameter: no parameter \"" + p->get<std::string>() + "\"";
    if (param->type != ParameterType::Float) return "parameter: \"" + param->name + "\" is not a float";
    s.blendParameter = param->name;
    auto ms = j.find("motions");
    if (ms == j.end() || !ms->is_array() || ms->size() < 2) return "motions: expected a list of two or more";
    for (std::size_t i = 0; i < ms->size(); ++i) {
        const Json& m = (*ms)[i];
        const std::string where = "motions[" + std::to_string(i) + "]: ";
        if (!m.is_object()) return where + "expected an object";
        auto clip = m.find("clip");
        if (clip == m.end() || !(clip->is_string() || clip->is_object()))
            return where + "clip: expected a clip's name or a clip";
        std::string why;
        BlendMotion motion;
        if (clip->is_string()) {
            motion.clip = dynamic_cast<AnimationClip*>(Assets::Get("AnimationClip", clip->get<std::string>(), &why));
        } else if (auto inline_clip = AnimationClip::FromJson(*clip, &why)) {
            // In a state called "Run", the inline clip of the second motion is named "Run 1".
            inline_clip->name = s.name + " " + std::to_string(i);
            // The raw pointer is taken before the move and stays good after it: moving the
            // unique_ptr hands over ownership without moving the clip, even when `own` grows.
            motion.clip = inline_clip.get();
            own.push_back(std::move(inline_clip));
        }
        if (!motion.clip) return where + "clip: " + why;
        auto t = m.find("threshold");
        if (t == m.end() || !Finite(*t)) return where + "threshold: expected a number";
        motion.threshold = t->get<float>();
        // Equal thresholds are refused as well as falling ones. BlendAt depends on this: it scans
        // upward and divides by the gap between neighbours, which must not be zero. The stored
        // floats are compared, so two numbers that round to the same float are also refused.
        if (!s.motions.empty() && !(motion.threshold > s.motions.back().threshold))
            return where + "threshold: expected more than the motion before";
        s.motions.push_back(motion);
    }
    // The first motion's clip stands in as the state's clip, so ReadState takes the wrap mode of a
    // blend from it.
    s.clip = s.motions.front().clip;
    return {};
}

// A state may have a clip, a blend or neither. A clip is either an asset's name or a whole clip
// written in place, which takes the state's name and is handed to `own`.
std::string ReadState(const Json& j, const AnimatorController& controller, AnimatorState& s,
                      std::vector<std::unique_ptr<AnimationClip>>& own) {
    if (!j.is_object()) return "expected an object";
    auto n = j.find("name");
    if (n == j.end() || !n->is_string() || n->get_ref<const std::string&>().empty())
        return "name: expected a text";
    s.name = n->get<std::string>();
    if (auto c = j.find("clip"); c != j.end() && !c->is_null()) {
        if (c->is_string()) {
            std::string why;
            s.clip = dynamic_cast<AnimationClip*>(Assets::Get("AnimationClip", c->get<std::string>(), &why));
            if (!s.clip) return "clip: " + why;
        } else {
            std::string why;
            auto clip = AnimationClip::FromJson(*c, &why);
            if (!clip) return "clip: " + why;
            clip->name = s.name;
            s.clip = clip.get();
            own.push_back(std::move(clip));
        }
    }
    if (auto b = j.find("blend"); b != j.end()) {
        // At this point s.clip can only come from the "clip" key, since ReadBlend has not run yet.
        // A null "clip" beside a blend is therefore allowed.
        if (s.clip) return "blend: a state plays a clip or a blend, not both";
        if (auto err = ReadBlend(*b, controller, s, own); !err.empty()) return "blend: " + err;
    }
    // Has to follow the blend, which also sets s.clip, and precede "loop", which overrides it. A
    // looping clip with "loop": false in its state ends up clamped; without the key it keeps
    // looping.
    if (s.clip) s.wrap = s.clip->wrap;
    if (auto l = j.find("loop"); l != j.end()) {
        if (!l->is_boolean()) return "loop: expected true or false";
        s.wrap = l->get<bool>() ? WrapMode::Loop : WrapMode::Clamp;
    }
    if (auto sp = j.find("speed"); sp != j.end()) {
        if (!Finite(*sp)) return "speed: expected a number";
        s.speed = sp->get<float>();
    }
    if (auto w = j.find("writeDefaults"); w != j.end()) {
        if (!w->is_boolean()) return "writeDefaults: expected true or false";
        s.writeDefaults = w->get<bool>();
    }
    return {};
}

// Resolves both ends to state indexes, so the layer's states must all be read before this and keep
// their order afterwards.
std::string ReadTransition(const Json& j, const AnimatorController& c, const AnimatorLayer& layer,
                           AnimatorTransition& t) {
    if (!j.is_object()) return "expected an object";
    auto f = j.find("from");
    if (f == j.end() || !f->is_string()) return "from: expected a state's name or \"any\"";
    if (f->get<std::string>() == "any") {
        // An unknown name returns an error below, so a stored -1 can only mean any state. The word
        // is tested before the lookup, so a state that is itself named "any" cannot be given as a
        // source.
        t.from = -1;
    } else {
        t.from = layer.FindState(f->get<std::string>());
        if (t.from < 0) return "from: no state \"" + f->get<std::string>() + "\"";
    }
    auto to = j.find("to");
    if (to == j.end() || !to->is_string()) return "to: expected a state's name";
    t.to = layer.FindState(to->get<std::string>());
    if (t.to < 0) return "to: no state \"" + to->get<std::string>() + "\"";
    if (auto conds = j.find("conditions"); conds != j.end()) {
        if (!conds->is_array()) return "conditions: expected a list";
        for (std::size_t i = 0; i < conds->size(); ++i) {
            AnimatorCondition cond;
            if (auto err = ReadCondition((*conds)[i], c, cond); !err.empty())
                return "conditions[" + std::to_string(i) + "]: " + err;
            t.conditions.push_back(std::move(cond));
        }
    }
    if (auto e = j.find("exitTime"); e != j.end() && !e->is_null()) {
        // Finite goes first so that get<float>() is never asked of a text or a list, which would
        // throw.
        if (!Finite(*e) || e->get<float>() < 0.0f)
            return "exitTime: expected a number of state lengths, 0 or more";
        t.exitTime = e->get<float>();
    }
    // Can only be decided once both conditions and exit time are read. A transition with neither
    // would have nothing to say when it should happen.
    if (t.conditions.empty() && !t.exitTime) return "a transition needs a condition or an exit time";
    if (auto d = j.find("duration"); d != j.end()) {
        if (!Finite(*d) || d->get<float>() < 0.0f) return "duration: expected a number of seconds, 0 or more";
        t.duration = d->get<float>();
    }
    if (auto o = j.find("offset"); o != j.end()) {
        if (!Finite(*o)) return "offset: expected a number";
        t.offset = o->get<float>();
    }
    if (auto s = j.find("canTransitionToSelf"); s != j.end()) {
        if (!s->is_boolean()) return "canTransitionToSelf: expected true or false";
        t.canTransitionToSelf = s->get<bool>();
    }
    return {};
}

// Fills `layer` from `j`, which is either an entry of "layers" or the whole document. Apart from
// the states, everything is optional and keeps the layer's initial value when absent.
std::string ReadLayer(const Json& j, const AnimatorController& c, AnimatorLayer& layer,
                      std::vector<std::unique_ptr<AnimationClip>>& own) {
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string()) return "name: expected a text";
        layer.name = n->get<std::string>();
    }
    if (auto w = j.find("weight"); w != j.end()) {
        if (!Finite(*w)) return "weight: expected a number";
        // Out-of-range weights are pulled in, not refused: 1.5 becomes 1 and -0.2 becomes 0.
        layer.weight = std::clamp(w->get<float>(), 0.0f, 1.0f);
    }
    auto states = j.find("states");
    if (states == j.end() || !states->is_array() || states->empty())
        return "states: expected a list of states";
    for (std::size_t i = 0; i < states->size(); ++i) {
        AnimatorState s;
        if (auto err = ReadState((*states)[i], c, s, own); !err.empty())
            return "states[" + std::to_string(i) + "]: " + err;
        // Checked before the state is added, so it cannot match itself. Unique names let a name
        // stand for exactly one index in the default state and the transitions.
        if (layer.FindState(s.name) >= 0)
            return "states[" + std::to_string(i) + "]: \"" + s.name + "\" twice";
        layer.states.push_back(std::move(s));
    }
    if (auto d = j.find("defaultState"); d != j.end()) {
        if (!d->is_string()) return "defaultState: expected a state's name";
        layer.defaultState = layer.FindState(d->get<std::string>());
        if (layer.defaultState < 0) return "defaultState: no state \"" + d->get<std::string>() + "\"";
    }
    if (auto ts = j.find("transitions"); ts != j.end()) {
        if (!ts->is_array()) return "transitions: expected a list";
        for (std::size_t i = 0; i < ts->size(); ++i) {
            AnimatorTransition t;
            if (auto err = ReadTransition((*ts)[i], c, layer, t); !err.empty())
                return "transitions[" + std::to_string(i) + "]: " + err;
            layer.transitions.push_back(std::move(t));
        }
        // Any-state transitions are tried first; file order otherwise.
        std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                              [](const AnimatorTransition& t) { return t.from < 0; });
    }
    return {};
}

// Slashes inside a name are allowed, so "enemies/guard" reaches a file in a subfolder. A leading
// one is refused because joining such a path drops the folders before it. The empty test must stay
// first, as front() on an empty text is undefined.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.find('\\') == std::string::npos &&
           name.front() != '/';
}

// The bool exists only for its initialiser: the comma expression registers the loader during the
// setup of globals, then yields true. The loader returns null on failure; a name PlainName refuses
// gives no log line here, while read, parse and content errors are logged with the file's path.
[[maybe_unused]] const bool kControllerKind =
    (Assets::RegisterKind("AnimatorController",
                          [](const std::string& name) -> std::unique_ptr<Object> {
                              if (!PlainName(name)) return nullptr;
                              const std::string shown = "animation/controllers/" + name + ".json";
                              std::string why;
                              auto bytes = ReadWholeFile(AnimationAssets::Directory() / "animation" /
                                                             "controllers" / (name + ".json"),
                                                         16u << 20, &why);
                              if (!bytes) {
                                  Log::Error(shown + ": " + why);
                                  return nullptr;
                              }
                              const char* text = reinterpret_cast<const char*>(bytes->data());
                              // The last argument turns exceptions off, so malformed text comes
                              // back as a discarded value, which is tested next.
                              auto doc = Json::parse(text, text + bytes->size(), nullptr, false);
                              std::unique_ptr<AnimatorController> c;
                              if (doc.is_discarded())
                                  why = "not valid JSON";
                              else
                                  c = AnimatorController::FromJson(doc, &why);
                              if (!c) {
                                  Log::Error(shown + ": " + why);
                                  return nullptr;
                              }
                              c->name = name;
                              return c;
                          }),
     true);

}  // namespace

// Finds the two neighbouring motions around `value` and how far it lies between them. At or below
// the first threshold the untouched BlendPoint is returned, and at or above the last both ends
// name the last motion. The negated comparison also sends NaN to the first case.
AnimatorState::BlendPoint AnimatorState::BlendAt(float value) const {
    BlendPoint p;
    if (motions.empty() || !(value > motions.front().threshold)) return p;
    const std::size_t last = motions.size() - 1;
    if (value >= motions[last].threshold) {
        p.a = p.b = last;
        return p;
    }
    while (p.b < last && motions[p.b].threshold < value) ++p.b;
    // The scan stopped at the first threshold not below `value`, and the early returns ensure
    // there is a motion on either side. With thresholds 0, 2 and 6 and a value of 3, b is 2, a is
    // 1 and the weight is (3 - 2) / (6 - 2) = 0.25.
    p.a = p.b - 1;
    p.weight = (value - motions[p.a].threshold) / (motions[p.b].threshold - motions[p.a].threshold);
    return p;
}

// Compares names exactly, including case, and returns -1 when none matches.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The result points into `parameters`, so adding a parameter may leave it dangling. The readers
// that use its contents run after the list is complete.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

// Returns null on failure and, if `error` is given, stores the reason there with its full place,
// such as "layers[0]: states[2]: blend: motions[1]: threshold: expected a number". A half-built
// controller is destroyed on the way out, along with the inline clips it already owns.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AnimatorController> {
        if (error) *error = why;
        return nullptr;
    };
    if (!j.is_object()) return fail("expected an object");
    auto c = std::make_unique<AnimatorController>();
    // Must come before the layers: conditions and blends look their parameters up in `c` while it
    // is still being built.
    if (auto ps = j.find("parameters"); ps != j.end()) {
        if (!ps->is_array()) return fail("parameters: expected a list");
        for (std::size_t i = 0; i < ps->size(); ++i) {
            AnimatorParameter p;
            if (auto err = ReadParameter((*ps)[i], p); !err.empty())
                return fail("parameters[" + std::to_string(i) + "]: " + err);
            if (c->FindParameter(p.name))
                return fail("parameters[" + std::to_string(i) + "]: \"" + p.name + "\" twice");
            c->parameters.push_back(std::move(p));
        }
    }
    if (auto b = j.find("lookAtBone"); b != j.end()) {
        if (!b->is_string()) return fail("lookAtBone: expected a child's path");
        c->lookAtBone = b->get<std::string>();
    }
    if (auto ls = j.find("layers"); ls != j.end()) {
        if (!ls->is_array() || ls->empty()) return fail("layers: expected a list of layers");
        for (std::size_t i = 0; i < ls->size(); ++i) {
            // Without this test a non-object would reach ReadLayer, where its lookups find nothing
            // and the message would wrongly blame the states.
            if (!(*ls)[i].is_object()) return fail("layers[" + std::to_string(i) + "]: expected an object");
            AnimatorLayer layer;
            if (auto err = ReadLayer((*ls)[i], *c, layer, c->ownClips_); !err.empty())
                return fail("layers[" + std::to_string(i) + "]: " + err);
            c->layers.push_back(std::move(layer));
        }
    } else {
        // Short form: without "layers", the document itself is read as the only layer, with its
        // states and transitions at the top level. The name is set beforehand so that a "name" key
        // can replace "Base".
        AnimatorLayer layer;
        layer.name = "Base";
        if (auto err = ReadLayer(j, *c, layer, c->ownClips_); !err.empty()) return fail(err);
        c->layers.push_back(std::move(layer));
    }
    return c;
}

}  // namespace engine
