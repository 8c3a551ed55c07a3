#pragma once
// Called from animation keyframes: switch off one of a list of objects by index.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/io/Registry.h"

namespace noche {

class EventosObjetos : public engine::Behaviour {
    NOCHE_COMPONENT(EventosObjetos)
public:
    std::vector<engine::GameObject*> objetos;

    void desactivar_objeto(int index);
};

}  // namespace noche
