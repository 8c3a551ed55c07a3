/*
 * Folds the canvas groups on an object and its ancestors into one GroupState. GroupStateOf climbs
 * to the root and combines on the way back, while a walk going down can carry the state along and
 * call CombineGroups per object.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

GroupState CombineGroups(GroupState s, const GameObject& object) {
    for (auto& comp : object.components()) {
        auto* g = dynamic_cast<CanvasGroup*>(comp.get());
        if (!g || g->IsDestroyed() || !g->enabled()) continue;
        // Reset before this group's own values go in, so they still count: a parent at 0.5 and a
        // group at 0.5 give 0.25, or 0.5 with the flag set.
        if (g->ignoreParentGroups) s = GroupState{};
        s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

// From the root down, on the stack: every shown button asks this each frame, so it allocates nothing.
GroupState GroupStateOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return CombineGroups(parent ? GroupStateOf(parent->gameObject()) : GroupState{}, object);
}

NOCHE_REGISTER(CanvasGroup, engine::Field("alpha", &CanvasGroup::alpha),
               engine::Field("interactable", &CanvasGroup::interactable),
               engine::Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
               engine::Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups))

}  // namespace engine
