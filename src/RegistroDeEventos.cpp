/*
 * Turns the game's typed events into lines of the event log, each with a kind and, for many of
 * them, JSON fields. RegistrarEventos makes one subscription per event type through Escribir,
 * which wraps a small formatting lambda in a check that the log is open. When an event is emitted,
 * the wrapper runs the lambda, which hands the kind and fields to EventLog::Emit along with the
 * world. The Nombre overloads and Dificultad turn enum values into what the log shows. Nothing is
 * stored here between events.
 */
#include "RegistroDeEventos.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/EventLog.h"
#include "engine/core/World.h"
#include "game/EstadoJuego.h"
#include "game/Eventos.h"

namespace noche {

namespace {

using nlohmann::json;

// The returned names are string literals, so the pointers stay valid for the whole run. The switch
// has no default, which lets a compiler with switch warnings on point at an enumerator that was
// added without a name.
const char* Nombre(EstadoPsicopata e) {
    switch (e) {
        case EstadoPsicopata::Dormido:
            return "asleep";
        case EstadoPsicopata::Patrulla:
            return "patrol";
        case EstadoPsicopata::Alerta:
            return "alert";
        case EstadoPsicopata::Persecucion:
            return "chase";
    }
    // Reached only by a value outside the cases above; the log then can't tell it from Dormido.
    return "asleep";
}

const char* Nombre(EstadoEnemigo e) {
    switch (e) {
        case EstadoEnemigo::Idle:
            return "idle";
        case EstadoEnemigo::Wander:
            return "wander";
        case EstadoEnemigo::Run:
            return "run";
        case EstadoEnemigo::Attack:
            return "attack";
        case EstadoEnemigo::Dead:
            return "dead";
        case EstadoEnemigo::KnockedOut:
            return "knocked_out";
    }
    // As with the pursuer, a value outside the list reads as the resting state, here "idle".
    return "idle";
}

const char* Nombre(Mecanismo m) {
    switch (m) {
        case Mecanismo::BaulAbierto:
            return "chest_opened";
        case Mecanismo::CajaColocada:
            return "box_placed";
        case Mecanismo::CajaAplastada:
            return "box_crushed";
        case Mecanismo::CajaFuerteAbierta:
            return "safe_opened";
        case Mecanismo::CuadroRoto:
            return "painting_broken";
        case Mecanismo::CalefonDetenido:
            return "heater_stopped";
        case Mecanismo::ElectricidadCortada:
            return "breaker_cut";
        case Mecanismo::EspejoRoto:
            return "mirror_broken";
        case Mecanismo::PasadisoAtravesado:
            return "passage_crawled";
        case Mecanismo::CamaraRota:
            return "camera_broken";
    }
    // An unlisted mechanism gives an empty name, not a plausible one, so its line is still written
    // but stands apart from the real ones.
    return "";
}

const char* Nombre(QueAnuncio q) {
    switch (q) {
        case QueAnuncio::Init:
            return "init";
        case QueAnuncio::CargaPedida:
            return "load_requested";
        case QueAnuncio::Listo:
            return "ready";
        case QueAnuncio::Mostrado:
            return "shown";
        case QueAnuncio::Cerrado:
            return "closed";
        case QueAnuncio::Fallido:
            return "failed";
    }
    return "";
}

// A difficulty outside the list (only a broken scene makes one) is written by its number.
json Dificultad(std::int32_t d) {
    // The value is used as a position in the table of names: with three names, 2 gives the third
    // and 3 falls through to the number below.
    const auto* nombres = engine::EnumNames<EstadoJuego::Dificultad>::Get();
    if (d >= 0 && static_cast<std::size_t>(d) < nombres->size())
        return (*nombres)[static_cast<std::size_t>(d)];
    // Returning json lets the same field hold a string or a number, so a reader of "dificultad"
    // has to accept both.
    return d;
}

// Subscribes `escribir` to E for the world's whole life.
template <class E, class F>
void Escribir(engine::World& world, F escribir) {
    // Nothing is built for a log nobody writes.
    world.events()
        .On<E>([&world, escribir](const E& e) {
            // The log is checked at each event, not at subscription, so a log opened later gets
            // lines from then on, and events that came while it was closed are dropped, not
            // queued. The world is captured by reference, which holds because the subscription
            // lives in that world's own events; the formatting lambda is copied in.
            if (engine::EventLog::IsOpen()) escribir(world, e);
        })
        .Release();
}

}  // namespace

// Kinds and field names are what readers of the log match on, so renaming one breaks them even
// though everything still compiles. Wrapping a text field in std::string gives the JSON its own
// copy of the characters.
void RegistrarEventos(engine::World& world) {
    using engine::EventLog;
    using engine::World;
    Escribir<ModoDeJuego>(world, [](World& w, const ModoDeJuego& e) {
        // The scene code is read only when there is one. Otherwise the field is written as null,
        // so every settings line has the same five fields.
        EventLog::Emit(
            w, "settings",
            {{"dificultad", Dificultad(e.dificultad)},
             {"bloqueosAdicionales", e.bloqueosAdicionales},
             {"pisosCrujen", e.pisosCrujen},
             {"modoFantasma", e.modoFantasma},
             {"codigoEnEscena", e.codigoEnEscena ? json(std::string(*e.codigoEnEscena)) : json()}});
    });
    Escribir<HoraSumada>(world, [](World& w, const HoraSumada& e) {
        EventLog::Emit(w, "hour", {{"hour", e.hora}});
    });
    Escribir<JuegoPerdido>(world, [](World& w, const JuegoPerdido& e) {
        EventLog::Emit(w, "game_lost", {{"hour", e.hora}});
    });
    Escribir<JugadorMuerto>(world, [](World& w, const JugadorMuerto& e) {
        // The line carries either "by" or "attacked", not both: a named cause wins, and the flag
        // is written only when there is no name. Readers must check which field is present.
        if (!e.por.empty())
            EventLog::Emit(w, "player_died", {{"by", std::string(e.por)}});
        else
            EventLog::Emit(w, "player_died", {{"attacked", e.atacado}});
    });
    Escribir<JugadorRevivido>(world, [](World& w, const JugadorRevivido&) { EventLog::Emit(w, "revived"); });
    // Shares the kind "player_died" with JugadorMuerto and MuertePorAparicion. Each event writes
    // its own line, so a death announced through two of them counts twice for anyone counting
    // lines.
    Escribir<JugadorMuertoPor>(world, [](World& w, const JugadorMuertoPor& e) {
        EventLog::Emit(w, "player_died", {{"by", std::string(e.por)}});
    });
    Escribir<Aparicion>(world, [](World& w, const Aparicion& e) {
        // The last branch takes whatever is neither Aparecio nor Vista, so a new enumerator would
        // be logged as "vanished" until it gets a branch here.
        const char* que = e.que == QueAparicion::Aparecio ? "appeared"
                          : e.que == QueAparicion::Vista  ? "seen"
                                                          : "vanished";
        EventLog::Emit(w, "apparition", {{"what", que}});
    });
    Escribir<Trampa>(world, [](World& w, const Trampa& e) {
        // The same pattern: anything but Atrapado and Liberado is written as "exploded".
        const char* que = e.que == QueTrampa::Atrapado ? "caught" : e.que == QueTrampa::Liberado ? "freed" : "exploded";
        EventLog::Emit(w, "trap", {{"trap", std::string(e.trampa)}, {"what", que}});
    });
    Escribir<SaludAnteAparicion>(world, [](World& w, const SaludAnteAparicion& e) {
        EventLog::Emit(w, "health", {{"value", e.valor}});
    });
    Escribir<MuertePorAparicion>(world, [](World& w, const MuertePorAparicion&) {
        EventLog::Emit(w, "player_died", {{"by", "apparition"}});
    });
    Escribir<EstadoDelPsicopata>(world, [](World& w, const EstadoDelPsicopata& e) {
        // The type of the state picks the Nombre overload. The pursuer's and the enemies' lines
        // therefore use different words under the same field name, "state".
        EventLog::Emit(w, "pursuer_state", {{"state", Nombre(e.estado)}});
    });
    Escribir<RuidoOido>(world, [](World& w, const RuidoOido& e) {
        // Three bare numbers in braces become a JSON array, so a noise at (1, 2, 3) has "position"
        // as [1.0, 2.0, 3.0]. The outer braces become an object because each of their items is a
        // pair that starts with a string. Refused noises are logged too, with "accepted" false.
        EventLog::Emit(w, "noise",
                       {{"position", {e.posicion.x, e.posicion.y, e.posicion.z}}, {"accepted", e.aceptado}});
    });
    Escribir<PsicopataAtaca>(world, [](World& w, const PsicopataAtaca&) { EventLog::Emit(w, "attack"); });
    Escribir<PsicopataAbrePuerta>(world, [](World& w, const PsicopataAbrePuerta& e) {
        EventLog::Emit(w, "pursuer_door", {{"door", std::string(e.puerta)}});
    });
    // Here "knocked_out" is the kind of the line; in an enemy_state line the same word is a value
    // of "state". A search for it has to look at the right field.
    Escribir<PsicopataDesmayado>(
        world, [](World& w, const PsicopataDesmayado&) { EventLog::Emit(w, "knocked_out"); });
    Escribir<PsicopataRecuperado>(
        world, [](World& w, const PsicopataRecuperado&) { EventLog::Emit(w, "recovered"); });
    Escribir<EstadoDelEnemigo>(world, [](World& w, const EstadoDelEnemigo& e) {
        EventLog::Emit(w, "enemy_state", {{"enemy", std::string(e.enemigo)}, {"state", Nombre(e.estado)}});
    });
    Escribir<ObjetoTomado>(world, [](World& w, const ObjetoTomado& e) {
        EventLog::Emit(w, "item_taken", {{"item", std::string(e.objeto)}, {"class", std::string(e.clase)}});
    });
    Escribir<ObjetoSoltado>(world, [](World& w, const ObjetoSoltado& e) {
        EventLog::Emit(w, "item_dropped", {{"item", std::string(e.objeto)}, {"thrown", e.arrojado}});
    });
    Escribir<Disparo>(world, [](World& w, const Disparo& e) {
        // Weapons other than Escopeta and Bambu are all logged as "gun", so a new one needs its
        // own branch to be told apart.
        EventLog::Emit(w, "shot",
                       {{"weapon", e.arma == ArmaDisparada::Escopeta ? "escopeta"
                                   : e.arma == ArmaDisparada::Bambu  ? "bambu"
                                                                     : "gun"},
                        {"hit", std::string(e.golpe)}});
    });
    Escribir<MecanismoAccionado>(world, [](World& w, const MecanismoAccionado& e) {
        EventLog::Emit(w, "fixture", {{"fixture", std::string(e.objeto)}, {"what", Nombre(e.que)}});
    });
    Escribir<TrabaLiberada>(world, [](World& w, const TrabaLiberada& e) {
        EventLog::Emit(w, "lock_released",
                       {{"lock", std::string(e.traba)}, {"count", e.cuenta}, {"target", e.objetivo}});
    });
    Escribir<SalidaAbrible>(world, [](World& w, const SalidaAbrible& e) {
        // The same two counters as in "lock_released", without the name of a lock.
        EventLog::Emit(w, "exit_openable", {{"count", e.cuenta}, {"target", e.objetivo}});
    });
    Escribir<FotoTomada>(world, [](World& w, const FotoTomada& e) {
        // A photo that failed gets a line as well; only "ok" tells the two apart.
        EventLog::Emit(w, "photo", {{"path", std::string(e.ruta)}, {"ok", e.ok}});
    });
    Escribir<SalidaAbierta>(world, [](World& w, const SalidaAbierta&) { EventLog::Emit(w, "exit_opened"); });
    Escribir<Anuncio>(world, [](World& w, const Anuncio& e) {
        // An announcement sent without a placement still has the field, as an empty string.
        EventLog::Emit(w, "ad", {{"what", Nombre(e.que)}, {"placement", std::string(e.placement)}});
    });
    Escribir<AvisoDeAnuncio>(world, [](World& w, const AvisoDeAnuncio& e) {
        // Logs the wording put on the label, so it changes with the game's language and is a poor
        // thing to match on.
        EventLog::Emit(w, "ad_notice", {{"text", std::string(e.texto)}});
    });
    Escribir<AutojugadorInforma>(world, [](World& w, const AutojugadorInforma& e) {
        // "value" is written as a JSON string even when it holds a number, so readers convert it
        // themselves.
        EventLog::Emit(w, "bot", {{"what", std::string(e.que)}, {"value", std::string(e.valor)},
                                  {"position", {e.posicion.x, e.posicion.y, e.posicion.z}}});
    });
    Escribir<Escondido>(world, [](World& w, const Escondido& e) {
        EventLog::Emit(w, "hidden", {{"where", std::string(e.donde)}, {"found", e.encontrado}});
    });
    Escribir<SubtituloMostrado>(world, [](World& w, const SubtituloMostrado& e) {
        EventLog::Emit(w, "caption", {{"text", std::string(e.texto)}, {"direction", std::string(e.direccion)}});
    });
    Escribir<PiezasDelCuadro>(world, [](World& w, const PiezasDelCuadro& e) {
        EventLog::Emit(w, "puzzle", {{"pieces", e.piezas}});
    });
    Escribir<FinalDeLaNoche>(world, [](World& w, const FinalDeLaNoche& e) {
        EventLog::Emit(w, "ending", {{"name", std::string(e.nombre)}});
    });
}

}  // namespace noche
