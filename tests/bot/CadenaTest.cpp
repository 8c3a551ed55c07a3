// The order the automated player works a night's chain in: from what it knows, the steps that make
// progress now, the thing in hand first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/Cadena.h"

namespace noche::bot {
namespace {

using Q = Paso::Que;

// Starts from a default state and marks only the given locks as pending, so hands, flags and
// everything else keep their defaults. The lock's enum value is the index into pendiente, so the
// enum and that array have to stay in step.
EstadoCadena Con(std::initializer_list<Traba> trabas) {
    EstadoCadena e;
    for (Traba t : trabas) e.pendiente[static_cast<int>(t)] = true;
    return e;
}

// Writes the steps out for failure messages. Whatever is neither Tomar nor Usar prints as "shoot",
// so a further kind of step would need its own word here.
std::string Texto(const std::vector<Paso>& pasos) {
    std::string s;
    for (const Paso& p : pasos)
        s += std::string(p.que == Q::Tomar ? "take " : p.que == Q::Usar ? "use " : "shoot ") +
             std::string(NombreDe(p.cosa)) + "; ";
    return s;
}

// Each row gives a state and the steps the list must open with; what follows that opening is not
// compared, so a row's label can say more than the row checks.
TEST(Cadena, LosPasosSiguenLoQueCadaTrabaEspera) {
    struct Caso {
        const char* que;
        EstadoCadena estado;
        std::vector<Paso> primeros;  // the steps the list must begin with, in this order
    };
    // The locks are set first and the row's change comes after, on a local copy, so no row affects
    // another. The change is taken as auto because every lambda has its own type.
    auto con = [](std::initializer_list<Traba> t, auto cambio) {
        EstadoCadena e = Con(t);
        cambio(e);
        return e;
    };
    const auto nada = [](EstadoCadena&) {};
    // Several rows follow one lock through its stages. For CandadoRojo the hammer goes to Espejo,
    // a broken mirror leads to Codigo, the note in hand to CajaFuerte, and an open safe to
    // LlaveRoja. That last row leaves espejoRoto unset, so the open safe alone must be enough.
    const std::vector<Caso> casos = {
        {"the easy night's three locks, hands empty", Con({Traba::Electricidad, Traba::CandadoRojo, Traba::Madera}),
         {{Q::Tomar, Cosa::Pinza}, {Q::Tomar, Cosa::Tenaza}, {Q::Tomar, Cosa::Martillo}}},
        {"pliers in hand: the fuse box, then the lock",
         con({Traba::Electricidad}, [](EstadoCadena& e) { e.enMano = Cosa::Pinza; }),
         {{Q::Usar, Cosa::CajaDeFusibles}, {Q::Usar, Cosa::TrabaElectricidad}}},
        {"the fuse box cut: the lock alone",
         con({Traba::Electricidad}, [](EstadoCadena& e) { e.enMano = Cosa::Pinza; e.fusiblesCortados = true; }),
         {{Q::Usar, Cosa::TrabaElectricidad}}},
        {"the hammer breaks the mirror before the safe's note is worth taking",
         con({Traba::CandadoRojo}, [](EstadoCadena& e) { e.enMano = Cosa::Martillo; }), {{Q::Usar, Cosa::Espejo}}},
        {"the mirror broken: the note, then the safe",
         con({Traba::CandadoRojo}, [](EstadoCadena& e) { e.espejoRoto = true; }), {{Q::Tomar, Cosa::Codigo}}},
        {"the note in hand at a broken mirror opens the safe",
         con({Traba::CandadoRojo}, [](EstadoCadena& e) { e.espejoRoto = true; e.enMano = Cosa::Codigo; }),
         {{Q::Usar, Cosa::CajaFuerte}}},
        {"the safe open: the red key", con({Traba::CandadoRojo}, [](EstadoCadena& e) { e.cajaFuerteAbierta = true; }),
         {{Q::Tomar, Cosa::LlaveRoja}}},
        {"the basement's steam first, with the hammer",
         con({Traba::CandadoAzul}, [](EstadoCadena& e) { e.enMano = Cosa::Martillo; }), {{Q::Usar, Cosa::Calefon}}},
        {"the steam stopped: the rusty key opens the chest",
         con({Traba::CandadoAzul}, [](EstadoCadena& e) { e.calefonDetenido = true; e.enMano = Cosa::LlaveOxidada; }),
         {{Q::Usar, Cosa::Baul}}},
        {"a box in the vise is crushed with whatever is in hand",
         con({Traba::CandadoAzul}, [](EstadoCadena& e) { e.cajaColocada = true; e.enMano = Cosa::Tenaza; }),
         {{Q::Usar, Cosa::Morza}}},
        {"the crushed box leaves the blue key", con({Traba::CandadoAzul}, [](EstadoCadena& e) { e.cajaAplastada = true; }),
         {{Q::Tomar, Cosa::LlaveAzul}}},
        {"the painting first, for the shotgun", Con({Traba::Soga}), {{Q::Usar, Cosa::Cuadro}}},
        {"an empty shotgun takes a shell",
         con({Traba::Soga}, [](EstadoCadena& e) { e.cuadroRoto = true; e.enMano = Cosa::Escopeta; }),
         {{Q::Usar, Cosa::Cartucho}}},
        {"a loaded one shoots the hook",
         con({Traba::Soga}, [](EstadoCadena& e) { e.cuadroRoto = true; e.enMano = Cosa::Escopeta; e.armaCargada = true; }),
         {{Q::Disparar, Cosa::Gancho}}},
        {"the blowgun waits for the broken mirror", con({Traba::Tubo}, nada), {{Q::Tomar, Cosa::Martillo}}},
        {"a loaded blowgun knocks the torch down",
         con({Traba::Tubo}, [](EstadoCadena& e) { e.espejoRoto = true; e.enMano = Cosa::Bambu; e.armaCargada = true; }),
         {{Q::Disparar, Cosa::Soplete}}},
        {"the torch down: take it, then the pipe",
         con({Traba::Tubo}, [](EstadoCadena& e) { e.sopleteCaido = true; }), {{Q::Tomar, Cosa::Soplete}}},
        {"the door openable: nothing else",
         con({Traba::Madera}, [](EstadoCadena& e) { e.salidaAbrible = true; }), {{Q::Usar, Cosa::PuertaFinal}}},
    };
    for (const Caso& c : casos) {
        const std::vector<Paso> pasos = PasosPosibles(c.estado);
        // The length has to be asserted first: std::equal below reads as many steps from pasos as
        // primeros holds, and would run past the end of a shorter list. A list that is too short
        // ends the whole test, while a wrong step only fails its row and lets the next ones run.
        ASSERT_GE(pasos.size(), c.primeros.size()) << c.que << ": " << Texto(pasos);
        EXPECT_TRUE(std::equal(c.primeros.begin(), c.primeros.end(), pasos.begin())) << c.que << ": " << Texto(pasos);
        // Never what is already in hand.
        for (const Paso& p : pasos)
            EXPECT_FALSE(p.que == Q::Tomar && p.cosa == c.estado.enMano) << c.que << ": " << Texto(pasos);
    }
}

TEST(Cadena, SinTrabasVistasNoHayPasosYLasTrabasSeNombranComoLasCuentaLaPuerta) {
    // Steps come from pending locks, so a state without one must give none, even with empty hands.
    EXPECT_TRUE(PasosPosibles(EstadoCadena{}).empty());
    // A door's count only for locks it knows.
    Traba t;
    // Asserted rather than expected because t has no value until the lookup succeeds, and the next
    // line reads it.
    ASSERT_TRUE(TrabaPorNombre("candadoAzul", t));
    EXPECT_EQ(t, Traba::CandadoAzul);
    // "candado" is only the beginning of "candadoAzul", so this holds the lookup to whole names.
    EXPECT_FALSE(TrabaPorNombre("candado", t));
}

}  // namespace
}  // namespace noche::bot
