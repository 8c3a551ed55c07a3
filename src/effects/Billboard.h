#pragma once
// Keeps a flat object facing the same way as the main camera (the object named "Main Camera").

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Camera;
}

namespace noche {

class Billboard : public engine::Behaviour {
    NOCHE_COMPONENT(Billboard)
public:
    void OnEnable() override;
    // After everything has moved, the camera included.
    void LateUpdate() override;

private:
    engine::Camera* m_Camera = nullptr;
    bool warned_ = false;
};

}  // namespace noche
