/*
 * Works out the next steps from a snapshot of what is known of the house. An exit that can be
 * opened gives one step and ends the matter; otherwise the uses of the held thing go in first,
 * then at most one step for each pending lock in a fixed order, and a last pass drops fetches of
 * what is already held. Nothing is kept between calls, so progress shows only when the caller asks
 * again with an updated state. The name lookups beside it read tables laid out in the order of the
 * header's enums.
 */
#include "bot/Cadena.h"

#include <algorithm>
#include <array>

namespace noche::bot {

namespace {

// Read by the numeric value of Cosa, so a new enumerator needs its name at the same position, and
// Ninguna has to stay last because it sets the size. A name too few still compiles and leaves an
// empty one at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Cosa::Ninguna) + 1> kNombres{
    "pliers",     "hammer",    "pincers",  "code_note",    "rusty_key",        "red_key",     "blue_key",
    "wooden_box", "blowtorch", "shotgun",  "shell",        "blowgun",          "dart",        "fuse_box",
    "electric_lock", "nail",   "red_padlock", "blue_padlock", "hook",          "pipe",        "mirror",
    "safe",       "chest",     "vise",     "painting",     "water_heater",     "exit_door",   "drawer",
    "door",       "none"};

// Same rule for Traba: the position is the value, so "madera" at 2 is Traba::Madera.
constexpr std::array<std::string_view, kTrabas> kTrabasPorNombre{"electricidad", "candadoRojo", "madera",
                                                                 "candadoAzul",  "soga",        "tubo"};

}  // namespace

std::string_view NombreDe(Cosa c) {
    return kNombres[static_cast<std::size_t>(c)];
}

// The match is exact, case included. `traba` is written only when a name matches, so after false
// it still holds what the caller put there.
bool TrabaPorNombre(std::string_view nombre, Traba& traba) {
    for (std::size_t i = 0; i < kTrabasPorNombre.size(); ++i)
        if (kTrabasPorNombre[i] == nombre) {
            traba = static_cast<Traba>(i);
            return true;
        }
    return false;
}

