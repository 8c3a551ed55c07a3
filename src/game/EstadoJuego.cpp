#include "game/EstadoJuego.h"

#include <utility>

#include "engine/core/World.h"

namespace noche {

void EstadoJuego::Awake() {
    if (!estadoJuego) {
        estadoJuego = this;
        world().scenes().DontDestroyOnLoad(gameObject());
    } else if (estadoJuego != this) {
        // The menu came back: the settings of the first visit stay.
        world().Destroy(&gameObject());
    }
}

void EstadoJuego::OnDestroy() {
    if (estadoJuego == this) estadoJuego = nullptr;
}

void EstadoJuego::EstablecerOpciones(Dificultad dif, bool bloqueos, bool crujen, bool fantasma,
                                     std::optional<std::string> codigo) {
    dificultad = dif;
    bloqueosAdicionales = bloqueos;
    pisosCrujen = crujen;
    modoFantasma = fantasma;
    codigoEnEscena = std::move(codigo);
}

bool EstadoJuego::PisosCrujen(Dificultad dif) {
    return dif == Dificultad::Extrema || dif == Dificultad::Dificil || dif == Dificultad::Fantasma;
}

bool EstadoJuego::ModoFantasma(Dificultad dif) {
    return dif == Dificultad::Fantasma;
}

NOCHE_REGISTER(EstadoJuego, engine::Field("dificultad", &EstadoJuego::dificultad),
               engine::Field("bloqueosAdicionales", &EstadoJuego::bloqueosAdicionales),
               engine::Field("pisosCrujen", &EstadoJuego::pisosCrujen),
               engine::Field("modoFantasma", &EstadoJuego::modoFantasma),
               engine::Field("codigoEnEscena", &EstadoJuego::codigoEnEscena))

}  // namespace noche
