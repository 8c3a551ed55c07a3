#pragma once
// Behaviours that react to a finger or the mouse on their object implement PointerHandler next to
// Behaviour:
//
//   class BotonJugar : public engine::Behaviour, public engine::PointerHandler {
//       void OnPointerClick(const engine::PointerEvent&) override { ... }
//   };
//
// The interface's event system routes each finger to the widget it first touched; input timelines send
// taps straight to an object by name.

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEvent {
    int pointerId = 0;              // finger id, or -1 for the left mouse button
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};  // where it went down
    GameObject* target = nullptr;   // the object that receives the event
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Down and up on the same object.
    virtual void OnPointerClick(const PointerEvent&) {}
};

// Sends a whole tap (down, up, click) to the enabled handlers on `target`. Returns how many got it.
int SendTap(GameObject& target, const PointerEvent& event);

}  // namespace engine