std::vector<Paso> PasosPosibles(const EstadoCadena& e) {
    using Q = Paso::Que;
    std::vector<Paso> pasos;
    // Several locks can ask for the same step; the first request keeps its place and later ones
    // are dropped. With the red lock, blue lock and pipe all pending and nothing done yet, the
    // hammer is asked for three times and listed once, at the red lock's place.
    auto agregar = [&pasos](Q q, Cosa c) {
        if (std::find(pasos.begin(), pasos.end(), Paso{q, c}) == pasos.end()) pasos.push_back({q, c});
    };
    // Comes before any look at the locks: flags still marked pending no longer matter once the
    // exit opens.
    if (e.salidaAbrible) {
        agregar(Q::Usar, Cosa::PuertaFinal);
        return pasos;
    }
    const bool electrica = e.Pendiente(Traba::Electricidad);
    const bool roja = e.Pendiente(Traba::CandadoRojo);
    const bool azul = e.Pendiente(Traba::CandadoAzul);
    const bool soga = e.Pendiente(Traba::Soga);
    const bool tubo = e.Pendiente(Traba::Tubo);
    // The basement, where the chest waits, lies past the heater's steam.
    const bool faltaBaul = azul && !e.baulAbierto && !e.cajaColocada && !e.cajaAplastada;

    // What the thing in hand is for, while it is still needed.
    switch (e.enMano) {
        case Cosa::Pinza:
            // The two cuts are independent, so both may be listed, the fuse box first.
            if (electrica && !e.fusiblesCortados) agregar(Q::Usar, Cosa::CajaDeFusibles);
            if (electrica && !e.trabaElectricaCortada) agregar(Q::Usar, Cosa::TrabaElectricidad);
            break;
        case Cosa::Tenaza:
            if (e.Pendiente(Traba::Madera)) agregar(Q::Usar, Cosa::Clavo);
            break;
        case Cosa::Martillo:
            // Two chains run through the broken mirror: the code note for the safe and the blowgun
            // for the pipe. Either one pending is reason enough.
            if (!e.espejoRoto && (roja || tubo)) agregar(Q::Usar, Cosa::Espejo);
            if (!e.calefonDetenido && faltaBaul) agregar(Q::Usar, Cosa::Calefon);
            break;
        case Cosa::Codigo:
            if (roja && e.espejoRoto && !e.cajaFuerteAbierta) agregar(Q::Usar, Cosa::CajaFuerte);
            break;
        case Cosa::LlaveRoja:
            if (roja) agregar(Q::Usar, Cosa::CandadoRojo);
            break;
        case Cosa::LlaveOxidada:
            if (faltaBaul && e.calefonDetenido) agregar(Q::Usar, Cosa::Baul);
            break;
        case Cosa::CajaDeMadera:
            if (azul && !e.cajaColocada && !e.cajaAplastada) agregar(Q::Usar, Cosa::Morza);
            break;
        case Cosa::LlaveAzul:
            if (azul) agregar(Q::Usar, Cosa::CandadoAzul);
            break;
        case Cosa::Escopeta:
            // An empty weapon is first used on its ammunition, a loaded one is fired at its
            // target. The blowgun below follows the same pattern and shares the same armaCargada
            // flag.
            if (soga) agregar(e.armaCargada ? Q::Disparar : Q::Usar, e.armaCargada ? Cosa::Gancho : Cosa::Cartucho);
            break;
        case Cosa::Bambu:
            if (tubo && !e.sopleteCaido) agregar(e.armaCargada ? Q::Disparar : Q::Usar, e.armaCargada ? Cosa::Soplete : Cosa::Dardo);
            break;
        case Cosa::Soplete:
            if (tubo) agregar(Q::Usar, Cosa::Tubo);
            break;
        default:
            break;
    }

    // Then, lock by lock, the next thing it waits for.
    if (electrica && !(e.fusiblesCortados && e.trabaElectricaCortada)) agregar(Q::Tomar, Cosa::Pinza);
    if (e.Pendiente(Traba::Madera)) agregar(Q::Tomar, Cosa::Tenaza);
    // Read from the end of the chain backwards: open safe, then broken mirror, then nothing done.
    // With only this lock pending, the mirror whole and the hammer in hand, the switch has added
    // the mirror, this adds fetching the hammer, and the final filter leaves just the mirror.
    if (roja) {
        if (e.cajaFuerteAbierta) agregar(Q::Tomar, Cosa::LlaveRoja);
        else if (e.espejoRoto) agregar(Q::Tomar, Cosa::Codigo);
        else agregar(Q::Tomar, Cosa::Martillo);
    }
    if (azul) {
        // The latest stage must be tested first, since earlier flags can still be set: with
        // baulAbierto and cajaColocada both true the answer is the vise, not fetching the box
        // again.
        if (e.cajaAplastada) agregar(Q::Tomar, Cosa::LlaveAzul);
        // The crush takes any hand, the box already lying in the vise.
        else if (e.cajaColocada) agregar(Q::Usar, Cosa::Morza);
        else if (e.baulAbierto) agregar(Q::Tomar, Cosa::CajaDeMadera);
        else if (e.calefonDetenido) agregar(Q::Tomar, Cosa::LlaveOxidada);
        else agregar(Q::Tomar, Cosa::Martillo);
    }
    if (soga) {
        // Whatever is in hand breaks the painting.
        if (!e.cuadroRoto) agregar(Q::Usar, Cosa::Cuadro);
        else agregar(Q::Tomar, Cosa::Escopeta);
    }
    if (tubo) {
        if (e.sopleteCaido) agregar(Q::Tomar, Cosa::Soplete);
        else if (!e.espejoRoto) agregar(Q::Tomar, Cosa::Martillo);
        else agregar(Q::Tomar, Cosa::Bambu);
    }
    // Nothing to take that is already in hand.
    std::erase_if(pasos, [&e](const Paso& p) { return p.que == Q::Tomar && p.cosa == e.enMano; });
    // Can be empty with a lock still pending, as when only the electric one remains and both its
    // cuts are done.
    return pasos;
}

}  // namespace noche::bot
