#include "items/LlaveRoja.h"

#include "items/CajaFuerte.h"
#include "items/ObjetosEnMano.h"

namespace noche {

namespace {
bool SePuedeTomar(const CajaFuerte* caja) {
    return caja && caja->abierta;
}
}  // namespace

void LlaveRoja::Update() {
    // Off the selection layer while the safe is shut, so the ray cannot reach it through the door.
    asignar_accion(SePuedeTomar(caja_fuerte) ? Accion::Agarrar : Accion::SinAccion, true);
}

void LlaveRoja::accion_general() {
    if (!SePuedeTomar(caja_fuerte)) return;
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::llaveRoja), "E_Llave");
}

NOCHE_REGISTER(LlaveRoja, engine::Inherit(Objeto::StaticClassInfo()),
               engine::Field("caja_fuerte", &LlaveRoja::caja_fuerte).Required())

}  // namespace noche
