#pragma once
// The captions switch of the options: stored as "captions" (1 on, 0 off; off until the player turns it
// on) and applied at once to the captions of the scene, where there are any.

#include <memory>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Toggle;
}

namespace noche {

class BotonSubtitulos : public engine::Behaviour {
    NOCHE_COMPONENT(BotonSubtitulos)
public:
    // Its own toggle unless the scene names one.
    engine::Toggle* m_Toggle = nullptr;

    void Start() override;
    void OnDestroy() override;

    void Cambio(bool on);

private:
    // The toggle may be another object's and outlive this one; its listener asks this first.
    std::shared_ptr<bool> vivo = std::make_shared<bool>(true);
};

}  // namespace noche
