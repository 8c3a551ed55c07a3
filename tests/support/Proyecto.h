#pragma once
// The project's layers and tags, so "Estatico", "Jugador", "Piso" or "PisoAgente" mean in a test what
// they mean in the game. Read once per test program.

#include <gtest/gtest.h>

#include <string>

#include "engine/io/SceneFile.h"

namespace noche::pruebas {

inline void CargarProyecto() {
    static const bool ok = [] {
        engine::FileSceneSource source(NOCHE_ASSETS_DIR);
        std::string error;
        const bool loaded = source.LoadProject(&error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }();
    (void)ok;
}

}  // namespace noche::pruebas
