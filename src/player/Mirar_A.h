#pragma once
// Turns its object toward a target: every frame, or once with a short smooth turn when `activado` is set
// (a full turn also zooms the player's camera in and out). A smooth turn switches the player's camera
// look off; the revival switches it on again.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace engine {
class Camera;
}

namespace noche {

class FP_CameraLook;

class Mirar_A : public engine::Behaviour {
    NOCHE_COMPONENT(Mirar_A)
public:
    enum class Tipo : std::int32_t { Estatico = 0, Suave = 1 };
    enum class Eje : std::int32_t { X = 0, Y = 1, Z = 2, Todos = 3 };

private:
    FP_CameraLook* look = nullptr;

public:
    Tipo tipo = Tipo::Estatico;
    Eje eje = Eje::Todos;
    engine::Transform* objetivo = nullptr;
    float suavidad = 5.0f;
    glm::vec3 offset{0.0f};

private:
    engine::Camera* camara = nullptr;

public:
    bool activado = false;

    // Switched on it turns at once (a smooth turn once); off, it leaves the view alone.
    void Activar(bool activo) {
        setEnabled(activo);
        activado = activo;
    }

    void Awake() override;
    void Update() override;

    engine::Routine FloatLerp(float rotacionFinal, float tiempoLerp);
    engine::Routine Lerp(glm::quat rotacionFinal, float tiempoLerp);
    engine::Routine CambiarField(float valor, float tiempoLerp, bool activarSecundaria);

private:
    int eje_indice = 0;
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::Mirar_A::Tipo, "Estatico", "Suave")
NOCHE_ENUM_NAMES(noche::Mirar_A::Eje, "X", "Y", "Z", "Todos")
