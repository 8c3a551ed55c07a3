#include "engine/input/Pointer.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<PointerHandler*> PointerHandlersOn(GameObject& target) {
    std::vector<PointerHandler*> out;
    if (!target.activeInHierarchy()) return out;
    for (auto& c : target.components()) {
        if (c->IsDestroyed()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (!h) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
        out.push_back(h);
    }
    return out;
}

int SendTap(GameObject& target, const PointerEvent& event) {
    PointerEvent e = event;
    e.target = &target;
    // Each phase asks again: a handler may switch its object off or disable a sibling on the way.
    const int count = static_cast<int>(PointerHandlersOn(target).size());
    for (PointerHandler* h : PointerHandlersOn(target)) h->OnPointerDown(e);
    for (PointerHandler* h : PointerHandlersOn(target)) h->OnPointerUp(e);
    for (PointerHandler* h : PointerHandlersOn(target)) h->OnPointerClick(e);
    return count;
}

}  // namespace engine
