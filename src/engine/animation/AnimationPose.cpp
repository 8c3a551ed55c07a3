/*
 * Turns the curves of animation clips into values on scene objects. Binding resolves each curve
 * once to a slot index, and curves that drive the same property of the same transform share a
 * slot, so poses made from different clips line up index by index. A pose is reset to the slot
 * count, sampled into, filled and blended without touching the objects; Apply then writes it out.
 * Slots hold raw pointers to transforms, materials and components, so a binding has to be made
 * again when one of those goes away.
 */
#include "engine/animation/AnimationPose.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Poses keep every value as a vec4, with a rotation as x, y, z, w. The glm::quat constructor takes
// w first, so this pair of helpers keeps the reordering in one place.
glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// Field values written by curves are plain numbers: nothing to look up.
class NoRefs final : public RefResolver {
public:
    Object* ResolveObject(std::int64_t) const override { return nullptr; }
    Object* ResolveComponent(std::int64_t) const override { return nullptr; }
    Object* ResolveAsset(const std::string&, const std::string&) const override { return nullptr; }
};

}  // namespace

int PoseBinding::SlotFor(Transform& root, const AnimationCurve& curve, const std::string& owner) {
    // An empty path means the root itself.
    Transform* t = curve.path.empty() ? &root : root.Find(curve.path);
    if (!t) {
        Log::Warning(owner + ": no child \"" + curve.path + "\" to animate");
        // The -1 still takes a place in BoundClip::slots, which keeps that list parallel to the
        // clip's curves; Sample skips it.
        return -1;
    }
    PoseSlot slot;
    slot.property = curve.property;
    slot.transform = t;
    switch (curve.property) {
        case CurveProperty::MaterialColor:
        case CurveProperty::MaterialFloat: {
            auto* renderer = t->gameObject().GetComponent<MeshRenderer>();
            slot.material = renderer ? renderer->material() : nullptr;
            if (!slot.material) {
                Log::Warning(owner + ": \"" + curve.path + "\" has no material to animate");
                return -1;
            }
            slot.name = curve.target;
            break;
        }
        case CurveProperty::ComponentFloat: {
            for (auto& c : t->gameObject().components()) {
                const ClassInfo* info = c->classInfo();
                // Components already destroyed can still be in the list. The first live one of the
                // named class is taken, even when the object has several.
                if (c->IsDestroyed() || !info || info->name != curve.target) continue;
                slot.component = c.get();
                slot.field = info->FindField(curve.field);
                break;
            }
            if (!slot.field) {
                Log::Warning(owner + ": \"" + curve.path + "\" has no " + curve.target + "." + curve.field +
                             " to animate");
                return -1;
            }
            // The joined name tells two fields on one transform apart: target "Lamp" with field
            // "range" gives "Lamp.range".
            slot.name = curve.target + "." + curve.field;
            // Without an initial value FillInitial and RestoreInitial pass this slot by, so the
            // field stays at whatever a curve last wrote.
            slot.hasInitial = false;
            break;
        }
        default:
            break;
    }
    // Two clips that both move the same child must get the same index, or Blend could not mix
    // them. Inside one clip a later curve on a shared slot overwrites the earlier one.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const PoseSlot& s = slots_[i];
        if (s.transform == slot.transform && s.property == slot.property && s.name == slot.name)
            return static_cast<int>(i);
    }
    if (slot.hasInitial) slot.initial = Read(slot);
    slots_.push_back(std::move(slot));
    return static_cast<int>(slots_.size() - 1);
}

BoundClip PoseBinding::Bind(Transform& root, const AnimationClip& clip, const std::string& owner) {
    BoundClip b;
    b.clip = &clip;
    b.slots.reserve(clip.curves.size());
    // One entry per curve, failures included, because Sample uses one index for both lists.
    for (const AnimationCurve& c : clip.curves) b.slots.push_back(SlotFor(root, c, owner));
    return b;
}

glm::vec4 PoseBinding::Read(const PoseSlot& s) const {
    switch (s.property) {
        case CurveProperty::LocalPosition:
            return glm::vec4(s.transform->localPosition(), 0.0f);
        case CurveProperty::LocalRotation:
            return FromQuat(s.transform->localRotation());
        case CurveProperty::LocalScale:
            return glm::vec4(s.transform->localScale(), 0.0f);
        case CurveProperty::Active:
            // On and off become 1 and 0; Write turns them back with a threshold of 0.5.
            return glm::vec4(s.transform->gameObject().activeSelf() ? 1.0f : 0.0f);
        case CurveProperty::MaterialColor:
            return s.material->GetColor(s.name);
        case CurveProperty::MaterialFloat:
            return glm::vec4(s.material->GetFloat(s.name));
        case CurveProperty::ComponentFloat:
        // A placeholder only: SlotFor and Blend check hasInitial before they read a slot.
        default:
            return glm::vec4(0.0f);
    }
}

