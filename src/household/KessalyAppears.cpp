#include "household/KessalyAppears.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

void KessalyAppears::OnTriggerEnter(engine::Collider& other) {
    // The bear's own object, not anything carried with it or under it.
    if (!teddy || &other.gameObject() != teddy) return;
    if (kessalyGiveKey) kessalyGiveKey->SetActive(true);
}

NOCHE_REGISTER(KessalyAppears, engine::Field("teddy", &KessalyAppears::teddy),
               engine::Field("kessalyGiveKey", &KessalyAppears::kessalyGiveKey))

}  // namespace noche
