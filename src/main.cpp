// noche: the game, and the same program headless for tests and automated play.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <charconv>
#include <system_error>

#include "RegistroDeEventos.h"
#include "bot/Autojugador.h"
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "game/EstadoJuego.h"
#include "player/EsquemaDeControl.h"
#include "player/FP_Controller.h"
#include "player/SC_FPSController.h"

namespace {

// The menu's names, in its order; a difficulty is also accepted by its number.
const std::vector<std::string>& Dificultades() {
    return *engine::EnumNames<noche::EstadoJuego::Dificultad>::Get();
}

std::optional<int> LeerDificultad(std::string_view text) {
    for (int i = 0; i < static_cast<int>(Dificultades().size()); ++i)
        if (text == Dificultades()[static_cast<std::size_t>(i)] || text == std::to_string(i)) return i;
    return std::nullopt;
}

std::string Unidas(std::string_view separador) {
    std::string out;
    for (const std::string& d : Dificultades()) out += (out.empty() ? "" : std::string(separador)) + d;
    return out;
}

// A gamepad plays through the keys the desk already has: E takes or uses, R lets go (throwing a bone),
// C crouches, Space jumps, F fires, left Shift runs. B and Start go back (pause) and A also confirms
// in the menus, which the engine does itself.
engine::GamepadBindings Mando() {
    engine::GamepadBindings b;
    // B and Start are Escape for whatever in the game listens for it when no back button shows.
    b.keys = {{"A", "E"},
              {"X", "R"},
              {"Y", "C"},
              {"B", "Escape"},
              {"Start", "Escape"},
              {"RightShoulder", "Space"},
              {"RightTrigger", "F"},
              {"LeftShoulder", "LeftShift"},
              {"LeftStick", "LeftShift"},
              {"LeftTrigger", "LeftShift"},
              // The stick walks by its own amount; it also presses the movement keys, so that what waits
              // for one (the switch to the keyboard controller) hears the pad.
              {"LeftStickUp", "W"},
              {"LeftStickDown", "S"},
              {"LeftStickLeft", "A"},
              {"LeftStickRight", "D"}};
    b.leftStickMoves = true;
    // Full tilt turns the keyboard controller's view about 180 degrees a second.
    b.lookPixelsPerSecond = 900.0f;
    b.deadZone = 0.2f;
    return b;
}

// The arrows and the pad's stick walk while a player plays; the menus take them the rest of the time
// and while the game stands paused.
bool MenusNavegables(const engine::World& world) {
    if (world.time().timeScale() == 0.0f) return true;
    for (auto* c : world.FindObjectsOfType<noche::SC_FPSController>())
        if (c->isActiveAndEnabled()) return false;
    for (auto* c : world.FindObjectsOfType<noche::FP_Controller>())
        if (c->isActiveAndEnabled()) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::App app;
    app.SetDefaultAssetsDir(NOCHE_DEFAULT_ASSETS);

    app.SetGamepadBindings(Mando());
    app.SetNavigationGate(MenusNavegables);

    engine::CommandLine& flags = app.commandLine();
    const std::string ultima = std::to_string(Dificultades().size() - 1);
    const std::string porDefecto = Dificultades()[static_cast<std::size_t>(noche::EstadoJuego::kPorDefecto)];
    flags.AddValue("--difficulty", Unidas("|") + "|0.." + ultima,
                   "difficulty of a game started with --scene (default " + porDefecto + ")",
                   [ultima](std::string_view v) {
                       return LeerDificultad(v) ? std::string()
                                                : "expected " + Unidas(", ") + " or 0 to " + ultima;
                   });
    flags.AddSwitch("--extra-locks", "more items and locks in the house (with --scene)");
    flags.AddValue("--code", "TEXT", "the scene code as typed in the menu (with --scene)");
    flags.AddSwitch("--keyboard", "play with keyboard and mouse instead of the touch controls");
    flags.AddSwitch("--autoplay", "the automated player plays the night (keys and mouse, as a person would)");
    flags.AddValue("--nights", "N", "with --autoplay: nights played one after another (0: as many as the run lasts; default 1)",
                   [](std::string_view v) {
                       int n = -1;
                       const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
                       return r.ec == std::errc() && r.ptr == v.data() + v.size() && n >= 0 && n <= 100000
                                  ? std::string()
                                  : std::string("expected a whole number from 0 to 100000");
                   });
    // The run's controls are chosen before any scene loads, the menu as much as one given by --scene.
    noche::EsquemaInicial esquemaInicial;
    // The automated player joins the world before its input, so what it feeds counts in the same frame.
    std::unique_ptr<noche::bot::Autojugador> autojugador;
    app.SetWorldHook([&esquemaInicial, &autojugador](engine::World& world, const engine::CommandLine& cl) {
        noche::RegistrarEventos(world);
        if (cl.Has("--autoplay")) {
            noche::bot::Autojugador::Opciones opciones;
            if (auto n = cl.Value("--nights")) opciones.noches = std::stoi(std::string(*n));
            autojugador = std::make_unique<noche::bot::Autojugador>(world, opciones);
            world.AddSubsystem(autojugador.get());
            // It plays with the keyboard and the mouse.
            esquemaInicial.esquema = noche::EsquemaDeControl::Esquema::Teclado;
        }
        if (cl.Has("--keyboard")) esquemaInicial.esquema = noche::EsquemaDeControl::Esquema::Teclado;
        world.services().Provide(esquemaInicial);
    });

    // A scene started directly finds the settings the menu would have left behind.
    app.SetDirectStartHook([](engine::World& world, const engine::CommandLine& cl, std::string&) {
        using noche::EstadoJuego;
        // Before the scene, so that its players (a house's, or a test room's without the house's player
        // lifecycle) take the run's scheme as it loads.
        noche::EsquemaDeControl::De(world);
        const auto dif =
            cl.Value("--difficulty")
                ? static_cast<EstadoJuego::Dificultad>(*LeerDificultad(*cl.Value("--difficulty")))
                : EstadoJuego::kPorDefecto;
        engine::GameObject* g = world.CreateGameObject("EstadoJuego", &world.scenes().persistentScene());
        auto* estado = g->AddComponent<EstadoJuego>();
        estado->EstablecerOpciones(dif, cl.Has("--extra-locks"), EstadoJuego::PisosCrujen(dif),
                                   EstadoJuego::ModoFantasma(dif), cl.Value("--code"));
        estado->RegistrarOpciones();
        return true;
    });
    return app.Run(argc, argv);
}
