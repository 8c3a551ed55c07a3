#include "menu/Pause.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace noche {

// Only on a change: what else stops the clock (an ad over the house) starts it again itself.
void Pause::Update() {
    const bool pausado = optionsObject && optionsObject->activeSelf();
    if (pausado != pausado_) world().time().setTimeScale(pausado ? 0.0f : 1.0f);
    pausado_ = pausado;
}

void Pause::OnDisable() {
    // Leaving the house from the panel (back to the menu) must not carry the stopped clock along.
    if (pausado_) world().time().setTimeScale(1.0f);
    pausado_ = false;
}

NOCHE_REGISTER(Pause, engine::Field("optionsObject", &Pause::optionsObject).Required())

}  // namespace noche
