/*
 * Opens a drawer, a cupboard door or a piece of furniture once and makes the element inside
 * usable. Start takes the action away from that element; abrir gives it back, plays the animation,
 * drops the pull's own action and chooses a sound by tipo.
 */
#include "escape/Tirador.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Sonidos.h"

namespace noche {

void Tirador::Awake() {
    Elemento::Awake();
    animator = GetComponentInParent<engine::Animator>();
}

void Tirador::Start() {
    asignar_accion(Accion::Agarrar, true);
    // Only the first child is looked at. With no child, or none that has an Elemento,
    // objeto_guardado stays null and the pull opens all the same.
    if (engine::Transform* hijo = transform().GetChild(0))
        objeto_guardado = hijo->gameObject().GetComponent<Elemento>();
    // Hidden from the view ray, so nothing is taken through the gaps of a closed drawer.
    if (objeto_guardado) objeto_guardado->asignar_accion(Accion::SinAccion, true);
}

void Tirador::accion_general() {
    // There is no closing branch, so a use after the first does nothing.
    if (!esta_abierto) abrir();
}

void Tirador::abrir() {
    if (objeto_guardado) objeto_guardado->asignar_accion(Accion::Agarrar, true);
    if (animator) animator->Play("Abrir");
    esta_abierto = true;
    asignar_accion(Accion::SinAccion, true);

    Sonidos* s = servicio<Sonidos>(world());
    // Sound comes last, so a scene without Sonidos has already opened the pull and freed its
    // contents by this point.
    if (!s) return;
    const glm::vec3 p = transform().position();
    switch (tipo) {
        case Tipo::Cajon:
            engine::AudioSource::PlayClipAtPoint(world(), s->abrir_cajon, p, 0.5f);
            break;
        case Tipo::Puerta:
            engine::AudioSource::PlayClipAtPoint(world(), s->Elegir(s->abrir_puerta_pequeña), p, 0.4f);
            break;
        case Tipo::Pasadiso:
            engine::AudioSource::PlayClipAtPoint(world(), s->arrastrar_mueble, p, 0.15f);
            break;
        // This kind opens without a sound.
        case Tipo::Otro:
            break;
    }
}

NOCHE_REGISTER(Tirador, engine::Inherit(Elemento::StaticClassInfo()), engine::Field("tipo", &Tirador::tipo),
               engine::Operation("abrir", &Tirador::abrir))

}  // namespace noche
