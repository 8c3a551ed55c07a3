#pragma once
// The executable's main loop: reads the command line, finds the assets, builds the world with its
// drawing, sound, input and physics, starts the first scene (or the one asked for) and steps it. Without
// --headless it plays in a window at real time; headless it steps 1/fps at a time with null backends (an
// offscreen GL context only for --screenshot). The game plugs in its own flags and what a scene started
// directly needs.
//
//   engine::App app;
//   app.commandLine().AddSwitch("--extra-locks", "...");
//   app.SetDirectStartHook([](engine::World& w, const engine::CommandLine& cl, std::string& error) { ... });
//   return app.Run(argc, argv);
//
// Exit status: 0 after a normal run (time up, quit or the window closed), 1 when the game cannot start (no
// window, no project, a scene that fails to load), 2 for a bad command line, input timeline or event log
// path.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/input/Input.h"

namespace engine {

class World;

class App {
public:
    // A headless run without --seconds stops after this much time if nothing asks it to quit.
    static constexpr double kHeadlessTimeLimit = 60.0;

    // Runs right before the scene of --scene loads. False with a reason stops the run (status 1).
    using DirectStartHook = std::function<bool(World&, const CommandLine&, std::string& error)>;

    // Runs once the world is made, before any scene loads: what the game hands the world for the whole run,
    // and where it subscribes to the world's events (the event log among them).
    using WorldHook = std::function<void(World&, const CommandLine&)>;

    CommandLine& commandLine() { return commandLine_; }
    void SetDirectStartHook(DirectStartHook hook) { directStart_ = std::move(hook); }
    void SetWorldHook(WorldHook hook) { worldHook_ = std::move(hook); }
    // What a gamepad's buttons and sticks stand for in the game (see Input's GamepadBindings).
    void SetGamepadBindings(GamepadBindings bindings) { gamepad_ = std::move(bindings); }
    // Whether the arrows, Tab, Return and the pad move the interface's focus now (see EventSystem).
    using NavigationGate = std::function<bool(const World&)>;
    void SetNavigationGate(NavigationGate gate) { navigationGate_ = std::move(gate); }
    // Where the assets are when neither NOCHE_ASSETS_DIR nor the executable's surroundings tell.
    void SetDefaultAssetsDir(std::filesystem::path dir) { defaultAssets_ = std::move(dir); }

    int Run(int argc, const char* const* argv);

    // NOCHE_ASSETS_DIR, else the nearest folder above the executable holding assets/project/scenes.json,
    // else `fallback`.
    static std::filesystem::path FindAssetsDir(const std::filesystem::path& fallback);

private:
    CommandLine commandLine_;
    DirectStartHook directStart_;
    WorldHook worldHook_;
    std::filesystem::path defaultAssets_;
    GamepadBindings gamepad_;
    NavigationGate navigationGate_;
};

}  // namespace engine
