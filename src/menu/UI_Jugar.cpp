/*
 * A press goes one of two ways by tipo: Carpeta asks for a sound and starts the game, Inicial asks
 * for a sound, jolts the button and has the menu open the folder. origen and animacion hold the
 * state of a running jolt; Reponer moves the button back and clears both.
 */
#include "menu/UI_Jugar.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "menu/EstadoMenu.h"

namespace noche {

void UI_Jugar::Awake() {
    if (!estadoMenu) estadoMenu = world().FindObjectOfType<EstadoMenu>();
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
}

// A menu hidden mid-jolt leaves the button where it was.
void UI_Jugar::OnDisable() {
    if (origen) Reponer();
}

void UI_Jugar::OnPointerDown(const engine::PointerEvent&) {
    if (!estadoMenu) return;
    if (tipo == Tipo::Carpeta) {
        estadoMenu->reproducir_sonido_seleccionar(2, 0.5f);
        estadoMenu->Jugar();
        return;
    }
    estadoMenu->reproducir_sonido_seleccionar(1, 0.5f);
    if (animacion) {
        // Stopped and put back first, so that the new routine reads the resting place: from x 100
        // it goes to 110 again, not on to 120.
        StopCoroutine(*animacion);
        Reponer();
    }
    animacion = StartCoroutine(Animacion());
    estadoMenu->ActivarCarpeta(0.2f);
}

engine::Routine UI_Jugar::Animacion() {
    const glm::vec3 p = transform().position();
    origen = p;
    transform().setPosition({p.x + 10.0f, p.y + 5.0f, 0.0f});
    co_await engine::WaitForSeconds(0.1f);
    Reponer();
}

void UI_Jugar::Reponer() {
    if (origen) transform().setPosition({origen->x, origen->y, 0.0f});
    origen.reset();
    animacion.reset();
}

NOCHE_REGISTER(UI_Jugar, engine::Field("tipo", &UI_Jugar::tipo),
               engine::Field("estadoMenu", &UI_Jugar::estadoMenu),
               engine::Field("rectTransform", &UI_Jugar::rectTransform))

}  // namespace noche
