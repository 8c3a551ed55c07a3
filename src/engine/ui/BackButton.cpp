/*
 * Finds the widget to go back with by walking the root canvases in drawing order and overwriting
 * the result at each match, so the last one drawn wins.
 */
#include "engine/ui/BackButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace engine {

BackButton* BackButton::Topmost(const World& world) {
    BackButton* top = nullptr;
    // The drawing order: canvases back to front, each in hierarchy order.
    auto walk = [&top](auto&& self, GameObject& g, GroupState state) -> void {
        if (!g.activeInHierarchy() || g.IsDestroyed()) return;
        state = CombineGroups(state, g);
        // The group state travels down through the arguments, so a subtree that is hidden or shut
        // is dropped here without visiting its children.
        if (state.alpha <= 0.0f || !state.blocksRaycasts || !state.interactable) return;
        if (auto* b = g.GetComponent<BackButton>(); b && b->enabled()) {
            auto* s = g.GetComponent<Selectable>();
            if (!s || s->IsInteractable()) top = b;
        }
        for (Transform* child : g.transform().children()) self(self, child->gameObject(), state);
    };
    for (Canvas* canvas : Canvas::RootCanvases(world)) walk(walk, canvas->gameObject(), GroupState{});
    return top;
}

NOCHE_REGISTER(BackButton)

}  // namespace engine
