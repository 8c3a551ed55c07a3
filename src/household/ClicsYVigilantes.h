#pragma once
// Scripted scenes driven by a click, by watching another object every frame, or by the first frame
// alone: each shows or hides objects or switches a component, nothing more.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Image;
class MeshRenderer;
class Texture2D;
class Transform;
}  // namespace engine

namespace noche {

// ---- clicks ----

// The radio's song picture: playing shows the song and the "off" hand, stopping shows the "on" hand.
class ClicDeCancion : public engine::Behaviour {
public:
    engine::GameObject* song = nullptr;
    engine::GameObject* handOn = nullptr;
    engine::GameObject* handOff = nullptr;

    void OnRawImageClick();

protected:
    explicit ClicDeCancion(bool reproducir) : reproducir_(reproducir) {}
    bool reproducir_;
};

class PlayDreamers : public ClicDeCancion {
    NOCHE_COMPONENT(PlayDreamers)
public:
    PlayDreamers() : ClicDeCancion(true) {}
};
class UnplayDreamers : public ClicDeCancion {
    NOCHE_COMPONENT(UnplayDreamers)
public:
    UnplayDreamers() : ClicDeCancion(false) {}
};

class RadioSongPlay : public engine::Behaviour {
    NOCHE_COMPONENT(RadioSongPlay)
public:
    engine::GameObject* song = nullptr;
    engine::AudioSource* audioSource = nullptr;
    bool isSongPlaying = false;

    void Start() override;
    void OnRawImageClick();
};

class EnabledOrDisabled : public engine::Behaviour {
    NOCHE_COMPONENT(EnabledOrDisabled)
public:
    engine::GameObject* pic = nullptr;
    void Trigger();
};

class PantryDoorOn : public engine::Behaviour {
    NOCHE_COMPONENT(PantryDoorOn)
public:
    engine::GameObject* targetObject = nullptr;
    void Activate();
};

// Each press of `button` shows every object to freeze, the next hides them again.
class FreezeButton : public engine::Behaviour {
    NOCHE_COMPONENT(FreezeButton)
public:
    engine::Button* button = nullptr;
    std::vector<engine::GameObject*> objectsToFreeze;
    bool isFrozen = false;

    void Start() override;
    void OnDestroy() override;
    void Click();

private:
    // The button may outlive this component: its listener asks first.
    std::shared_ptr<bool> alive_;
};

class TobrikChangeEnemyTarget : public engine::Behaviour {
    NOCHE_COMPONENT(TobrikChangeEnemyTarget)
public:
    engine::Transform* targetToChange = nullptr;
    engine::Transform* newTarget = nullptr;
    void ChangeTarget();
};

// Pressed: `Tipo1` switches every renderer of the scene (taken at the first frame) on or off,
// `Tipo2` takes their materials away.
class DesactivarElementos : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(DesactivarElementos)
public:
    enum class Tipo { Tipo1, Tipo2 };

    Tipo tipo = Tipo::Tipo1;
    std::vector<engine::MeshRenderer*> render;

    void Start() override;
    void OnPointerDown(const engine::PointerEvent&) override;
};

// ---- watchers ----

// The sound follows the animator: both off switches the sound on, both on switches it off.
class ActivateSound : public engine::Behaviour {
    NOCHE_COMPONENT(ActivateSound)
public:
    engine::GameObject* objectWithAnimator = nullptr;
    engine::AudioSource* audioSource = nullptr;
    engine::Animator* animator = nullptr;

    void Start() override;
    void Update() override;
};

class DeleteCollider : public engine::Behaviour {
    NOCHE_COMPONENT(DeleteCollider)
public:
    engine::GameObject* pantryDoorSafe = nullptr;
    engine::GameObject* point = nullptr;
    void Update() override;
};

class FixSK : public engine::Behaviour {
    NOCHE_COMPONENT(FixSK)
public:
    engine::GameObject* safeKey = nullptr;
    engine::GameObject* safeKeyInHand = nullptr;
    void Update() override;
};

