/*
 * Hides one object at the start and shows it on a key press polled each frame, wherever the player
 * stands at the time.
 */
#include "household/KessalyLetYouKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace noche {

void KessalyLetYouKey::Start() {
    if (BasementKey) BasementKey->SetActive(false);
}

void KessalyLetYouKey::Update() {
    const auto* input = world().GetSubsystem<engine::Input>();
    if (input && input->GetKeyDown("Space") && BasementKey) BasementKey->SetActive(true);
}

NOCHE_REGISTER(KessalyLetYouKey, engine::Field("BasementKey", &KessalyLetYouKey::BasementKey))

}  // namespace noche
