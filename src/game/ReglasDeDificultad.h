#pragma once
// What each difficulty makes of a night, in one table: the locks the exit door needs, what the house
// places, which of the pursuer's tuned paces it plays, and whether floors creak and the pursuer is a
// ghost. The pursuer's numbers themselves are tuned in the house scene, on the pursuer.

#include <cstdint>

namespace noche {

// One pace of the pursuer: navigation speeds, the alert factor (animation speed while searching; a
// search lasts six times it, in seconds) and how long a knock-out lasts.
struct RitmoDelPsicopata {
    float velocidadPatrulla = 0.0f;
    float velocidadPersecucion = 0.0f;
    float velocidadAlerta = 0.0f;
    float tiempoDormir = 0.0f;
};
// The four paces a house tunes; Fantasma plays the extreme one.
struct RitmosDelPsicopata {
    RitmoDelPsicopata facil, normal, dificil, extrema;
};

// What a night places. Candidate lists get one of their spots shown; the rest are single objects.
namespace coloca {
inline constexpr std::uint32_t Pinzas = 1u << 0, Martillos = 1u << 1, Tenazas = 1u << 2, Codigos = 1u << 3,
                               LlavesOxidadas = 1u << 4;
inline constexpr std::uint32_t Soplete = 1u << 5, LlaveRoja = 1u << 6, LlaveAzul = 1u << 7,
                               CajaDeMadera = 1u << 8, Electricidad = 1u << 9, CandadoRojo = 1u << 10,
                               Madera = 1u << 11, CandadoAzul = 1u << 12, Soga = 1u << 13, Tubo = 1u << 14;
inline constexpr std::uint32_t Herramientas = Pinzas | Martillos | Tenazas | Codigos;
}  // namespace coloca

struct ReglasDeDificultad {
    int trabas;                                    // locks the exit door needs
    int trabasAdicionales;                         // added by the extra locks option
    std::uint32_t coloca;                          // what the house places (coloca::)
    std::uint32_t colocaAdicionales;               // and what the extra locks option adds to it
    RitmoDelPsicopata RitmosDelPsicopata::*ritmo;  // the pursuer's pace
    bool pisosCrujen;
    bool modoFantasma;

    // By the menu's index (EstadoJuego::Dificultad); null for a value outside the list.
    static const ReglasDeDificultad* De(std::int32_t dificultad);
};

// The rules a night plays by: its difficulty's, and whether the extra locks are on.
struct ReglasDeLaNoche {
    const ReglasDeDificultad* reglas = nullptr;  // null for a difficulty outside the list
    bool bloqueosAdicionales = false;

    // Locks the exit door needs; -1 for a difficulty outside the list.
    int trabas() const {
        return reglas ? reglas->trabas + (bloqueosAdicionales ? reglas->trabasAdicionales : 0) : -1;
    }
};

}  // namespace noche
