#pragma once
// The interface hides while a scare's camera is on.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class CanvasCatch : public engine::Behaviour {
    NOCHE_COMPONENT(CanvasCatch)
public:
    engine::GameObject* CameraJumpscare = nullptr;
    engine::GameObject* CnvsObject = nullptr;

    void Update() override;
};

}  // namespace noche
