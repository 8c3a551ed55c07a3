#pragma once
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

// Opacity and hit-test switches for a part of the interface. Nested groups multiply their alpha and
// AND their switches, up to a group that ignores its parents.
class CanvasGroup final : public Behaviour {
    NOCHE_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
// `parent` combined with the groups on `object` itself.
GroupState CombineGroups(GroupState parent, const GameObject& object);
// What all the groups from `object` up to its root say.
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine
