#pragma once
// Struggling free of a hold: a button shows the struggle, watchers show and hide it with the start and
// end markers, and the buttons of the sequence switch its steps and play the recovery.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace noche {

class InteractFree : public engine::Behaviour {
    NOCHE_COMPONENT(InteractFree)
public:
    engine::GameObject* struggleObject = nullptr;

    void Start() override;
    void OnButtonPress();
};

class InteractFreeController : public engine::Behaviour {
    NOCHE_COMPONENT(InteractFreeController)
public:
    engine::GameObject* InteractFreeStart = nullptr;
    engine::GameObject* InteractFree = nullptr;

    void Start() override { Update(); }
    void Update() override;
};

class StartInteractGetAway : public engine::Behaviour {
    NOCHE_COMPONENT(StartInteractGetAway)
public:
    engine::GameObject* FreeStart = nullptr;
    engine::GameObject* InteractFree = nullptr;

    void Update() override;
};

class EndInteractGetAway : public engine::Behaviour {
    NOCHE_COMPONENT(EndInteractGetAway)
public:
    engine::GameObject* FreeEnd = nullptr;
    engine::GameObject* InteractFree = nullptr;

    void Update() override;
};

// A button of the sequence: listens to `button` from the first frame and forgets it when it goes.
class BotonDeLiberarse : public engine::Behaviour {
public:
    engine::Button* button = nullptr;

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void Pulsado() = 0;

private:
    // The button may be another object's and outlive this one; its listener asks this first.
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

class MiddleOfFree : public BotonDeLiberarse {
    NOCHE_COMPONENT(MiddleOfFree)
public:
    engine::GameObject* Mid1 = nullptr;
    engine::GameObject* MidCont = nullptr;

protected:
    void Pulsado() override;
};

class GetFreeButton : public BotonDeLiberarse {
    NOCHE_COMPONENT(GetFreeButton)
public:
    std::vector<engine::GameObject*> objectsToTurnOn;
    std::vector<engine::GameObject*> objectsToTurnOff;

protected:
    void Pulsado() override;
};

class InteractGetAway1 : public BotonDeLiberarse {
    NOCHE_COMPONENT(InteractGetAway1)
public:
    std::vector<engine::GameObject*> objectsToActivate;
    engine::Animator* animator = nullptr;
    bool isActivated = false;

    void Start() override;

protected:
    void Pulsado() override;
};

}  // namespace noche
