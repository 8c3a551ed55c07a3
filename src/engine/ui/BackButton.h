#pragma once
// Marks the widget that "goes back" from what is on screen: a panel's close button, the pause button.
// Escape (or a gamepad's B or Start) taps the topmost one that shows, as a finger would; with none
// showing the key goes on to the game.
//
//   {"type": "BackButton"}   next to the Button (or any component that takes taps) it stands for

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class BackButton final : public Behaviour {
    NOCHE_COMPONENT(BackButton)
public:
    // The one drawn last (the latest canvas, the latest in its hierarchy) of those enabled on active
    // objects that are not faded out, not shut by a canvas group and not on a switched-off widget.
    static BackButton* Topmost(const World& world);
};

}  // namespace engine
