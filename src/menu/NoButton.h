#pragma once
// The are-you-sure card's "no": back to the settings.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class NoButton : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(NoButton)
public:
    engine::GameObject* settings = nullptr;
    engine::GameObject* areYouSureMenu = nullptr;

    void OnPointerClick(const engine::PointerEvent&) override;

    void Volver();
};

}  // namespace noche
