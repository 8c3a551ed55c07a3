#pragma once
// In the house: the code accepted in the menu switches on one of two special objects.

#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class CodigoEnEscena : public engine::Behaviour {
    NOCHE_COMPONENT(CodigoEnEscena)
public:
    engine::GameObject* primerObjeto = nullptr;
    engine::GameObject* segundoObjeto = nullptr;
    // Compared exactly with the code the menu stored; the menu's list must hold the same spelling.
    std::string primerCodigo = "LUNA";
    std::string segundoCodigo = "ECLIPSE";

    void Start() override;
};

}  // namespace noche
