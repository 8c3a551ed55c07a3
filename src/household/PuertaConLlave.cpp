/*
 * Opens a door once, either from its trigger or by a direct call to Abrir. The trigger path checks
 * the player's tag and the held key, records where the player stood, then joins Abrir, which
 * pushes or hides the leaf. An exit finally reports the escape to NocheHogar.
 */
#include "household/PuertaConLlave.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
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
    // Both are set before Abrir, which reads them to choose the push direction.
    desde_ = other.gameObject().transform().position();
    abiertaPorAlguien_ = true;
    Abrir();
}

void PuertaConLlave::Abrir() {
    if (abierta) return;
    // Set first, so a later entry or call stops at the guard and the leaf is pushed only once.
    abierta = true;
    if (hoja) {
        if (engine::Rigidbody* cuerpo = hoja->GetComponent<engine::Rigidbody>()) {
            // A leaf with a body gives way: let go, it topples away from whoever opened it.
            engine::Transform& t = hoja->transform();
            glm::vec3 lejos = abiertaPorAlguien_ ? t.position() - desde_ : t.forward();
            lejos.y = 0.0f;
            // A near-zero vector has no usable direction to normalize, so +z stands in for it.
            lejos = glm::length(lejos) > 1e-4f ? glm::normalize(lejos) : glm::vec3(0, 0, 1);
            // A kinematic body ignores forces, so it is released before the impulse.
            cuerpo->setIsKinematic(false);
            // Multiplying by mass cancels the body's weight: a 20 kg leaf gets an impulse of 30,
            // which is still 1.5 m/s.
            cuerpo->AddForceAtPosition(lejos * (kEmpuje * cuerpo->mass()), t.position() + glm::vec3(0, 0.9f, 0),
                                       engine::ForceMode::Impulse);
        } else {
            hoja->SetActive(false);
        }
    }
    if (salida)
        if (NocheHogar* noche = servicio<NocheHogar>(*this)) noche->Escapar();
}

NOCHE_REGISTER(PuertaConLlave, engine::Field("llave", &PuertaConLlave::llave),
               engine::Field("hoja", &PuertaConLlave::hoja), engine::Field("salida", &PuertaConLlave::salida),
               engine::Operation("Abrir", &PuertaConLlave::Abrir))

}  // namespace noche
