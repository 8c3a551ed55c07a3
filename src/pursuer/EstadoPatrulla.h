#pragma once
// Patrol: walk to a waypoint drawn among all but the last one, then search there.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
}

namespace noche {

class Psicopata;

class EstadoPatrulla : public engine::Behaviour {
    NOCHE_COMPONENT(EstadoPatrulla)
private:
    Psicopata* psicopata = nullptr;
    engine::Animator* animator = nullptr;
    engine::Coroutine patrullar;
    engine::Transform* destino_actual = nullptr;
    [[maybe_unused]] int index_destino_actual = 0;

public:
    // Reordered as the patrol goes: the waypoint walked to sits at index 0.
    std::vector<engine::Transform*> puntos_de_camino;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine Patrullar();
    void actualizar_destino();
    engine::Transform* destino() const { return destino_actual; }
};

}  // namespace noche
