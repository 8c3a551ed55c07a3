#pragma once
// A door's hinge: the object whose Animator swings the leaf below it. The closing clip's event lands
// here, beside the animator, and the hinge hands it to the leaf.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class Puerta;

class Bisagra : public engine::Behaviour {
    NOCHE_COMPONENT(Bisagra)
public:
    Puerta* hoja = nullptr;

    void Awake() override;
    // End of the closing animation.
    void desactivar_trigger();
};

}  // namespace noche
