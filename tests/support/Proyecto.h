#pragma once
// The project's layers and tags, so "Estatico", "Jugador", "Piso" or "PisoAgente" mean in a test's world
// what they mean in the game. The files are read once per test program; each world gets its copy.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/io/ProjectSettings.h"

namespace noche::pruebas {

inline void CargarProyecto(engine::World& world) {
    static const engine::ProjectSettings settings = [] {
        engine::ProjectSettings s;
        std::string error;
        EXPECT_TRUE(engine::ReadProjectSettings(NOCHE_ASSETS_DIR, s, &error)) << error;
        return s;
    }();
    engine::ApplyProjectSettings(settings, world.project());
}

}  // namespace noche::pruebas
