#include "menu/Pause.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace noche {

void Pause::Update() {
    pausado_ = optionsObject && optionsObject->activeSelf();
    world().time().setTimeScale(pausado_ ? 0.0f : 1.0f);
}

void Pause::OnDisable() {
    // Leaving the house from the panel (back to the menu) must not carry the stopped clock along.
    if (pausado_) world().time().setTimeScale(1.0f);
    pausado_ = false;
}

NOCHE_REGISTER(Pause, engine::Field("optionsObject", &Pause::optionsObject).Required())

}  // namespace noche
