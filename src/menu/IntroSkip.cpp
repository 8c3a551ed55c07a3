#include "menu/IntroSkip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace noche {

void IntroSkip::Update() {
    if (cargando_ || !triggerObject || !triggerObject->activeSelf()) return;
    cargando_ = true;
    world().scenes().LoadScene("Scene");
}

NOCHE_REGISTER(IntroSkip, engine::Field("triggerObject", &IntroSkip::triggerObject),
               engine::Field("menuSceneName", &IntroSkip::menuSceneName))

}  // namespace noche
