#pragma once
// On a scene's music: plays it or keeps it silent as the stored "musikOnOff" says (0 on, 1 off).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class stopMusik : public engine::Behaviour {
    NOCHE_COMPONENT(stopMusik)
public:
    bool musicOnOff = true;

    void Start() override;
    void turnOn();
    void turnOff();
};

}  // namespace noche
