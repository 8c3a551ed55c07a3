#pragma once
// An animation controller as data: parameters, layers of states and the transitions between them.
// Files `assets/animation/controllers/<name>.json` (asset kind "AnimatorController"):
//
//   {"parameters": [{"name": "Estado", "type": "int", "default": 0}, {"name": "Fall", "type": "trigger"}],
//    "lookAtBone": "Cuerpo/Cabeza",
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Caminar",
//      "states": [{"name": "Caminar", "clip": "psicopata_caminar", "speed": 1, "loop": true},
//                 {"name": "Parado", "clip": {"length": 1, "curves": [...]}},
//                 {"name": "Moverse", "blend": {"parameter": "Velocidad", "motions": [
//                     {"clip": "psicopata_caminar", "threshold": 1.8}, {"clip": "psicopata_correr", "threshold": 3.4}]}}],
//      "transitions": [{"from": "Caminar", "to": "Parado", "duration": 0.2,
//                       "conditions": [{"parameter": "Estado", "mode": "Equals", "threshold": 1}]},
//                      {"from": "any", "to": "Atacar", "conditions": [{"parameter": "Golpe", "mode": "If"}]},
//                      {"from": "Atacar", "to": "Caminar", "exitTime": 1}]}]}
//
// A single layer may be written without "layers" ("states", "transitions", "defaultState" at the top).
// Parameter types: "int", "float", "bool", "trigger". A state's "clip" is a clip's name or a clip written
// in place; no clip holds the initial pose for one second. "loop" overrides the clip's own wrap.
// A state may "blend" clips (names or clips in place) by a float parameter instead (a 1D blend): the two motions whose thresholds
// (rising) hold the parameter's value mix by where it lies between them, and hold the end ones beyond.
// The motions play in step, each through the same share of its length, so a walk and a run keep their
// feet together; the state lasts as long as the mixed lengths and fires the first motion's events.
// Condition modes: "If" / "IfNot" (bool; "If" for triggers, which a transition taken consumes),
// "Equals", "NotEquals" (int), "Greater", "Less" (int, float). "exitTime" is in state lengths: the
// transition waits until the state has played that far. "duration" is the cross-fade in seconds,
// "offset" where the next state starts (in its lengths). Transitions are tried in file order, those from
// "any" state first. "writeDefaults" (true unless false) makes a state put every property the controller
// animates and its clip does not back to its initial value.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/io/Assets.h"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    std::string parameter;
    ParameterType type = ParameterType::Bool;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = false;
};

struct BlendMotion {
    const AnimationClip* clip = nullptr;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;  // a blend's first motion
    std::string blendParameter;           // a float; empty: no blend
    std::vector<BlendMotion> motions;     // thresholds rising
    float speed = 1.0f;
    WrapMode wrap = WrapMode::Clamp;
    bool writeDefaults = true;
    // Seconds per state length: the clip's (a blend's first motion's), or one for a state without curves.
    float Length() const { return clip && clip->length > 0.0f ? clip->length : 1.0f; }
    // Where `value` puts a blend: motions `a` and `b` (the same at the ends) and the weight of `b`.
    struct BlendPoint {
        std::size_t a = 0, b = 0;
        float weight = 0.0f;
    };
    BlendPoint BlendAt(float value) const;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view stateName) const;
};

class AnimatorController final : public Object {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;  // never empty
    std::string lookAtBone;

    // Reads a controller description (see above). Named clips come from the "AnimationClip" assets.
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& description,
                                                        std::string* error = nullptr);
    const AnimatorParameter* FindParameter(std::string_view parameterName) const;

private:
    std::vector<std::unique_ptr<AnimationClip>> ownClips_;  // clips written in place
};

}  // namespace engine

NOCHE_ASSET_FIELD(engine::AnimatorController, "AnimatorController")
