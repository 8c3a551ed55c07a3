#pragma once
// A clip: curves that move a hierarchy, and events that call operations by name at given times. Clips
// are files `assets/animation/clips/<name>.json` (asset kind "AnimationClip"), or written inline in a
// controller:
//
//   {"length": 1.5, "wrap": "loop",
//    "curves": [
//      {"path": "Camara", "property": "localPosition", "interpolation": "linear",
//       "keys": [{"time": 0, "value": [0, 1.6, 0]}, {"time": 1.5, "value": [0.4, 0.3, 0]}]},
//      {"path": "Luz", "property": "active", "keys": [{"time": 0, "value": true}]},
//      {"path": "Cuerpo", "property": "material.color", "keys": [{"time": 0, "value": [1, 0, 0, 1]}]},
//      {"path": "", "property": "Light.intensity", "keys": [{"time": 0, "value": 2}]}],
//    "events": [{"time": 0.5, "function": "reproducir_audio", "int": 0}]}
//
// "path" names a child from the animated object ("" is the object itself, "Cabeza/Ojo" a grandchild).
// Properties: localPosition, localRotation (Euler degrees, interpolated per angle), localScale, active,
// "material.color" or "material.<property>" (a colour of four numbers or a single float) on the child's
// MeshRenderer, and "<Component>.<field>" for a float field a component registers. Interpolation is
// "linear" (default), "constant" or "cubic" (smooth through the keys). "length" defaults to the last
// key or event; "wrap" is "clamp" (hold the last pose; the default), "loop" or "pingpong"; "loop": true
// is short for "wrap": "loop".

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/ClassInfo.h"
#include "engine/core/Object.h"
#include "engine/io/Assets.h"

namespace engine {

enum class WrapMode { Clamp, Loop, PingPong };
enum class Interpolation { Constant, Linear, Cubic };
enum class CurveProperty {
    LocalPosition,
    LocalRotation,
    LocalScale,
    Active,
    MaterialColor,
    MaterialFloat,
    ComponentFloat
};

struct Keyframe {
    float time = 0.0f;
    glm::vec4 value{0.0f};
};

struct AnimationCurve {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    // Material property ("_Color") or component type and field ("Light", "intensity").
    std::string target;
    std::string field;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // sorted by time, never empty

    glm::vec4 Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    EventArg arg;
};

class AnimationClip final : public Object {
public:
    std::string name;
    float length = 0.0f;
    WrapMode wrap = WrapMode::Clamp;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Reads a clip description (see above); on a mistake, null with where and what.
    static std::unique_ptr<AnimationClip> FromJson(const nlohmann::json& description,
                                                   std::string* error = nullptr);

    // The point in the clip that `time` seconds of playing reach under `mode`.
    float LocalTime(double time, WrapMode mode) const;
    // Events passed while playing from `from` to `to` seconds (either direction), in the order they are
    // passed: those in (from, to], plus one exactly at `from` when `includeStart` (a state just entered).
    void EventsBetween(double from, double to, bool includeStart, WrapMode mode,
                       std::vector<const AnimationEvent*>& out) const;
};

// Where clip and controller files are read from. Set once at start-up; until then the folder comes from
// NOCHE_ASSETS_DIR or the nearest `assets` folder above the executable.
class AnimationAssets {
public:
    static void Configure(const std::filesystem::path& assetsDir);
    static std::filesystem::path Directory();
};

}  // namespace engine

NOCHE_ASSET_FIELD(engine::AnimationClip, "AnimationClip")
