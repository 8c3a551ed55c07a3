// Set-up for the whole player test program: several tests load "Prueba", whose looks (materials,
// textures, the controls' sprites and fonts) are named assets, so every test, run alone or not, finds
// them in the game's folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/AssetKinds.h"

namespace {

struct AssetsDelJuego : ::testing::Environment {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::ConfigureAssetKinds(NOCHE_ASSETS_DIR, &error)) << error;
    }
};

[[maybe_unused]] ::testing::Environment* const kAssets = ::testing::AddGlobalTestEnvironment(new AssetsDelJuego);

}  // namespace
