#pragma once
// The plank across the exit door, held by two nails; it drops when both are pulled.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Rigidbody;
}

namespace noche {

class TrabaMadera : public engine::Behaviour {
    NOCHE_COMPONENT(TrabaMadera)
public:
    engine::Rigidbody* rb = nullptr;
    std::int32_t clavosSacados = 0;

    void Awake() override;
    // Called by the second nail pulled.
    void Caer();
};

}  // namespace noche
