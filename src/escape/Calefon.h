#pragma once
// The water heater: its steam kills through a deadly zone until the hammer stops it.

#include "items/Elemento.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace noche {

class Calefon : public Elemento {
    NOCHE_COMPONENT(Calefon)
private:
    // The steam on the first child, the deadly zone is the second child.
    engine::ParticleSystem* vapor = nullptr;
    engine::GameObject* zona_mortal = nullptr;

public:
    void Awake() override;
    void Update() override;
    // Stays available while the hammer is held; stopping again changes nothing.
    void accion_general() override;

    bool detenido() const;
};

}  // namespace noche
