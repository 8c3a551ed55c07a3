#pragma once
// A surveillance camera watching a danger zone; the hammer breaks it and silences the zone.

#include "engine/io/Registry.h"
#include "items/Elemento.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace noche {

class CamaraDeVigilancia : public Elemento {
    NOCHE_COMPONENT(CamaraDeVigilancia)
private:
    engine::GameObject* zona_peligrosa = nullptr;
    engine::GameObject* camara_sana = nullptr;
    engine::GameObject* camara_rota = nullptr;

public:
    bool rota = false;
    // Sparks of the break; optional.
    engine::ParticleSystem* particulas = nullptr;

    void Awake() override;
    void OnEnable() override;
    // Breakable only with the hammer in hand and only once.
    void Update() override;
    void accion_general() override { romper(); }
    // The break: also what a shotgun hit does.
    void romper();
    void detener_particulas();
};

}  // namespace noche
