#pragma once
// The invisible look area: the finger's movement since the last frame. The interface's event system
// routes the finger here (down, drag, end of drag); tests may call PointerDown / Drag / EndDrag with the
// finger's screen position.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class CanvasGroup;
}

namespace noche {

class FP_Lookpad : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(FP_Lookpad)
public:
    // Pixels moved since the previous frame.
    glm::vec2 LookInput() const;
    bool IsPressed() const { return isPressed; }

    void PointerDown(glm::vec2 position);
    void Drag(glm::vec2 position);
    void EndDrag();

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent&) override { EndDrag(); }

    void Start() override;
    void Update() override;
    void OnDisable() override { EndDrag(); }

private:
    glm::vec2 touchInput{0.0f};
    glm::vec2 prevDelta{0.0f};
    glm::vec2 dragInput{0.0f};
    bool isPressed = false;
    engine::CanvasGroup* canvasGroup = nullptr;
};

}  // namespace noche
