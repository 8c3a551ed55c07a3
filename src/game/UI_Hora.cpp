/*
 * Rewrites the hour label on every enable, using the Text that Awake found on the same object.
 */
#include "game/UI_Hora.h"

#include <string>

#include "game/EstadoEscena.h"
#include "game/ManagerIdioma.h"

namespace noche {

void UI_Hora::Awake() {
    texto = GetComponent<engine::Text>();
}

void UI_Hora::OnEnable() {
    const EstadoEscena* estado = servicio<EstadoEscena>(world());
    if (!texto || !estado) return;
    std::string sufijo;
    if (estado->ObtenerHora() == 5) {
        // With no language service the label falls back to English, the same as language 0.
        const bool ingles =
            !servicio<ManagerIdioma>(world()) || servicio<ManagerIdioma>(world())->ObtenerIdioma() == 0;
        sufijo = ingles ? " The last day " : " The last day";
    }
    // Back to opaque white, so an earlier tint or fade does not carry over.
    texto->color = {1.0f, 1.0f, 1.0f, 1.0f};
    texto->text = estado->ObtenerHoraEnTexto() + sufijo;
}

NOCHE_REGISTER(UI_Hora)

}  // namespace noche
