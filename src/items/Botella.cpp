#include "items/Botella.h"

#include <string>

#include "items/ObjetosEnMano.h"

namespace noche {

void Botella::accion_general() {
    Objeto::accion_general();
    const int n = static_cast<int>(tipo);
    // A type out of range (a bad scene value) shows nothing rather than another bottle.
    if (n < 0 || n > 2) return;
    const auto modelo = static_cast<ObjetosEnMano::Modelo>(ObjetosEnMano::botella_1 + n);
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), modelo),
                                    "E_Botella_" + std::to_string(n + 1));
}

NOCHE_REGISTER(Botella, engine::Inherit(Objeto::StaticClassInfo()), engine::Field("tipo", &Botella::tipo))

}  // namespace noche
