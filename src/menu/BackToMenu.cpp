#include "menu/BackToMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace noche {

void BackToMenu::Update() {
    if (cargando_ || !triggerObject || !triggerObject->activeSelf()) return;
    cargando_ = true;
    world().scenes().LoadScene("Menu");
}

NOCHE_REGISTER(BackToMenu, engine::Field("triggerObject", &BackToMenu::triggerObject),
               engine::Field("menuSceneName", &BackToMenu::menuSceneName))

}  // namespace noche
