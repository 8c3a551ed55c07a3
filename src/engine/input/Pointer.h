#pragma once
// Behaviours that react to a finger or the mouse on their object implement PointerHandler next to
// Behaviour:
//
//   class BotonJugar : public engine::Behaviour, public engine::PointerHandler {
//       void OnPointerClick(const engine::PointerEvent&) override { ... }
//   };
//
// The interface's event system (engine/ui/EventSystem.h) routes each finger to the widget it first
// touched: down on press, begin-drag / drag / end-drag while it moves, up and click on release. Input
// timelines send taps straight to an object by name.

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEvent {
    int pointerId = 0;              // finger id; the mouse plays finger 0; -1: pressed from the keys or a pad
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};  // where it went down
    glm::vec2 delta{0.0f};          // pixels moved since the previous event of this finger
    GameObject* target = nullptr;   // the object that receives the event
    // A handler may claim the event; the others on the object still get it.
    mutable bool used = false;
    void Use() const { used = true; }
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Down and up on the same object.
    virtual void OnPointerClick(const PointerEvent&) {}
    // The finger moved past the drag threshold while down; then every move; then its release.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

// The enabled handlers on an active `target`, in component order.
std::vector<PointerHandler*> PointerHandlersOn(GameObject& target);

// Sends a whole tap (down, up, click) to the enabled handlers on `target`. Returns how many got it.
int SendTap(GameObject& target, const PointerEvent& event);

}  // namespace engine
