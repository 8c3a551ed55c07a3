/*
 * Adds cargada and disparar to what Objeto registers; the base disparar does nothing.
 */
#include "items/Arma.h"

namespace noche {

NOCHE_REGISTER(Arma, engine::Inherit(Objeto::StaticClassInfo()), engine::Field("cargada", &Arma::cargada),
               engine::Operation("disparar", &Arma::disparar))

}  // namespace noche
