#pragma once
// The music switch of the options: on plays the music holder's source, off stops it; the choice is
// stored as "musikOnOff" (0 on, 1 off).

#include <memory>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Toggle;
}

namespace noche {

class ClickOnOffMusic : public engine::Behaviour {
    NOCHE_COMPONENT(ClickOnOffMusic)
public:
    // Its own toggle unless the scene names one.
    engine::Toggle* m_Toggle = nullptr;
    engine::GameObject* musicHolder = nullptr;

    void Start() override;
    void OnDestroy() override;

    void Cambio(bool on);

private:
    // The toggle may be another object's and outlive this one; its listener asks this first.
    std::shared_ptr<bool> vivo = std::make_shared<bool>(true);
};

}  // namespace noche
