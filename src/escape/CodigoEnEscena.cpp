/*
 * At scene start this hides both special objects, then shows at most one of them, chosen by
 * comparing the code kept in EstadoJuego with the two configured codes.
 */
#include "escape/CodigoEnEscena.h"

#include "engine/core/GameObject.h"
#include "game/EstadoJuego.h"

namespace noche {

void CodigoEnEscena::Start() {
    if (primerObjeto) primerObjeto->SetActive(false);
    if (segundoObjeto) segundoObjeto->SetActive(false);
    const EstadoJuego* juego = servicio<EstadoJuego>(world());
    // With no game state or no stored code, both objects stay hidden.
    if (!juego || !juego->codigoEnEscena) return;
    const std::string& codigo = *juego->codigoEnEscena;
    // The first match wins: if both fields held the same code, only primerObjeto would be shown.
    if (codigo == primerCodigo) {
        if (primerObjeto) primerObjeto->SetActive(true);
    } else if (codigo == segundoCodigo) {
        if (segundoObjeto) segundoObjeto->SetActive(true);
    }
}

NOCHE_REGISTER(CodigoEnEscena, engine::Field("primerObjeto", &CodigoEnEscena::primerObjeto).Required(),
               engine::Field("segundoObjeto", &CodigoEnEscena::segundoObjeto).Required(),
               engine::Field("primerCodigo", &CodigoEnEscena::primerCodigo),
               engine::Field("segundoCodigo", &CodigoEnEscena::segundoCodigo))

}  // namespace noche
