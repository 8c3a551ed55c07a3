// The rendering helpers: billboards facing the camera's way, the lazy look-at and the light maps that
// placed groups bring with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <glm/geometric.hpp>

#include "effects/Billboard.h"
#include "effects/LazyLookAt.h"
#include "engine/app/AssetKinds.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/NullRenderer.h"

namespace noche::pruebas {
namespace {

// Passes when the distance between the two vectors is below the tolerance, so one bound covers all
// three components together. A failure prints only the first vector, which is why callers pass the
// measured value first.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    EXPECT_LT(glm::length(a - b), tolerance) << a.x << " " << a.y << " " << a.z;
}

// The camera has pitch, yaw and roll. Comparing forward alone would miss a lost roll of 10
// degrees, so the up vector is checked as well.
TEST(Billboard, FacesTheWayTheMainCameraLooks) {
    engine::World world;
    // The name matters: in the next test a camera called "Camara" does not serve, and the
    // billboard's complaint mentions "Main Camera".
    engine::GameObject* camara = world.CreateGameObject("Main Camera");
    camara->AddComponent<engine::Camera>();
    camara->transform().setEulerAngles({20, 135, 10});
    engine::GameObject* cartel = world.CreateGameObject("Cartel");
    cartel->transform().setPosition({3, 1, 2});
    cartel->AddComponent<Billboard>();
    world.Step(1 / 60.0f);
    ExpectNear(cartel->transform().forward(), camara->transform().forward());
    ExpectNear(cartel->transform().up(), camara->transform().up());
    // The camera moves on; the billboard follows the same frame.
    camara->transform().setEulerAngles({0, -40, 0});
    world.Step(1 / 60.0f);
    ExpectNear(cartel->transform().forward(), camara->transform().forward());
}

TEST(Billboard, WithoutAMainCameraItSaysSoOnceAndStaysPut) {
    engine::LogCapture log;
    engine::World world;
    world.CreateGameObject("Camara")->AddComponent<engine::Camera>();
    engine::GameObject* cartel = world.CreateGameObject("Cartel");
    cartel->transform().setEulerAngles({0, 30, 0});
    cartel->AddComponent<Billboard>();
    // Several frames go by, so a message repeated on every frame would be counted more than once
    // below.
    world.StepSeconds(0.2f, 60.0f);
    EXPECT_NEAR(cartel->transform().eulerAngles().y, 30.0f, 1e-3f);
    int lines = 0;
    // Each log line holding the name adds one, however often the name appears in that line.
    for (const std::string& l : log.Lines()) lines += l.find("Main Camera") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(LazyLookAt, TurnsPartOfTheWayEachFrameTowardThePointAheadOfItsTarget) {
    engine::World world;
    engine::GameObject* blanco = world.CreateGameObject("Blanco");
    blanco->transform().setPosition({0, 0, 10});
    engine::GameObject* ojo = world.CreateGameObject("Ojo");
    auto* lazy = ojo->AddComponent<LazyLookAt>();
    lazy->lookAt = &blanco->transform();
    lazy->lookAhead = 10.0f;  // along the target's X: the point (10, 0, 10)
    const glm::vec3 goal = glm::normalize(glm::vec3(10, 0, 10));

    world.Step(0.02f);
    // The angle still left to turn. The looker starts along +Z and the goal lies halfway between
    // +X and +Z, so it is 45 degrees before the step and about 40.5 after it.
    const float first = glm::degrees(std::acos(glm::dot(ojo->transform().forward(), goal)));
    // One frame of 0.02 s at smooth 5 covers a tenth of the 45 degrees.
    EXPECT_NEAR(first, 45.0f * 0.9f, 0.5f);
    // With a tenth of the remainder covered per frame, 150 frames leave 45 × 0.9^150 degrees, far
    // below the tolerance.
    world.StepSeconds(3.0f, 50.0f);
    ExpectNear(ojo->transform().forward(), goal, 1e-3f);
    ExpectNear(ojo->transform().up(), {0, 1, 0}, 1e-3f);

    // A target rolled on its side rolls the looker's up with it.
    blanco->transform().setEulerAngles({0, 0, 90});
    world.StepSeconds(3.0f, 50.0f);
    // The roll also swings the target's X axis to the world's +Y, so the point ahead becomes (0,
    // 10, 10). The target's up now lies along the world's X, at right angles to that line of
    // sight, so the looker can match it exactly.
    ExpectNear(ojo->transform().up(), blanco->transform().up(), 1e-3f);
}

// Scenes and prefabs from a folder of the test's own, listed by the single scene it holds.
class Carpeta : public engine::SceneSource {
public:
    // Loading is left to the file source; this class supplies only the list of scenes, where an
    // unknown index gives an empty name and an unknown name gives -1.
    explicit Carpeta(const std::filesystem::path& dir) : files_(dir) {}
    int SceneCount() const override { return 1; }
    std::string SceneNameAt(int i) const override { return i == 0 ? "Grupos" : ""; }
    int BuildIndexOf(std::string_view name) const override { return name == "Grupos" ? 0 : -1; }
    std::shared_ptr<const engine::PreparedScene> Prepare(const std::string& name,
                                                         std::string& error) const override {
        return files_.Prepare(name, error);
    }
    bool Instantiate(const engine::PreparedScene& p, engine::Scene& s,
                     std::vector<engine::GameObject*>& created, std::string& error) override {
        return files_.Instantiate(p, s, created, error);
    }

private:
    engine::FileSceneSource files_;
};

TEST(PrefabLightmapData, EachPlacedGroupAppendsItsMapsAndPointsItsRenderersAtThem) {
    ASSERT_TRUE(engine::ConfigureAssetKinds(NOCHE_ASSETS_DIR));
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("noche_lightmaps_" + std::to_string(::getpid()));
    // An ofstream creates no folders, so both must exist before the files are written.
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    // Two baked maps; the second renderer uses the second one's lower-right quarter.
    std::ofstream(dir / "prefabs" / "Grupo.json") << R"({"objects": [{"name": "Grupo", "components": [
        {"type": "PrefabLightmapData", "fields": {
          "m_Lightmaps": ["madera", "pared"],
          "m_RendererInfo": [{"renderer": 2, "lightmapIndex": 0, "lightmapOffsetScale": [1, 1, 0, 0]},
                             {"renderer": 3, "lightmapIndex": 1, "lightmapOffsetScale": [0.5, 0.5, 0.5, 0]}]}}],
      "children": [{"id": 2, "name": "Mesa", "components": [{"type": "MeshRenderer"}]},
                   {"id": 3, "name": "Silla", "components": [{"type": "MeshRenderer"}]}]}]})";
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the load. "Sin grupo" has the component without any fields and must add no maps, or
    // the count below would be off.
    std::ofstream(dir / "scenes" / "Grupos.json") << R"({"objects": [
        {"name": "Sin grupo", "components": [{"type": "PrefabLightmapData"}]},
        {"name": "Primero", "prefab": "Grupo"}, {"name": "Segundo", "prefab": "Grupo"}]})";

    engine::World world;
    engine::NullRenderer backend;
    engine::RenderSystem render(backend);
    // The world is given a pointer to a local that is destroyed before the world itself, hence the
    // removal at the end.
    world.AddSubsystem(&render);
    render.settings().lightmaps.resize(3);  // the scene's own baked maps come first
    Carpeta source(dir);
    world.scenes().SetSource(&source);
    std::string error;
    ASSERT_TRUE(world.scenes().LoadSceneNow("Grupos", engine::LoadSceneMode::Single, &error)) << error;

    const auto& maps = render.settings().lightmaps;
    // Three maps of the scene plus two for each of the two placed groups. This is an ASSERT
    // because the lines below index into the list.
    ASSERT_EQ(maps.size(), 7u);
    // Entries 3 and 5 are the first map of each placing, and entry 4 is the second map of the
    // first placing.
    EXPECT_EQ(maps[3].lightmapColor, maps[5].lightmapColor);
    EXPECT_NE(maps[3].lightmapColor, maps[4].lightmapColor);
    struct Expect {
        const char* group;
        const char* child;
        int index;
    };
    // The expected index is the list's size when the group was added plus the index in the prefab:
    // "Segundo" starts at 5, so its "Silla" gets 5 + 1 = 6. Both placings share the ids 2 and 3,
    // so this also shows that each one reaches its own children.
    for (const Expect& e : {Expect{"Primero", "Mesa", 3}, Expect{"Primero", "Silla", 4},
                            Expect{"Segundo", "Mesa", 5}, Expect{"Segundo", "Silla", 6}}) {
        auto* r =
            world.Find(e.group)->transform().Find(e.child)->gameObject().GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(r->lightmapIndex, e.index) << e.group << "/" << e.child;
    }
    // Only the index is shifted for a placing; the scale and offset arrive as the prefab states
    // them.
    EXPECT_EQ(world.Find("Segundo")
                  ->transform()
                  .Find("Silla")
                  ->gameObject()
                  .GetComponent<engine::MeshRenderer>()
                  ->lightmapScaleOffset,
              glm::vec4(0.5f, 0.5f, 0.5f, 0));
    world.RemoveSubsystem(&render);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace noche::pruebas
