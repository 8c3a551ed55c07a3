#pragma once
// The game mode chosen in the menu. Made with the menu scene the first time it is shown and kept until
// the program ends; a menu loaded again brings a copy that removes itself.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/ReglasDeDificultad.h"
#include "game/Servicio.h"

namespace noche {

class EstadoJuego : public engine::SceneService<EstadoJuego> {
    NOCHE_COMPONENT(EstadoJuego)
public:
    // The menu's difficulty list stores its index directly, so the numbers matter.
    enum class Dificultad : std::int32_t { Extrema = 0, Dificil = 1, Normal = 2, Facil = 3, Fantasma = 4 };
    // What a new game starts with, and what a house started without these settings plays.
    static constexpr Dificultad kPorDefecto = Dificultad::Dificil;

    Dificultad dificultad = kPorDefecto;
    bool bloqueosAdicionales = false;
    bool pisosCrujen = false;
    bool modoFantasma = false;
    std::optional<std::string> codigoEnEscena;

    void Awake() override;

    void EstablecerOpciones(Dificultad dif, bool bloqueos, bool crujen, bool fantasma,
                            std::optional<std::string> codigo);

    // Announces the mode (a ModoDeJuego event, the log's `settings`) each time a game is set up (menu or
    // --scene).
    void RegistrarOpciones() const;

    // The rules of the night these settings make.
    ReglasDeLaNoche reglas() const {
        return {ReglasDeDificultad::De(static_cast<std::int32_t>(dificultad)), bloqueosAdicionales};
    }
    // The rules a house plays by: those of `juego`, or without settings (a house started on its own) the
    // default mode without extra locks.
    static ReglasDeLaNoche ReglasPara(const EstadoJuego* juego) {
        return juego ? juego->reglas()
                     : ReglasDeLaNoche{ReglasDeDificultad::De(static_cast<std::int32_t>(kPorDefecto)), false};
    }

    // The flags a started game derives from its difficulty.
    static bool PisosCrujen(Dificultad dif);
    static bool ModoFantasma(Dificultad dif);
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::EstadoJuego::Dificultad, "Extrema", "Dificil", "Normal", "Facil", "Fantasma")
