/*
 * Keeps one raycast result per frame, shared by Update and the two queries. Both queries refresh
 * it through Mirar() first, so their answer does not depend on which component updates earlier;
 * while this one is disabled they answer from the last result.
 */
#include "player/Vista.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Layers.h"
#include "items/Cartera.h"
#include "items/Elemento.h"

namespace noche {

void Vista::Update() {
    Mirar();
}

void Vista::Mirar() {
    const std::int64_t cuadro = world().time().frameCount();
    if (cuadro == ultimo_cuadro_) return;
    ultimo_cuadro_ = cuadro;
    // Cleared before the early returns below, so a ray that hits nothing leaves no element from an
    // earlier frame.
    elemento_en_vista = nullptr;
    auto* fisica = world().GetSubsystem<engine::PhysicsWorld>();
    if (!fisica) return;
    // Static geometry is in the mask to stop the ray: a wall at 1 m hides an element at 1.5 m, and
    // the layer test below then discards the wall.
    constexpr std::uint32_t kAlcanzable =
        mascara::Estatico | mascara::Elemento | mascara::ElementoConColision | mascara::Hueso;
    // An element that parked itself this frame must already be out of the way, physics step or not.
    fisica->SyncTransforms();
    engine::RaycastHit hit;
    if (!fisica->Raycast(transform().position(), transform().forward(), hit, distancia_minima, kAlcanzable))
        return;
    if (!hit.collider) return;
    engine::GameObject& g = hit.collider->gameObject();
    if (g.layer() == capa::Estatico) return;
    elemento_en_vista = g.GetComponent<Elemento>();
}

int Vista::obtener_elemento() {
    if (isActiveAndEnabled()) Mirar();
    if (Cartera* cartera = servicio<Cartera>(world()); cartera && cartera->contiene_hueso()) return -1;
    if (!elemento_en_vista || elemento_en_vista->accion == Elemento::Accion::SinAccion) return -1;
    return static_cast<int>(elemento_en_vista->accion);
}

bool Vista::algun_objeto_en_vista() {
    if (isActiveAndEnabled()) Mirar();
    return elemento_en_vista != nullptr;
}

NOCHE_REGISTER(Vista, engine::Field("distancia_minima", &Vista::distancia_minima))

}  // namespace noche