// While the freeze is on, the shoot button goes away for a while, once per freeze.
class WaitShootTime : public engine::Behaviour {
    NOCHE_COMPONENT(WaitShootTime)
public:
    static constexpr float kSinDisparo = 7.0f;

    engine::GameObject* freezeEffect = nullptr;
    engine::GameObject* shootBtn = nullptr;
    bool isFrozen = false;

    void Update() override;
    void MostrarBoton();
};

class ItemsMovingCamera : public engine::Behaviour {
    NOCHE_COMPONENT(ItemsMovingCamera)
public:
    engine::Transform* cameraTransform = nullptr;
    engine::Transform* itemsTransform = nullptr;
    float moveSpeed = 1.0f;
    void Update() override;
};

// Space drops a copy of the player's ragdoll where this object stands, gone again after a while.
class RagdollActivate : public engine::Behaviour {
    NOCHE_COMPONENT(RagdollActivate)
public:
    engine::GameObject* playerRagdoll = nullptr;
    float timerDuration = 2.0f;
    engine::GameObject* ragdollInstance = nullptr;
    bool isRagdollActive = false;

    void Start() override;
    void Update() override;
    void Quitar();
};

// The head picture turns from one side to the other every 10 s.
class movHead : public engine::Behaviour {
    NOCHE_COMPONENT(movHead)
public:
    static constexpr float kGiro = 10.0f;

    engine::Texture2D* headR = nullptr;
    engine::Texture2D* headL = nullptr;
    engine::Image* head = nullptr;
    bool headMove = false;

    void Start() override;
    void Girar();
};

// ---- the first frame ----

// Shows (or hides) every listed object on the first frame.
class ListaAlEmpezar : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> objetos;
    void Start() override;

protected:
    explicit ListaAlEmpezar(bool mostrar) : mostrar_(mostrar) {}
    bool mostrar_;
};

class FurnitureRemove : public ListaAlEmpezar {
    NOCHE_COMPONENT(FurnitureRemove)
public:
    FurnitureRemove() : ListaAlEmpezar(false) {}
};
class StartLocks : public ListaAlEmpezar {
    NOCHE_COMPONENT(StartLocks)
public:
    StartLocks() : ListaAlEmpezar(true) {}
};
class CameraJumpscareMom : public ListaAlEmpezar {
    NOCHE_COMPONENT(CameraJumpscareMom)
public:
    CameraJumpscareMom() : ListaAlEmpezar(false) {}
};

// One of the items, drawn at random, appears.
class ItemsSpawn : public engine::Behaviour {
    NOCHE_COMPONENT(ItemsSpawn)
public:
    std::vector<engine::GameObject*> items;
    void Start() override;
};

// Switches a component on (or off) on the first frame.
class EncenderAlEmpezar : public engine::Behaviour {
public:
    engine::Behaviour* targetObject = nullptr;
    void Start() override;

protected:
    explicit EncenderAlEmpezar(bool encender) : encender_(encender) {}
    bool encender_;
};

class ActivateTarget : public EncenderAlEmpezar {
    NOCHE_COMPONENT(ActivateTarget)
public:
    ActivateTarget() : EncenderAlEmpezar(true) {}
};
class DisableTarget : public EncenderAlEmpezar {
    NOCHE_COMPONENT(DisableTarget)
public:
    DisableTarget() : EncenderAlEmpezar(false) {}
};

// ---- kept by the scenes, doing nothing ----

class coffinEyes : public engine::Behaviour {
    NOCHE_COMPONENT(coffinEyes)
};
class Mirar : public engine::Behaviour {
    NOCHE_COMPONENT(Mirar)
public:
    engine::Transform* objetivo = nullptr;
    float suavidad = 0.0f;
};
class NPCMovement : public engine::Behaviour {
    NOCHE_COMPONENT(NPCMovement)
};
class ControladorPrimeraPersona : public engine::Behaviour {
    NOCHE_COMPONENT(ControladorPrimeraPersona)
};
class SetRotationHead : public engine::Behaviour {
    NOCHE_COMPONENT(SetRotationHead)
};

}  // namespace noche
