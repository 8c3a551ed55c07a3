#pragma once
// A fallen grandparent's ragdoll is cleared away 30 s after it appears.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}

namespace noche {

class GrandparentsRestart : public engine::Behaviour {
    NOCHE_COMPONENT(GrandparentsRestart)
public:
    static constexpr float kClear = 30.0f;

    engine::GameObject* ragdoll = nullptr;

    void Start() override;
};

}  // namespace noche
