/*
 * Runs the exit scene on a timetable laid down in Start: the camera animation begins at once, and
 * two delayed calls bring up the end sign and load the menu.
 */
#include "escape/EstadoEscenaSalida.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/UI_Canvas.h"

namespace noche {

void EstadoEscenaSalida::Start() {
    if (camara)
        if (auto* animator = camara->GetComponent<engine::Animator>()) animator->Play("CamaraEscapar");
    // Both delays count from Start, so the menu load follows the sign by 12.0 - 9.7 = 2.3 s.
    // Neither call depends on the other: without a sign the menu still loads.
    Invoke(&EstadoEscenaSalida::activar_cartel_fin, kCartelFin);
    Invoke(&EstadoEscenaSalida::cambiar_escena, kMenu);
}

void EstadoEscenaSalida::activar_cartel_fin() {
    if (UI_Canvas* ui = servicio<UI_Canvas>(world()); ui && ui->cartel_fin) ui->cartel_fin->SetActive(true);
}

void EstadoEscenaSalida::cambiar_escena() {
    world().scenes().LoadScene("Menu");
}

NOCHE_REGISTER(EstadoEscenaSalida, engine::Field("camara", &EstadoEscenaSalida::camara).Required(),
               engine::Operation("activar_cartel_fin", &EstadoEscenaSalida::activar_cartel_fin),
               engine::Operation("cambiar_escena", &EstadoEscenaSalida::cambiar_escena))

}  // namespace noche
