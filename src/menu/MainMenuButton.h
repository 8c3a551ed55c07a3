#pragma once
// The pause panel's return-to-menu button: it asks first, showing the are-you-sure card in place of the
// settings.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class MainMenuButton : public engine::Behaviour {
    NOCHE_COMPONENT(MainMenuButton)
public:
    engine::GameObject* areYouSureMenu = nullptr;
    engine::GameObject* settings = nullptr;

    void Start() override;
    void OnDestroy() override;

    void Preguntar();

private:
    int escucha_ = 0;
};

}  // namespace noche
