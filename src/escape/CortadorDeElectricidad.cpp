/*
 * Offers the cut action while the pliers are in hand and, when used, plays the animation, clears
 * con_electricidad on the linked passage and emits an event.
 */
#include "escape/CortadorDeElectricidad.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "escape/Pasadiso.h"
#include "game/Eventos.h"
#include "items/Cartera.h"
#include "items/Pinza.h"

namespace noche {

void CortadorDeElectricidad::Awake() {
    Elemento::Awake();
    // The animator is looked up through the parents, so the clip can move more than this one
    // object.
    animator = GetComponentInParent<engine::Animator>();
}

void CortadorDeElectricidad::Update() {
    asignar_accion(LlevaEnMano<Pinza>(world()) ? Accion::Cortar : Accion::SinAccion, true);
}

void CortadorDeElectricidad::accion_general() {
    cortar();
}

void CortadorDeElectricidad::cortar() {
    if (animator) animator->Play("Cortar");
    // Cutting again leaves the flag false, but the event below goes out once per cut.
    if (pasadiso) pasadiso->con_electricidad = false;
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::ElectricidadCortada});
}

NOCHE_REGISTER(CortadorDeElectricidad, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("pasadiso", &CortadorDeElectricidad::pasadiso).Required(),
               engine::Operation("cortar", &CortadorDeElectricidad::cortar))

}  // namespace noche
