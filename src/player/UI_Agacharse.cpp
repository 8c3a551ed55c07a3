#include "player/UI_Agacharse.h"

#include <cstddef>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "player/Controlador.h"

namespace noche {

void UI_Agacharse::OnPointerDown(const engine::PointerEvent&) {
    Controlador* c = servicio<Controlador>(world());
    if (!c) return;
    Mostrar(c->agacharse(false));
}

void UI_Agacharse::Mostrar(bool agachado) {
    Controlador* c = servicio<Controlador>(world());
    const std::size_t i = agachado ? 0 : 1;
    if (c && c->imagenSuperiorIzquierda && i < iconos.size()) c->imagenSuperiorIzquierda->sprite = iconos[i];
}

void UI_Agacharse::OnEnable() {
    // Back after the keyboard had the player: the keyboard's C may have crouched or stood them meanwhile.
    if (Controlador* controlador = servicio<Controlador>(world()); visto_ && controlador)
        Mostrar(controlador->agachado());
    visto_ = true;
}

NOCHE_REGISTER(UI_Agacharse, engine::Field("iconos", &UI_Agacharse::iconos))

}  // namespace noche
