#pragma once
// The night's finales: volumes and watchers that show the ending objects (their cut scenes and end
// screens are scene data), the iron doors, the held-too-long game over and the opening camera push.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class GameObject;
class RawImage;
class Rigidbody;
class Transform;
}  // namespace engine

namespace noche {

// Shows `objeto` when the player walks in and, for a finale, says which one began.
class VolumenDeFinal : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    virtual engine::GameObject* objeto() const = 0;
    virtual const char* final() const { return nullptr; }
};

class FinalStarted : public VolumenDeFinal {
    NOCHE_COMPONENT(FinalStarted)
public:
    engine::GameObject* basementEnd = nullptr;

protected:
    engine::GameObject* objeto() const override { return basementEnd; }
    const char* final() const override { return "basement"; }
};

class ExtremeEndingScript : public VolumenDeFinal {
    NOCHE_COMPONENT(ExtremeEndingScript)
public:
    engine::GameObject* targetObject = nullptr;

protected:
    engine::GameObject* objeto() const override { return targetObject; }
    const char* final() const override { return "extreme"; }
};

class CutsceneStart : public VolumenDeFinal {
    NOCHE_COMPONENT(CutsceneStart)
public:
    engine::GameObject* Cutscene = nullptr;

protected:
    engine::GameObject* objeto() const override { return Cutscene; }
};

// A hand shown while the player stands in the volume.
class ManoEnElVolumen : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    virtual engine::GameObject* mano() const = 0;
};

class OpenIronDoors : public ManoEnElVolumen {
    NOCHE_COMPONENT(OpenIronDoors)
public:
    engine::GameObject* HandFinal = nullptr;

protected:
    engine::GameObject* mano() const override { return HandFinal; }
};

class OpenBoxEnd : public ManoEnElVolumen {
    NOCHE_COMPONENT(OpenBoxEnd)
public:
    engine::GameObject* handObject = nullptr;

protected:
    engine::GameObject* mano() const override { return handObject; }
};

// The secret ending's cast: the old woman gives way to the mother.
class SecretEndingScript : public engine::Behaviour {
    NOCHE_COMPONENT(SecretEndingScript)
public:
    engine::GameObject* vorlaParent = nullptr;
    engine::GameObject* kessalyMom = nullptr;

    void Start() override;
};

// The good ending begins once its body is let go (no longer kinematic).
class StartEnd : public engine::Behaviour {
    NOCHE_COMPONENT(StartEnd)
public:
    engine::Rigidbody* rigidbody = nullptr;
    engine::GameObject* goodEndingObject = nullptr;
    engine::Animator* animator = nullptr;

    void Update() override;

private:
    bool dicho_ = false;
};

// A press (a click, a finger, the use key) while the doors' picture shows opens the iron doors.
class StartFinal2 : public engine::Behaviour {
    NOCHE_COMPONENT(StartFinal2)
public:
    engine::GameObject* ironDoors = nullptr;
    engine::RawImage* rawImage = nullptr;
    engine::Animator* animator = nullptr;

    void Start() override;
    void Update() override;
};

class EndingScript : public engine::Behaviour {
    NOCHE_COMPONENT(EndingScript)
public:
    void LoadMenuScene();
};

class EndScript : public engine::Behaviour {
    NOCHE_COMPONENT(EndScript)
public:
    engine::GameObject* triggerObject = nullptr;
    std::string menuSceneName;  // kept for the scene; the menu is always "Menu"

    void Update() override;
};

class ModeActivate : public engine::Behaviour {
    NOCHE_COMPONENT(ModeActivate)
public:
    engine::GameObject* targetObject = nullptr;
    float activationDelay = 5.0f;

    void Start() override;
    void Activar();
};

// Held too long: once the timer has run `timerThreshold` seconds the body falls and the game is over.
class RivenDie : public engine::Behaviour {
    NOCHE_COMPONENT(RivenDie)
public:
    engine::GameObject* targetObject = nullptr;
    float timerThreshold = 35.0f;
    engine::GameObject* ragdoll = nullptr;
    engine::GameObject* gameOverScreen = nullptr;
    float timer = 0.0f;
    bool isTimerActive = false;

    void Update() override;
    void StartTimer() { isTimerActive = true; }
    void StopTimer() { isTimerActive = false; }

private:
    bool dicho_ = false;
};

// Pushes the camera from where it stands to `point` over five seconds at the start of a scene.
class StartHit : public engine::Behaviour {
    NOCHE_COMPONENT(StartHit)
public:
    static constexpr float kDuracion = 5.0f;
    engine::Transform* point = nullptr;
    engine::Transform* camera = nullptr;

    void Start() override;
    void Update() override;

private:
    glm::vec3 desde_{0.0f};
    float pasado_ = 0.0f;
    bool llego_ = false;
};

}  // namespace noche
