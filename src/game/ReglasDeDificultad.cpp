/*
 * Keeps the rules of each difficulty in a constant table whose position is the difficulty's
 * number, so the rows must stay in the order of EstadoJuego::Dificultad. Base and extra values sit
 * side by side and are combined by the users of the table: Facil needs 3 locks, or 3 + 1 = 4 with
 * the extra ones. The pace is a pointer to a member, so a row names which pace to use while the
 * numbers stay with the pursuer.
 */
#include "game/ReglasDeDificultad.h"

#include <array>
#include <cstddef>

namespace noche {

namespace {

using namespace coloca;
using R = RitmosDelPsicopata;

// What every night from Normal up places.
constexpr std::uint32_t kCasa = Herramientas | LlavesOxidadas | LlaveRoja | LlaveAzul | CajaDeMadera |
                                Electricidad | CandadoRojo | Madera | CandadoAzul;

// In the menu's order: Extrema, Dificil, Normal, Facil, Fantasma.
constexpr std::array<ReglasDeDificultad, 5> kReglas{{
    {.trabas = 6,
     .trabasAdicionales = 0,
     .coloca = kCasa | Soplete | Soga | Tubo,
     .colocaAdicionales = 0,
     .ritmo = &R::extrema,
     .pisosCrujen = true,
     .modoFantasma = false},
    {.trabas = 5,
     .trabasAdicionales = 1,
     .coloca = kCasa | Soga,
     .colocaAdicionales = Soplete | Tubo,
     .ritmo = &R::dificil,
     .pisosCrujen = true,
     .modoFantasma = false},
    {.trabas = 4,
     .trabasAdicionales = 1,
     .coloca = kCasa,
     .colocaAdicionales = Soga,
     .ritmo = &R::normal,
     .pisosCrujen = false,
     .modoFantasma = false},
    {.trabas = 3,
     .trabasAdicionales = 1,
     .coloca = Herramientas | LlaveRoja | Electricidad | CandadoRojo | Madera,
     .colocaAdicionales = LlavesOxidadas | LlaveAzul | CajaDeMadera | CandadoAzul,
     .ritmo = &R::facil,
     .pisosCrujen = false,
     .modoFantasma = false},
    // The hard night's house, with the extreme pursuer, which cannot hurt.
    {.trabas = 5,
     .trabasAdicionales = 1,
     .coloca = kCasa | Soga,
     .colocaAdicionales = Soplete | Tubo,
     .ritmo = &R::extrema,
     .pisosCrujen = true,
     .modoFantasma = true},
}};

}  // namespace

// The pointer leads into the static table, so it stays valid for the whole run and must not be
// deleted. Indices 0 to 4 find a row; -1 and 5 give null, which callers have to check.
const ReglasDeDificultad* ReglasDeDificultad::De(std::int32_t dificultad) {
    if (dificultad < 0 || static_cast<std::size_t>(dificultad) >= kReglas.size()) return nullptr;
    return &kReglas[static_cast<std::size_t>(dificultad)];
}

}  // namespace noche
