#include "game/EstadoEscena.h"

#include <initializer_list>

#include "engine/app/EventLog.h"
#include "engine/core/World.h"
#include "game/EstadoJuego.h"

namespace noche {

namespace {
void Mostrar(std::initializer_list<engine::GameObject*> objetos, bool visible) {
    for (engine::GameObject* o : objetos)
        if (o) o->SetActive(visible);
}
}  // namespace

void EstadoEscena::Start() {
    ColocarObjetos();
}

void EstadoEscena::MostrarUnoDe(const std::vector<engine::GameObject*>& lista) {
    if (lista.empty()) return;
    engine::GameObject* o =
        lista[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(lista.size())))];
    if (o) o->SetActive(true);
}

void EstadoEscena::ColocarObjetos() {
    for (const auto* lista : {&pinzas, &martillos, &tenazas, &codigos, &llavesOxidadas})
        for (engine::GameObject* o : *lista)
            if (o) o->SetActive(false);
    Mostrar({soplete, llaveRoja, llaveAzul, cajaDeMadera, electricidad, madera, candadoRojo, candadoAzul,
             soga, tubo},
            false);

    // A house started without the menu's settings object plays the default mode.
    using D = EstadoJuego::Dificultad;
    const EstadoJuego* estado = servicio<EstadoJuego>(world());
    const D dificultad = estado ? estado->dificultad : D::Dificil;
    const bool extra = estado && estado->bloqueosAdicionales;

    switch (dificultad) {
        case D::Extrema:
            for (const auto* lista : {&pinzas, &martillos, &tenazas, &codigos, &llavesOxidadas})
                MostrarUnoDe(*lista);
            Mostrar({soplete, llaveRoja, llaveAzul, cajaDeMadera, electricidad, candadoRojo, madera,
                     candadoAzul, soga, tubo},
                    true);
            break;
        case D::Dificil:
        case D::Fantasma:
            for (const auto* lista : {&pinzas, &martillos, &tenazas, &codigos, &llavesOxidadas})
                MostrarUnoDe(*lista);
            if (extra) Mostrar({soplete, tubo}, true);
            Mostrar(
                {llaveRoja, llaveAzul, cajaDeMadera, electricidad, candadoRojo, madera, candadoAzul, soga},
                true);
            break;
        case D::Normal:
            for (const auto* lista : {&pinzas, &martillos, &tenazas, &codigos, &llavesOxidadas})
                MostrarUnoDe(*lista);
            if (extra) Mostrar({soga}, true);
            Mostrar({llaveRoja, llaveAzul, cajaDeMadera, electricidad, candadoRojo, madera, candadoAzul},
                    true);
            break;
        case D::Facil:
            for (const auto* lista : {&pinzas, &martillos, &tenazas, &codigos}) MostrarUnoDe(*lista);
            if (extra) {
                MostrarUnoDe(llavesOxidadas);
                Mostrar({llaveAzul, cajaDeMadera, candadoAzul}, true);
            }
            Mostrar({llaveRoja, electricidad, candadoRojo, madera}, true);
            break;
        default:
            break;  // an unknown difficulty places nothing
    }
}

void EstadoEscena::SumarHora() {
    const bool antes = SinVidas();
    ++hora;
    engine::EventLog::Emit(world(), "hour", {{"hour", hora}});
    if (!antes && SinVidas()) engine::EventLog::Emit(world(), "game_lost", {{"hour", hora}});
}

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
