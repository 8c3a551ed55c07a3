#pragma once
// A tap with the switch picture showing "On" wakes the grandfather; a tap with the toggle on turns the
// toggle off and puts him back to bed.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class RawImage;
class Toggle;
}  // namespace engine

namespace noche {

class GrandpaOn : public engine::Behaviour {
    NOCHE_COMPONENT(GrandpaOn)
public:
    engine::GameObject* grandpaEnemy = nullptr;
    engine::GameObject* grandpaInBed = nullptr;
    engine::RawImage* rawImage = nullptr;
    engine::Toggle* toggle = nullptr;

    void Update() override;
};

}  // namespace noche
