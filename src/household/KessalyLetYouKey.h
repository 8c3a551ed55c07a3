#pragma once
// Keeps the basement key hidden until the space key is pressed (desktop builds).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace noche {

class KessalyLetYouKey : public engine::Behaviour {
    NOCHE_COMPONENT(KessalyLetYouKey)
public:
    engine::GameObject* BasementKey = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace noche
