#pragma once
// "Scene", the house, in a world of its own as the headless game runs it (physics, navigation, input,
// the interface, silent sound, every behaviour), drawn by the backend given, with the settings the menu
// leaves behind for the default night. Shared by the benchmarks that play or draw the house.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/AssetKinds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/SceneFile.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/EstadoJuego.h"

namespace noche::banco {

struct LaCasa {
    explicit LaCasa(engine::Renderer& backend) : render(backend), audio(world, engine::MakeAudioBackend(true)) {
        navigation.setCacheDirectory(std::filesystem::temp_directory_path() / "noche_bench_navcache");
        engine::ConfigureAssetKinds(NOCHE_ASSETS_DIR);
        ok = files.LoadProject(&message);
        world.scenes().SetSource(&files);
        world.scenes().SetDeterministicLoads(true);
        world.AddSubsystem(&input);
        world.AddSubsystem(&render);
        events.emplace(world);
        ui.emplace(world, render);
        engine::GameObject* g = world.CreateGameObject("EstadoJuego", &world.scenes().persistentScene());
        using D = EstadoJuego::Dificultad;
        g->AddComponent<EstadoJuego>()->EstablecerOpciones(D::Dificil, false, EstadoJuego::PisosCrujen(D::Dificil),
                                                            EstadoJuego::ModoFantasma(D::Dificil), std::nullopt);
    }
    ~LaCasa() {
        ui.reset();
        events.reset();
        world.RemoveSubsystem(&render);
        world.RemoveSubsystem(&input);
    }

    // Loads the house afresh; false (and `message`) when it does not load.
    bool Cargar() {
        message.clear();
        ok = world.scenes().LoadSceneNow("Scene", engine::LoadSceneMode::Single, &message);
        return ok;
    }
    void Pasar(float segundos, float paso = 1.0f / 60.0f) {
        for (float t = 0; ok && t < segundos; t += paso) world.Step(paso);
    }

    engine::World world;
    engine::FileSceneSource files{NOCHE_ASSETS_DIR};
    engine::PhysicsWorld physics{world};
    engine::NavigationSystem navigation{world};
    engine::Input input;
    engine::RenderSystem render;
    engine::AudioSystem audio;
    std::optional<engine::EventSystem> events;
    std::optional<engine::UiRenderer> ui;
    bool ok = false;
    std::string message;
};

}  // namespace noche::banco
