#include "game/EstadoJuego.h"

#include <utility>

#include "engine/app/EventLog.h"
#include "engine/core/World.h"

namespace noche {

void EstadoJuego::Awake() {
    EstadoJuego* kept = servicio<EstadoJuego>(*this);
    if (!kept) {
        world().scenes().DontDestroyOnLoad(gameObject());
    } else if (kept != this) {
        // The menu came back: the settings of the first visit stay.
        duplicate_ = true;
        world().Destroy(&gameObject());
    }
}

void EstadoJuego::OnEnable() {
    if (!duplicate_) SceneService::OnEnable();
}

void EstadoJuego::EstablecerOpciones(Dificultad dif, bool bloqueos, bool crujen, bool fantasma,
                                     std::optional<std::string> codigo) {
    dificultad = dif;
    bloqueosAdicionales = bloqueos;
    pisosCrujen = crujen;
    modoFantasma = fantasma;
    codigoEnEscena = std::move(codigo);
}

void EstadoJuego::RegistrarOpciones() const {
    // A difficulty outside the list (only a broken scene makes one) is logged by its number.
    const auto* nombres = engine::EnumNames<Dificultad>::Get();
    const auto d = static_cast<std::int32_t>(dificultad);
    const nlohmann::json nombre = d >= 0 && static_cast<std::size_t>(d) < nombres->size()
                                      ? nlohmann::json((*nombres)[static_cast<std::size_t>(d)])
                                      : nlohmann::json(d);
    engine::EventLog::Emit(
        world(), "settings",
        {{"dificultad", nombre},
         {"bloqueosAdicionales", bloqueosAdicionales},
         {"pisosCrujen", pisosCrujen},
         {"modoFantasma", modoFantasma},
         {"codigoEnEscena", codigoEnEscena ? nlohmann::json(*codigoEnEscena) : nlohmann::json()}});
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
