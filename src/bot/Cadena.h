#pragma once
// The order a night's locks and tools gate one another in, as the automated player reasons about it: from
// what it has seen of the house (the locks on the exit door, what the fixtures have done, what is in
// hand) the steps that make progress now, most useful first. Pure: no world, so it can be tested alone.

#include <cstdint>
#include <string_view>
#include <vector>

namespace noche::bot {

// What the automated player tells apart in the house: tools and weapons it takes, fixtures and locks it
// works.
enum class Cosa : std::uint8_t {
    Pinza,
    Martillo,
    Tenaza,
    Codigo,
    LlaveOxidada,
    LlaveRoja,
    LlaveAzul,
    CajaDeMadera,
    Soplete,
    Escopeta,
    Cartucho,
    Bambu,
    Dardo,
    CajaDeFusibles,
    TrabaElectricidad,
    Clavo,
    CandadoRojo,
    CandadoAzul,
    Gancho,
    Tubo,
    Espejo,
    CajaFuerte,
    Baul,
    Morza,
    Cuadro,
    Calefon,
    PuertaFinal,
    Cajon,
    Puerta,
    Ninguna,
};
std::string_view NombreDe(Cosa c);

// The door's six locks, by the names the door counts them under.
enum class Traba : std::uint8_t { Electricidad, CandadoRojo, Madera, CandadoAzul, Soga, Tubo };
constexpr int kTrabas = 6;
// The lock a name from the door's count stands for; false for an unknown name.
bool TrabaPorNombre(std::string_view nombre, Traba& traba);

struct EstadoCadena {
    bool pendiente[kTrabas] = {};  // seen on the door and not yet released
    bool salidaAbrible = false;
    Cosa enMano = Cosa::Ninguna;
    bool armaCargada = false;
    bool fusiblesCortados = false, trabaElectricaCortada = false;
    bool espejoRoto = false, cajaFuerteAbierta = false;
    bool calefonDetenido = false, baulAbierto = false, cajaColocada = false, cajaAplastada = false;
    bool cuadroRoto = false, sopleteCaido = false;

    bool Pendiente(Traba t) const { return pendiente[static_cast<int>(t)]; }
};

struct Paso {
    enum class Que : std::uint8_t { Tomar, Usar, Disparar };
    Que que;
    Cosa cosa;
    bool operator==(const Paso&) const = default;
};

// Steps that make progress now, the best first: what the thing in hand is for, then what to fetch or
// work next for each lock still on the door. Empty when nothing is known to be left (the door unseen).
std::vector<Paso> PasosPosibles(const EstadoCadena& e);

}  // namespace noche::bot
