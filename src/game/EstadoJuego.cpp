/*
 * Holds the chosen game mode across scene loads and passes it on. The setter stores the menu's
 * choices, RegistrarOpciones emits them as one event, and the static helpers read a difficulty's
 * flags from the rules table.
 */
#include "game/EstadoJuego.h"

#include <utility>

#include "engine/core/World.h"
#include "game/Eventos.h"

namespace noche {

void EstadoJuego::Awake() {
    // The menu came back: the settings of the first visit stay.
    KeepFirstAcrossLoads();
}

// Stores the flags exactly as given; they are not derived from dif here, so the caller must pass
// matching values.
void EstadoJuego::EstablecerOpciones(Dificultad dif, bool bloqueos, bool crujen, bool fantasma,
                                     std::optional<std::string> codigo) {
    dificultad = dif;
    bloqueosAdicionales = bloqueos;
    pisosCrujen = crujen;
    modoFantasma = fantasma;
    codigoEnEscena = std::move(codigo);
}

// The code travels as a view into codigoEnEscena, without a copy, so a listener that wants to keep
// it must copy it during delivery. An unset code stays nullopt.
void EstadoJuego::RegistrarOpciones() const {
    world().events().Emit(ModoDeJuego{static_cast<std::int32_t>(dificultad), bloqueosAdicionales, pisosCrujen,
                                      modoFantasma,
                                      codigoEnEscena ? std::optional<std::string_view>(*codigoEnEscena)
                                                     : std::nullopt});
}

// A difficulty outside the table has no rules and counts as false.
bool EstadoJuego::PisosCrujen(Dificultad dif) {
    const ReglasDeDificultad* r = ReglasDeDificultad::De(static_cast<std::int32_t>(dif));
    return r && r->pisosCrujen;
}

bool EstadoJuego::ModoFantasma(Dificultad dif) {
    const ReglasDeDificultad* r = ReglasDeDificultad::De(static_cast<std::int32_t>(dif));
    return r && r->modoFantasma;
}

NOCHE_REGISTER(EstadoJuego, engine::Field("dificultad", &EstadoJuego::dificultad),
               engine::Field("bloqueosAdicionales", &EstadoJuego::bloqueosAdicionales),
               engine::Field("pisosCrujen", &EstadoJuego::pisosCrujen),
               engine::Field("modoFantasma", &EstadoJuego::modoFantasma),
               engine::Field("codigoEnEscena", &EstadoJuego::codigoEnEscena))

}  // namespace noche
