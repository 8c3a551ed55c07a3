#pragma once
// A press button: onClick runs when a finger goes down and comes up on it while it is interactable.

#include "engine/io/Registry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable {
    NOCHE_COMPONENT(Button)
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
    // As a tap would; nothing when not interactable.
    void Press();
};

}  // namespace engine
