#pragma once
// A door of the household house that gives way to the player holding its key: walking into its volume
// with the key in hand takes the leaf away (a leaf with a body is let go instead and falls away). The exit (`salida`) then ends the night won; the basement's
// door just opens. With no key set it opens to anyone.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

class PuertaConLlave : public engine::Behaviour {
    NOCHE_COMPONENT(PuertaConLlave)
public:
    engine::GameObject* llave = nullptr;  // the key object that must be in hand
    engine::GameObject* hoja = nullptr;   // the leaf, hidden once open
    bool salida = false;
    bool abierta = false;

    void OnTriggerEnter(engine::Collider& other) override;
    // Opens it as if the key had been brought (and goes out, for the exit).
    void Abrir();

private:
    static constexpr float kEmpuje = 1.5f;  // metres per second, at the leaf's top
    glm::vec3 desde_{0.0f};                 // where the player stood on opening
    bool abiertaPorAlguien_ = false;
};

}  // namespace noche
