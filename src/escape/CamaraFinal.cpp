#include "escape/CamaraFinal.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Requires.h"
#include "game/UI_Canvas.h"
#include "items/ObjetosEnMano.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

namespace noche {

void CamaraFinal::Awake() {
    jugador = world().FindObjectOfType<Jugador>(true);
    psicopata = world().FindObjectOfType<Psicopata>(true);
    animator = engine::RequireComponent<engine::Animator>(*this);
}

void CamaraFinal::Final() {
    // The door opens once; a second call would start a second cinematic over the first.
    if (final_) return;
    final_ = true;
    Invoke(&CamaraFinal::Abrir, 1.0f);
}

void CamaraFinal::Abrir() {
    if (abierto_) return;
    abierto_ = true;
    // The clip's camera path is written in the house's own coordinates: the rig sits at the origin under
    // a parent of its own, whatever it was attached to before.
    engine::GameObject* entidad = world().CreateGameObject("Entidad", gameObject().scene());
    transform().SetParent(&entidad->transform(), true);
    transform().setPosition({0.0f, 0.0f, 0.0f});

    // Nobody is left in the house to be caught, or to catch.
    if (jugador) jugador->gameObject().SetActive(false);
    if (psicopata) psicopata->gameObject().SetActive(false);

    if (animator) animator->setEnabled(true);
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::mujer), "");
    if (animator) animator->Play("Cinematica_1");
}

void CamaraFinal::activar_pantalla_negra() {
    if (UI_Canvas* ui = servicio<UI_Canvas>(world()); ui && ui->pantalla_negra)
        ui->pantalla_negra->SetActive(true);
}

void CamaraFinal::cambiar_de_escena() {
    if (cambiada_) return;
    cambiada_ = true;
    world().scenes().LoadScene("EscenaSalida");
}

NOCHE_REGISTER(CamaraFinal, engine::Operation("Final", &CamaraFinal::Final),
               engine::Operation("Abrir", &CamaraFinal::Abrir),
               engine::Operation("activar_pantalla_negra", &CamaraFinal::activar_pantalla_negra),
               engine::Operation("cambiar_de_escena", &CamaraFinal::cambiar_de_escena))

}  // namespace noche
