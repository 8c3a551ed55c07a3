#pragma once
// A button that opens one of the game's outside pages (a group page, a donation page) when the player
// presses it. Being shown opens nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace noche {

class SubscribeButton : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(SubscribeButton)
public:
    std::string url = "https://noche-juego.example/comunidad";

    void OnPointerClick(const engine::PointerEvent&) override;
};

}  // namespace noche
