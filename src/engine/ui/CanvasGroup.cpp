#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

GroupState CombineGroups(GroupState s, const GameObject& object) {
    for (auto& comp : object.components()) {
        auto* g = dynamic_cast<CanvasGroup*>(comp.get());
        if (!g || g->IsDestroyed() || !g->enabled()) continue;
        if (g->ignoreParentGroups) s = GroupState{};
        s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

GroupState GroupStateOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &object; g;) {
        chain.push_back(g);
        const Transform* p = g->transform().parent();
        g = p ? &p->gameObject() : nullptr;
    }
    GroupState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = CombineGroups(s, **it);
    return s;
}

NOCHE_REGISTER(CanvasGroup, engine::Field("alpha", &CanvasGroup::alpha),
               engine::Field("interactable", &CanvasGroup::interactable),
               engine::Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
               engine::Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups))

}  // namespace engine
