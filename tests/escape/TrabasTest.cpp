// The exit door's count and the six locks that feed it.
#include <gtest/gtest.h>

#include "escape/MundoEscape.h"
#include "escape/PuertaFinal.h"

namespace noche::pruebas {
namespace {

using D = EstadoJuego::Dificultad;

TEST(PuertaFinalObjetivo, TablaPorDificultadYBloqueosAdicionales) {
    struct Caso {
        D dificultad;
        int sin_extra, con_extra;
    };
    const Caso casos[] = {
        {D::Extrema, 6, 6},  {D::Dificil, 5, 6},          {D::Normal, 4, 5},           {D::Facil, 3, 4},
        {D::Fantasma, 5, 6}, {static_cast<D>(7), -1, -1}, {static_cast<D>(-1), -1, -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.dificultad));
        EXPECT_EQ(PuertaFinal::trabas_para(c.dificultad, false), c.sin_extra);
        EXPECT_EQ(PuertaFinal::trabas_para(c.dificultad, true), c.con_extra);
    }
}

}  // namespace
}  // namespace noche::pruebas
