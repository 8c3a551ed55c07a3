#pragma once
// What a player of clips (the Animator, the legacy Animation) drives: one slot per animated property of
// its hierarchy, found once by path so a frame only samples curves and writes values.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/AnimationClip.h"

namespace engine {

class Component;
class GameObject;
class Material;
class Transform;
struct FieldInfo;

struct PoseSlot {
    CurveProperty property = CurveProperty::LocalPosition;
    Transform* transform = nullptr;
    Material* material = nullptr;  // the renderer's own copy
    std::string name;              // material property
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    // The value found when bound: what Rebind puts back and states without a curve for it write.
    // Rotations are kept as quaternions (x, y, z, w).
    glm::vec4 initial{0.0f};
    bool hasInitial = true;  // component fields cannot be read back
};

// A pose: one value per slot, and whether anything set it.
struct Pose {
    std::vector<glm::vec4> values;
    std::vector<std::uint8_t> set;
    void Reset(std::size_t n) {
        values.assign(n, glm::vec4(0.0f));
        set.assign(n, 0);
    }
};

// A clip's curves with the slot each one drives (-1 where the path led nowhere).
struct BoundClip {
    const AnimationClip* clip = nullptr;
    std::vector<int> slots;
};

class PoseBinding {
public:
    void Clear() { slots_.clear(); }
    // `owner` names the component in console lines about paths that lead nowhere.
    BoundClip Bind(Transform& root, const AnimationClip& clip, const std::string& owner);
    std::size_t size() const { return slots_.size(); }
    const std::vector<PoseSlot>& slots() const { return slots_; }

    // Adds `clip` at `localTime` to the pose (overwriting what earlier clips set).
    void Sample(const BoundClip& clip, float localTime, Pose& pose) const;
    // Slots the pose leaves unset take their initial value.
    void FillInitial(Pose& pose) const;
    // pose ← pose blended toward `to` by `weight`, slot by slot, where `to` sets a value.
    void Blend(Pose& pose, const Pose& to, float weight) const;
    // Writes the set slots onto the objects.
    void Apply(const Pose& pose) const;
    // Slots bound again keep the initial values they had in `old` (a binding made again).
    void KeepInitial(const std::vector<PoseSlot>& old);
    // Puts every bound object back as it was found.
    void RestoreInitial() const;
    // Whether any slot drives this transform's rotation.
    bool DrivesRotation(const Transform& t) const;

private:
    int SlotFor(Transform& root, const AnimationCurve& curve, const std::string& owner);
    glm::vec4 Read(const PoseSlot& s) const;
    void Write(const PoseSlot& s, const glm::vec4& v) const;
    std::vector<PoseSlot> slots_;
};

}  // namespace engine
