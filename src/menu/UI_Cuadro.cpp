/*
 * Update polls the difficulty, uses it as an index into cuadrosDificultad and, when that picture
 * is not active, hides the others before showing it.
 */
#include "menu/UI_Cuadro.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "menu/EstadoMenu.h"

namespace noche {

void UI_Cuadro::Awake() {
    estadoMenu = world().FindObjectOfType<EstadoMenu>();
}

void UI_Cuadro::Update() {
    if (!estadoMenu) return;
    const int d = estadoMenu->Dificultad();
    // With three pictures 0 to 2 pass, while -1 or 3 leaves the pictures as they are.
    if (d < 0 || static_cast<std::size_t>(d) >= cuadrosDificultad.size()) return;
    engine::GameObject* elegido = cuadrosDificultad[static_cast<std::size_t>(d)];
    if (!elegido || elegido->activeSelf()) return;
    for (engine::GameObject* c : cuadrosDificultad)
        if (c && c->activeSelf()) c->SetActive(false);
    elegido->SetActive(true);
}

NOCHE_REGISTER(UI_Cuadro, engine::Field("cuadrosDificultad", &UI_Cuadro::cuadrosDificultad))

}  // namespace noche
