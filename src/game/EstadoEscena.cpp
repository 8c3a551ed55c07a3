/*
 * Sets out a night's objects and counts its captures. Start hides the candidates and single
 * objects, then switches some back on by two bit masks from the difficulty's rules: a base set,
 * and an extra set when the extra locks are chosen. Each chosen candidate list gets one spot from
 * the world's random generator, so the order of the draws shapes the house. Later, SumarHora
 * advances the hour and reports it through the world's events.
 */
#include "game/EstadoEscena.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/core/World.h"
#include "game/EstadoJuego.h"
#include "game/Eventos.h"

namespace noche {

namespace {
// Null entries are skipped, so a scene may leave any of these objects unset.
void Mostrar(std::initializer_list<engine::GameObject*> objetos, bool visible) {
    for (engine::GameObject* o : objetos)
        if (o) o->SetActive(visible);
}
}  // namespace

void EstadoEscena::Start() {
    ColocarObjetos();
}

// An empty list returns before the generator is used, so it does not shift later draws. A null
// entry that gets picked has still used up its draw, and nothing is shown for that list.
void EstadoEscena::MostrarUnoDe(const std::vector<engine::GameObject*>& lista) {
    if (lista.empty()) return;
    engine::GameObject* o =
        lista[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(lista.size())))];
    if (o) o->SetActive(true);
}

void EstadoEscena::ColocarObjetos() {
    // Everything goes off first, so what is visible afterwards depends on the masks and not on the
    // active flags the scene came with.
    for (const auto* lista : {&pinzas, &martillos, &tenazas, &codigos, &llavesOxidadas})
        for (engine::GameObject* o : *lista)
            if (o) o->SetActive(false);
    Mostrar({soplete, llaveRoja, llaveAzul, cajaDeMadera, electricidad, madera, candadoRojo, candadoAzul,
             soga, tubo},
            false);

    // With no EstadoJuego in the world this gives the Dificil rules without extra locks.
    const ReglasDeLaNoche noche = EstadoJuego::ReglasPara(servicio<EstadoJuego>(world()));
    if (!noche.reglas) return;  // an unknown difficulty places nothing
    const std::uint32_t base = noche.reglas->coloca;
    // Zero here makes both extra loops below do nothing. The rules table keeps the two masks
    // disjoint: a list set in both would be drawn twice and could show two spots.
    const std::uint32_t extra = noche.bloqueosAdicionales ? noche.reglas->colocaAdicionales : 0u;
    // Spots are drawn list by list, and objects switched on, always in these orders: the house the
    // seed makes stays the same.
    const std::pair<std::uint32_t, const std::vector<engine::GameObject*>*> listas[] = {
        {coloca::Pinzas, &pinzas},
        {coloca::Martillos, &martillos},
        {coloca::Tenazas, &tenazas},
        {coloca::Codigos, &codigos},
        {coloca::LlavesOxidadas, &llavesOxidadas}};
    const std::pair<std::uint32_t, engine::GameObject*> objetos[] = {{coloca::Soplete, soplete},
                                                                     {coloca::LlaveRoja, llaveRoja},
                                                                     {coloca::LlaveAzul, llaveAzul},
                                                                     {coloca::CajaDeMadera, cajaDeMadera},
                                                                     {coloca::Electricidad, electricidad},
                                                                     {coloca::CandadoRojo, candadoRojo},
                                                                     {coloca::Madera, madera},
                                                                     {coloca::CandadoAzul, candadoAzul},
                                                                     {coloca::Soga, soga},
                                                                     {coloca::Tubo, tubo}};
    for (const auto& [bit, lista] : listas)
        if (base & bit) MostrarUnoDe(*lista);
    // A list the extra locks add is drawn after the others; the objects they add come out first.
    for (const auto& [bit, lista] : listas)
        if (extra & bit) MostrarUnoDe(*lista);
    // On Normal with extra locks, extra holds only Soga, so soga comes on here and the base
    // objects follow.
    for (const auto& [bit, objeto] : objetos)
        if ((extra & bit) && objeto) objeto->SetActive(true);
    for (const auto& [bit, objeto] : objetos)
        if ((base & bit) && objeto) objeto->SetActive(true);
}

// The state is compared before and after the increment so the loss is announced once, on the
// crossing: going from 5 to 6 emits HoraSumada{6} and then JuegoPerdido{6}, while 6 to 7 would
// emit HoraSumada{7} alone.
void EstadoEscena::SumarHora() {
    const bool antes = SinVidas();
    ++hora;
    world().events().Emit(HoraSumada{hora});
    if (!antes && SinVidas()) world().events().Emit(JuegoPerdido{hora});
}

// Puts a single zero before the number, so hour 3 reads "03:00"; the two-digit form holds for
// hours 0 to 9.
std::string EstadoEscena::ObtenerHoraEnTexto() const {
    return "0" + std::to_string(hora) + ":00";
}

NOCHE_REGISTER(
    EstadoEscena, engine::Field("pinzas", &EstadoEscena::pinzas),
    engine::Field("martillos", &EstadoEscena::martillos), engine::Field("tenazas", &EstadoEscena::tenazas),
    engine::Field("codigos", &EstadoEscena::codigos),
    engine::Field("llavesOxidadas", &EstadoEscena::llavesOxidadas),
    engine::Field("soplete", &EstadoEscena::soplete), engine::Field("llaveRoja", &EstadoEscena::llaveRoja),
    engine::Field("llaveAzul", &EstadoEscena::llaveAzul),
    engine::Field("cajaDeMadera", &EstadoEscena::cajaDeMadera),
    engine::Field("electricidad", &EstadoEscena::electricidad),
    engine::Field("madera", &EstadoEscena::madera), engine::Field("candadoRojo", &EstadoEscena::candadoRojo),
    engine::Field("candadoAzul", &EstadoEscena::candadoAzul), engine::Field("soga", &EstadoEscena::soga),
    engine::Field("tubo", &EstadoEscena::tubo), engine::Operation("SumarHora", &EstadoEscena::SumarHora))

}  // namespace noche
