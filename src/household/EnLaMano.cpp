/*
 * Matches enMano's active state each frame to whether Cartera holds objeto.
 */
#include "household/EnLaMano.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "items/Cartera.h"
#include "items/Objeto.h"

namespace noche {

void EnLaMano::Update() {
    if (!objeto || !enMano) return;
    const Cartera* cartera = servicio<Cartera>(*this);
    // Cartera points to a component, so its game object is what gets compared. With no Cartera or
    // an empty hand the result is false and enMano is put away.
    const bool llevado = cartera && cartera->objeto_en_mano && &cartera->objeto_en_mano->gameObject() == objeto;
    if (enMano->activeSelf() != llevado) enMano->SetActive(llevado);
}

NOCHE_REGISTER(EnLaMano, engine::Field("objeto", &EnLaMano::objeto).Required(),
               engine::Field("enMano", &EnLaMano::enMano).Required())

}  // namespace noche
