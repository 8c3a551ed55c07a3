/*
 * Turns the object toward objetivo in one of two ways. The static kind aims afresh in each Update
 * and ignores activado. The smooth kind waits for activado, takes the target's direction at that
 * moment and hands it to coroutines that finish the turn over later fixed steps, so a target that
 * moves afterwards is not followed.
 */
#include "player/Mirar_A.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/Camara.h"
#include "player/FP_CameraLook.h"

namespace noche {

namespace {

constexpr float kGiro = 0.25f;

// The shortest signed turn from one angle to another, degrees.
float DiferenciaAngulo(float desde, float hasta) {
    // From 350 to 10 the raw difference is -340, which becomes +20: the short way round, through
    // zero.
    float d = std::fmod(hasta - desde, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

glm::quat MirarHacia(glm::vec3 direccion) {
    // With the target on the object's own position there is no direction to normalize, so the
    // result is no rotation.
    if (glm::dot(direccion, direccion) < 1e-12f) return glm::quat(1, 0, 0, 0);
    direccion = glm::normalize(direccion);
    glm::vec3 up(0, 1, 0);
    // Looking almost straight up or down, the usual up vector is nearly parallel to the view and
    // gives no usable sideways axis, so Z stands in.
    if (std::abs(glm::dot(direccion, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    return glm::quatLookAtLH(direccion, up);
}

}  // namespace

void Mirar_A::Awake() {
    look = world().FindObjectOfType<FP_CameraLook>(true);
    // The player's camera: the one under the camera marker, else the first in the scene.
    if (auto* marca = world().FindObjectOfType<Camara>(true)) camara = marca->GetComponent<engine::Camera>();
    if (!camara) camara = world().FindObjectOfType<engine::Camera>(true);
}

void Mirar_A::Update() {
    if (!objetivo) return;
    if (tipo == Tipo::Estatico) {
        transform().LookAt(objetivo->position());
        return;
    }
    if (tipo != Tipo::Suave || !activado) return;
    const glm::quat r = MirarHacia(objetivo->position() - transform().position());
    switch (eje) {
        case Eje::X:
        case Eje::Y:
        case Eje::Z:
            // The enum's value doubles as the index into the Euler angles: X is 0, Y is 1, Z is 2.
            // FloatLerp reads it again at each step.
            eje_indice = static_cast<int>(eje);
            StartCoroutine(FloatLerp(engine::EulerFromQuat(r)[eje_indice], kGiro));
            break;
        case Eje::Todos:
            StartCoroutine(Lerp(r, kGiro));
            StartCoroutine(CambiarField(25.0f, 0.5f, true));
            break;
        default:
            break;
    }
    if (look) look->setEnabled(false);
    // Cleared so the next frame does not start the coroutines again; Activar(true) arms another
    // turn.
    activado = false;
}

engine::Routine Mirar_A::FloatLerp(float rotacionFinal, float tiempoLerp) {
    const float t0 = world().time().time();
    while (world().time().time() < t0 + tiempoLerp) {
        const float t = (world().time().time() - t0) / tiempoLerp;
        // Only the chosen angle turns; the other two stay as they are.
        glm::vec3 angulos = transform().eulerAngles();
        // The fraction applies to what is left of the turn, not to the whole: halfway through the
        // time, a step closes half of the remaining gap.
        angulos[eje_indice] += DiferenciaAngulo(angulos[eje_indice], rotacionFinal) * t;
        transform().setEulerAngles(angulos);
        co_await engine::WaitForFixedUpdate{};
    }
}

engine::Routine Mirar_A::Lerp(glm::quat rotacionFinal, float tiempoLerp) {
    const float t0 = world().time().time();
    while (world().time().time() < t0 + tiempoLerp) {
        const float t = (world().time().time() - t0) / tiempoLerp;
        transform().setRotation(glm::slerp(transform().rotation(), rotacionFinal, t));
        co_await engine::WaitForFixedUpdate{};
    }
}

engine::Routine Mirar_A::CambiarField(float valor, float tiempoLerp, bool activarSecundaria) {
    if (!camara) co_return;
    const float f0 = camara->fieldOfView;
    const float t0 = world().time().time();
    while (world().time().time() < t0 + tiempoLerp) {
        const float t = (world().time().time() - t0) / tiempoLerp;
        camara->fieldOfView = glm::mix(f0, valor, t);
        co_await engine::WaitForFixedUpdate{};
    }
    // The loop ends before the fraction reaches 1, so the exact value is set here and the zoom
    // back starts from it.
    camara->fieldOfView = valor;
    // Zoomed in on the target, then back to the usual view.
    if (activarSecundaria) StartCoroutine(CambiarField(60.0f, 1.0f, false));
}

NOCHE_REGISTER(Mirar_A, engine::Field("tipo", &Mirar_A::tipo), engine::Field("eje", &Mirar_A::eje),
               engine::Field("objetivo", &Mirar_A::objetivo), engine::Field("suavidad", &Mirar_A::suavidad),
               engine::Field("offset", &Mirar_A::offset), engine::Field("activado", &Mirar_A::activado))

}  // namespace noche