void PoseBinding::Write(const PoseSlot& s, const glm::vec4& v) const {
    Transform& t = *s.transform;
    switch (s.property) {
        case CurveProperty::LocalPosition:
            // Here and in the cases below up to the material ones, the setter runs only when the
            // value differs, so a pose that holds still costs comparisons alone.
            if (glm::vec3(v) != t.localPosition()) t.setLocalPosition(glm::vec3(v));
            break;
        case CurveProperty::LocalRotation:
            if (ToQuat(v) != t.localRotation()) t.setLocalRotation(ToQuat(v));
            break;
        case CurveProperty::LocalScale:
            if (glm::vec3(v) != t.localScale()) t.setLocalScale(glm::vec3(v));
            break;
        case CurveProperty::Active:
            if ((v.x > 0.5f) != t.gameObject().activeSelf()) t.gameObject().SetActive(v.x > 0.5f);
            break;
        case CurveProperty::MaterialColor:
            if (s.material->GetColor(s.name) != v) s.material->SetColor(s.name, v);
            break;
        case CurveProperty::MaterialFloat:
            if (s.material->GetFloat(s.name) != v.x) s.material->SetFloat(s.name, v.x);
            break;
        case CurveProperty::ComponentFloat: {
            static const NoRefs kNoRefs;
            // There is no current value to compare with, so the field is applied on each write.
            s.field->apply(*s.component, nlohmann::json(v.x), kNoRefs);
            break;
        }
    }
}

void PoseBinding::Sample(const BoundClip& clip, float localTime, Pose& pose) const {
    for (std::size_t i = 0; i < clip.slots.size(); ++i) {
        const int slot = clip.slots[i];
        if (slot < 0) continue;
        const AnimationCurve& c = clip.clip->curves[i];
        glm::vec4 v = c.Evaluate(localTime);
        // Euler curves are interpolated angle by angle, then turned into a rotation.
        if (c.property == CurveProperty::LocalRotation) v = FromQuat(QuatFromEuler(glm::vec3(v)));
        // The pose must have been Reset to size() beforehand; nothing here grows it.
        pose.values[static_cast<std::size_t>(slot)] = v;
        pose.set[static_cast<std::size_t>(slot)] = 1;
    }
}

void PoseBinding::FillInitial(Pose& pose) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!pose.set[i] && slots_[i].hasInitial) {
            pose.values[i] = slots_[i].initial;
            pose.set[i] = 1;
        }
}

void PoseBinding::Blend(Pose& pose, const Pose& to, float weight) const {
    // Poses kept across a binding made again may be short.
    pose.values.resize(slots_.size(), glm::vec4(0.0f));
    pose.set.resize(slots_.size(), 0);
    // Slots past the end of a shorter `to` count as unset and leave the pose alone.
    for (std::size_t i = 0; i < slots_.size() && i < to.set.size(); ++i) {
        if (!to.set[i]) continue;
        // An unset slot gets a starting value first: with the object at x = 2, a target of 6 and a
        // weight of 0.25, the result is 3. A component field cannot be read, so it starts at the
        // target and reaches it at any weight.
        if (!pose.set[i] || weight >= 1.0f) {
            // Nothing to blend from: the value the object holds now.
            glm::vec4 from =
                pose.set[i] ? pose.values[i] : (slots_[i].hasInitial ? Read(slots_[i]) : to.values[i]);
            pose.set[i] = 1;
            pose.values[i] = from;
        }
        glm::vec4& v = pose.values[i];
        switch (slots_[i].property) {
            case CurveProperty::LocalRotation:
                // Slerp keeps the quaternion at unit length, which the plain mix below would not.
                v = FromQuat(glm::slerp(ToQuat(v), ToQuat(to.values[i]), weight));
                break;
            case CurveProperty::Active:
                // On and off have no middle, so the switch comes halfway through.
                if (weight >= 0.5f) v = to.values[i];
                break;
            default:
                v += (to.values[i] - v) * weight;
                break;
        }
    }
}

void PoseBinding::Apply(const Pose& pose) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (pose.set[i]) Write(slots_[i], pose.values[i]);
}

// Bind has just read the initial values from objects that may already be animated; without this
// copy a new binding would take a mid-clip pose for the rest pose. Old transform pointers are only
// compared, not followed, so they may name objects that are gone.
void PoseBinding::KeepInitial(const std::vector<PoseSlot>& old) {
    for (const PoseSlot& o : old)
        for (PoseSlot& n : slots_)
            if (n.transform == o.transform && n.property == o.property && n.name == o.name)
                n.initial = o.initial;
}

void PoseBinding::RestoreInitial() const {
    for (const PoseSlot& s : slots_)
        if (s.hasInitial) Write(s, s.initial);
}

bool PoseBinding::DrivesRotation(const Transform& t) const {
    for (const PoseSlot& s : slots_)
        if (s.transform == &t && s.property == CurveProperty::LocalRotation) return true;
    return false;
}

}  // namespace engine
