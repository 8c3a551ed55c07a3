#pragma once
// The models that appear in front of the camera while something is held, one per child of this object.
// Least form: hiding them all; showing one and its hand animation come with the items work.

#include <array>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class ObjetosEnMano : public engine::Behaviour {
    NOCHE_COMPONENT(ObjetosEnMano)
public:
    static constexpr int kModelos = 16;
    static inline std::array<engine::GameObject*, kModelos> modelos{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Switches every model off.
    static void vaciar_manos();

private:
    static inline ObjetosEnMano* duenio = nullptr;
};

}  // namespace noche
