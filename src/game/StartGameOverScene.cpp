/*
 * Polls the mouse every frame and, on a press while the picture is enabled, activates one object
 * and switches on the animator of another.
 */
#include "game/StartGameOverScene.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace noche {

void StartGameOverScene::Update() {
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    if (!input || !input->GetMouseButtonDown(0)) return;
    // The picture is the gate: with none assigned, a click does nothing.
    if (!rawImage || !rawImage->enabled()) return;
    if (gameOverScene) gameOverScene->SetActive(true);
    // No flag records the click, so a later press repeats both steps.
    if (boxDoorOpen)
        if (auto* animator = boxDoorOpen->GetComponent<engine::Animator>()) animator->setEnabled(true);
}

NOCHE_REGISTER(StartGameOverScene, engine::Field("gameOverScene", &StartGameOverScene::gameOverScene),
               engine::Field("boxDoorOpen", &StartGameOverScene::boxDoorOpen).Required(),
               engine::Field("rawImage", &StartGameOverScene::rawImage))

}  // namespace noche
