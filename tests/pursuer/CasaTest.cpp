// The pursuer's test house "Casa", built by the real loader and run headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/AssetKinds.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/SceneFile.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "pursuer/EstadoPatrulla.h"
#include "pursuer/Psicopata.h"

namespace noche::pruebas {
namespace {

TEST(Casa, ElPerseguidorLlegaATodaLaCasaYDespiertaAPatrullar) {
    engine::FileSceneSource files{NOCHE_ASSETS_DIR};
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::NavigationSystem navigation{world};
    navigation.useCache = false;
    engine::Input input;
    std::string error;
    ASSERT_TRUE(engine::ConfigureAssetKinds(NOCHE_ASSETS_DIR, &error)) << error;
    ASSERT_TRUE(files.LoadProject(&error)) << error;
    world.scenes().SetSource(&files);
    world.AddSubsystem(&input);
    ASSERT_TRUE(world.scenes().LoadSceneNow("Casa", engine::LoadSceneMode::Single, &error)) << error;
    ASSERT_NE(navigation.navMesh(), nullptr);

    auto* psicopata = world.FindObjectOfType<Psicopata>();
    ASSERT_NE(psicopata, nullptr);
    auto* patrulla = psicopata->GetComponent<EstadoPatrulla>();
    ASSERT_NE(patrulla, nullptr);
    ASSERT_GE(patrulla->puntos_de_camino.size(), 2u);
    ASSERT_NE(psicopata->punto_sotano, nullptr);

    // Every waypoint (both floors) and the basement, reached through its ghost passage, lie on one mesh.
    std::vector<engine::Transform*> destinos = patrulla->puntos_de_camino;
    destinos.push_back(psicopata->punto_sotano);
    for (engine::Transform* t : destinos) {
        SCOPED_TRACE(t->gameObject().name());
        engine::NavMeshPath path;
        ASSERT_TRUE(navigation.CalculatePath(psicopata->transform().position(), t->position(), path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete);
    }

    world.StepSeconds(39.9f);
    EXPECT_EQ(psicopata->estadoActual(), nullptr);
    world.StepSeconds(0.2f);
    EXPECT_EQ(psicopata->estadoActual(), patrulla);
    world.RemoveSubsystem(&input);
}

}  // namespace
}  // namespace noche::pruebas
