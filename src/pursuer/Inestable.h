#pragma once
// An object standing on the edge: the player coming near knocks it down, and its landing is a noise.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace noche {

class Psicopata;

class Inestable : public engine::Behaviour {
    NOCHE_COMPONENT(Inestable)
private:
    Psicopata* psicopata = nullptr;
    engine::Rigidbody* rb = nullptr;
    bool en_el_aire = false;

public:
    bool caido = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace noche
