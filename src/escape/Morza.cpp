/*
 * Takes the wooden box from the player's hand and, on a second action, crushes it and shows the
 * blue key. The flag caja_colocada ties the steps together: Update uses it to decide whether to
 * offer the action, accion_general uses it to choose between colocar_caja and romper_caja, and
 * each of those flips it. Crushing also reports a noise to the pursuer.
 */
#include "escape/Morza.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Requires.h"
#include "engine/physics/Collider.h"
#include "game/Eventos.h"
#include "items/CajaDeMadera.h"
#include "items/Cartera.h"
#include "items/ObjetosEnMano.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

namespace noche {

void Morza::Awake() {
    Elemento::Awake();
    // Settled here so that Start has a key to hide, and before colocar_caja adds the box as one
    // more child.
    if (!llave_azul) llave_azul = transform().GetChildObject(0);
    animator = engine::RequireComponent<engine::Animator>(*this);
    psicopata = world().FindObjectOfType<Psicopata>(true);
}

void Morza::Start() {
    if (llave_azul) llave_azul->SetActive(false);
}

void Morza::Update() {
    // Before placing, the box must be in hand; once it is in the vise, empty hands will do.
    // Crushing clears caja_colocada, so the first condition applies again.
    const bool puede = caja_de_madera && (caja_colocada || LlevaEnMano<CajaDeMadera>(world()));
    asignar_accion(puede ? Accion::Agarrar : Accion::SinAccion, true);
}

void Morza::accion_general() {
    if (caja_colocada)
        romper_caja();
    else
        colocar_caja();
}

void Morza::colocar_caja() {
    if (!caja_de_madera) return;
    CajaDeMadera& caja = *caja_de_madera;
    caja.gameObject().SetActive(true);
    if (auto* coll = caja.GetComponent<engine::Collider>()) coll->setIsTrigger(true);
    // The box gives up its own action, leaving the vise as the one to use for the crush.
    caja.asignar_accion(Accion::SinAccion, true);
    // Parenting comes first because the position and angles set next are local to the vise.
    caja.transform().SetParent(&transform(), false);
    caja.transform().setLocalPosition(caja_posicion);
    caja.transform().setLocalEulerAngles(caja_rotacion);
    caja.inmovilizar();
    caja.colocar();
    // The box goes into the vise straight from the hand: it is not dropped, so it makes no landing noise.
    ObjetosEnMano::vaciar_manos(world());
    // Cartera holds its own pointer to the held object, so it is cleared too and does not go on
    // naming a box that now sits in the vise.
    if (Cartera* cartera = servicio<Cartera>(world())) cartera->objeto_en_mano = nullptr;
    caja_colocada = true;
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::CajaColocada});
}

void Morza::romper_caja() {
    if (!caja_de_madera) return;
    caja_de_madera->explotar();
    if (llave_azul) llave_azul->SetActive(true);
    if (animator) animator->Play("Cerrar");
    caja_colocada = false;
    caja_de_madera->trigger(false);
    // The crack is heard where the player stands, not at the vise.
    if (psicopata) {
        // The Jugador component is preferred and the tag is the fallback; if neither is found, no
        // noise is reported.
        engine::Transform* jugador = nullptr;
        if (auto* j = world().FindObjectOfType<Jugador>())
            jugador = &j->transform();
        else if (engine::GameObject* g = world().FindWithTag("Jugador"))
            jugador = &g->transform();
        // Not forced, unlike the noise Pasadiso reports when the player escapes through a hole.
        if (jugador) psicopata->nuevo_ruido(jugador, false);
    }
    world().events().Emit(MecanismoAccionado{gameObject().name(), Mecanismo::CajaAplastada});
}

NOCHE_REGISTER(Morza, engine::Inherit(Elemento::StaticClassInfo()),
               engine::Field("caja_de_madera", &Morza::caja_de_madera).Required(),
               engine::Field("caja_posicion", &Morza::caja_posicion),
               engine::Field("caja_rotacion", &Morza::caja_rotacion),
               engine::Field("llave_azul", &Morza::llave_azul),
               engine::Field("caja_colocada", &Morza::caja_colocada),
               engine::Operation("colocar_caja", &Morza::colocar_caja),
               engine::Operation("romper_caja", &Morza::romper_caja))

}  // namespace noche
