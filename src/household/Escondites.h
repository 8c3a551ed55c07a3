#pragma once
// Hiding under a bed or a table. Everything here shows and hides scene objects: hiding under a bed
// switches the player object off (out of the enemies' reach) and an under-bed camera on; the old woman
// close to that camera finds the player and is posed looking under the bed; her attack withdraws the
// hide buttons' volumes until she walks again.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class Button;
class CharacterController;
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

// A button's click handler registered on the first frame; the button may outlive the component, so
// the handler asks first. At a desk the key named in `tecla` ("" none) clicks the button while it shows,
// from its second frame on (the key that showed it is not taken for a click of its own).
class ClicDeBoton : public engine::Behaviour {
public:
    std::string tecla;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    virtual void Click() = 0;

protected:
    virtual engine::Button* boton() const = 0;

private:
    std::shared_ptr<bool> alive_;
    bool listo_ = false;
};

// The volume beside a bed: its buttons show while the player stands in it.
class BedButtons : public engine::Behaviour {
    NOCHE_COMPONENT(BedButtons)
public:
    std::vector<engine::GameObject*> uiObjects;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Withdrawn (her attack), it hears no more of the player leaving: its buttons go with it.
    void OnDisable() override;
};

// The hide button: the under-bed camera and the come-out button in place of the player.
class BedButtonHideOut : public ClicDeBoton {
    NOCHE_COMPONENT(BedButtonHideOut)
public:
    engine::GameObject* camInBed = nullptr;
    engine::GameObject* bedButtonUnHide = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* bedButtonHide = nullptr;

    void Click() override;

protected:
    engine::Button* boton() const override;
};

// The come-out button: the player back, the under-bed camera and this button away.
class BedButtonFromBed : public ClicDeBoton {
    NOCHE_COMPONENT(BedButtonFromBed)
public:
    engine::GameObject* player = nullptr;
    engine::GameObject* camInBed = nullptr;
    engine::GameObject* bedButtonUnHide = nullptr;

    void Click() override;

protected:
    engine::Button* boton() const override;
};

// One control that hides and comes out in turns.
class BedScript : public engine::Behaviour {
    NOCHE_COMPONENT(BedScript)
public:
    engine::GameObject* bedCamera = nullptr;
    engine::GameObject* jugador = nullptr;
    bool isActivated = false;

    void ActivateBedCamera();
};

// The old woman within kReach of the under-bed camera finds whoever hides there.
class HitUnderBed : public engine::Behaviour {
    NOCHE_COMPONENT(HitUnderBed)
public:
    static constexpr float kReach = 1.5f;

    engine::GameObject* vorla = nullptr;
    engine::GameObject* camBed = nullptr;
    engine::GameObject* onPlayerObject = nullptr;
    engine::Animator* animator = nullptr;

    void Update() override;

private:
    bool cerca_ = false;  // the event is once per approach; the pose is every frame
};

// The hide volumes go while she attacks running and come back when she walks. On the first night's
// pursuer dressed as her, whose controller speaks "Estado" instead, they go while it strikes (2) and
// come back while it moves (0).
class OffBedButton : public engine::Behaviour {
    NOCHE_COMPONENT(OffBedButton)
public:
    engine::Animator* animator = nullptr;
    std::vector<engine::GameObject*> bedTriggers;

    void Update() override;
};

// The volume under a table: what it shows is there while the player is in it.
class UnderTable : public engine::Behaviour {
    NOCHE_COMPONENT(UnderTable)
public:
    engine::GameObject* underTableObject = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Withdrawn as the player stands up, it hears nothing of them leaving: what it shows goes with it.
    void OnDisable() override;
};

// The under-table volumes exist only for a crouched player; halfway through the crouch nothing changes.
// The two heights are the player's own (the house's body crouches from 2 to 1); the crouch eases to its
// end, so a height within kSettled of one counts as there.
class EnableUnderTables : public engine::Behaviour {
    NOCHE_COMPONENT(EnableUnderTables)
public:
    static constexpr float kSettled = 0.01f;

    engine::CharacterController* characterController = nullptr;
    engine::GameObject* undertables = nullptr;
    float crouchedHeight = 0.4f;
    float standingHeight = 1.8f;

    void Update() override;
};

// What the old woman's discovery shows: whoever hides under that bed is pulled out and caught, which
// ends the night as her capture does. Shown with no one under the bed it does nothing; either way it
// switches itself off, to be shown again while she stays close.
class DescubiertoBajoLaCama : public engine::Behaviour {
    NOCHE_COMPONENT(DescubiertoBajoLaCama)
public:
    engine::GameObject* jugador = nullptr;
    engine::GameObject* camara = nullptr;      // the under-bed camera, on while someone hides
    engine::GameObject* botonSalir = nullptr;  // the come-out button

    void Update() override;
};

class HideButtons : public ClicDeBoton {
    NOCHE_COMPONENT(HideButtons)
public:
    std::vector<engine::GameObject*> objectsToDisable;
    engine::Button* button = nullptr;

    void Click() override;

protected:
    engine::Button* boton() const override { return button; }
};

class UnHideButtons : public ClicDeBoton {
    NOCHE_COMPONENT(UnHideButtons)
public:
    std::vector<engine::GameObject*> objectsToEnable;
    engine::Button* button = nullptr;

    void Click() override;

protected:
    engine::Button* boton() const override { return button; }
};

}  // namespace noche
