#include "player/UI_Agacharse.h"

#include <cstddef>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "player/Controlador.h"

namespace noche {

void UI_Agacharse::OnPointerDown(const engine::PointerEvent&) {
    Controlador* c = Controlador::controlador;
    if (!c) return;
    const bool agachado = c->agacharse(false);
    const std::size_t i = agachado ? 0 : 1;
    if (c->imagenSuperiorIzquierda && i < iconos.size()) c->imagenSuperiorIzquierda->sprite = iconos[i];
}

NOCHE_REGISTER(UI_Agacharse, engine::Field("iconos", &UI_Agacharse::iconos))

}  // namespace noche
