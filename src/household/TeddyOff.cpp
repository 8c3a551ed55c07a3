/*
 * Disables one MeshRenderer on the referenced object at Start; without an object or a renderer
 * nothing happens.
 */
#include "household/TeddyOff.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace noche {

void TeddyOff::Start() {
    if (!teddy) return;
    if (auto* mesh = teddy->GetComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
}

NOCHE_REGISTER(TeddyOff, engine::Field("teddy", &TeddyOff::teddy))

}  // namespace noche
