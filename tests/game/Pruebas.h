#pragma once
// Shared by the game and menu tests: a private data directory per test and the project's real scenes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/app/AssetKinds.h"
#include "engine/core/World.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/SceneFile.h"
#include "engine/io/StoredSettings.h"
#include "game/CentroDeDatos.h"

namespace noche::pruebas {

// The data store and the stored settings write into a fresh temporary directory, never the user's own.
class DatosTemporales {
public:
    DatosTemporales() : dir_(Nuevo()), directorio_(dir_) {}
    ~DatosTemporales() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    DatosTemporales(const DatosTemporales&) = delete;
    DatosTemporales& operator=(const DatosTemporales&) = delete;
    const std::filesystem::path& dir() const { return dir_; }
    engine::DataDirectory& directorio() { return directorio_; }
    // The world keeps its data here; call it before anything in the world reads saved data.
    void Dar(engine::World& world) { world.services().Provide(directorio_); }
    // The data store of the directory, holding nothing in memory yet (as after a restart).
    CentroDeDatos Centro() { return CentroDeDatos(directorio_); }
    // The stored settings as the file has them now (as a restart reads them).
    engine::StoredSettings Releidos() const { return engine::StoredSettings(dir_ / "settings.json"); }

private:
    static std::filesystem::path Nuevo() {
        std::random_device rd;
        return std::filesystem::temp_directory_path() /
               ("noche-pruebas-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    }

    std::filesystem::path dir_;
    engine::DataDirectory directorio_;
};

// A bare world that keeps its saved data in `datos`.
struct MundoConDatos : engine::World {
    explicit MundoConDatos(DatosTemporales& datos) { datos.Dar(*this); }
};

// A world reading the project's own scene files.
struct MundoConEscenas {
    MundoConEscenas() : source(NOCHE_ASSETS_DIR) {
        std::string error;
        EXPECT_TRUE(engine::ConfigureAssetKinds(NOCHE_ASSETS_DIR, &error)) << error;
        EXPECT_TRUE(source.LoadProject(&error)) << error;
        world.scenes().SetSource(&source);
        world.scenes().SetDeterministicLoads(true);
    }
    bool Cargar(const std::string& escena) {
        std::string error;
        const bool ok = world.scenes().LoadSceneNow(escena, engine::LoadSceneMode::Single, &error);
        EXPECT_TRUE(ok) << escena << ": " << error;
        return ok;
    }
    std::string Activa() {
        engine::Scene* s = world.scenes().GetActiveScene();
        return s ? s->name() : std::string();
    }

    engine::FileSceneSource source;
    engine::World world;  // declared last so it is torn down before the source
};

}  // namespace noche::pruebas
