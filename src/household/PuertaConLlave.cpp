#include "household/PuertaConLlave.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "household/NocheHogar.h"
#include "items/Cartera.h"
#include "items/Objeto.h"

namespace noche {

void PuertaConLlave::OnTriggerEnter(engine::Collider& other) {
    if (abierta || !other.CompareTag("Jugador")) return;
    if (llave) {
        const Cartera* cartera = servicio<Cartera>(*this);
        if (!cartera || !cartera->objeto_en_mano || &cartera->objeto_en_mano->gameObject() != llave) return;
    }
    Abrir();
}

void PuertaConLlave::Abrir() {
    if (abierta) return;
    abierta = true;
    if (hoja) hoja->SetActive(false);
    if (salida)
        if (NocheHogar* noche = servicio<NocheHogar>(*this)) noche->Escapar();
}

NOCHE_REGISTER(PuertaConLlave, engine::Field("llave", &PuertaConLlave::llave),
               engine::Field("hoja", &PuertaConLlave::hoja), engine::Field("salida", &PuertaConLlave::salida),
               engine::Operation("Abrir", &PuertaConLlave::Abrir))

}  // namespace noche
