// The development scene "Prueba", built by the real loader and run headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/SceneFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/EsquemaDeControl.h"
#include "player/FP_Controller.h"
#include "player/SC_FPSController.h"

namespace noche::pruebas {
namespace {

// The project's files as they are, with "Prueba" at the end of the scene list if it is not there yet:
// a development scene need not ship in the game's list.
class ConPrueba : public engine::SceneSource {
public:
    explicit ConPrueba(engine::FileSceneSource& files) : files_(files) {}
    int SceneCount() const override { return files_.SceneCount() + (Listada() ? 0 : 1); }
    std::string SceneNameAt(int i) const override {
        return !Listada() && i == files_.SceneCount() ? std::string(kNombre) : files_.SceneNameAt(i);
    }
    int BuildIndexOf(std::string_view name) const override {
        return !Listada() && name == kNombre ? files_.SceneCount() : files_.BuildIndexOf(name);
    }
    std::shared_ptr<const engine::PreparedScene> Prepare(const std::string& name,
                                                         std::string& error) const override {
        return files_.Prepare(name, error);
    }
    bool Instantiate(const engine::PreparedScene& prepared, engine::Scene& scene,
                     std::vector<engine::GameObject*>& created, std::string& error) override {
        return files_.Instantiate(prepared, scene, created, error);
    }

private:
    static constexpr std::string_view kNombre = "Prueba";
    bool Listada() const { return files_.BuildIndexOf(kNombre) >= 0; }
    engine::FileSceneSource& files_;
};

struct EscenaPrueba : ::testing::Test {
    engine::FileSceneSource files{NOCHE_ASSETS_DIR};
    ConPrueba source{files};
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::Input input;
    engine::GameObject* jugador = nullptr;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(files.LoadProject(&error)) << error;
        world.scenes().SetSource(&source);
        world.AddSubsystem(&input);
    }
    void TearDown() override { world.RemoveSubsystem(&input); }
    void Cargar() {
        std::string error;
        ASSERT_TRUE(world.scenes().LoadSceneNow("Prueba", engine::LoadSceneMode::Single, &error)) << error;
        jugador = world.Find("Jugador");
        ASSERT_NE(jugador, nullptr);
    }
};

TEST_F(EscenaPrueba, PlayerStandsOnTheFloor) {
    Cargar();
    world.StepSeconds(2.0f);
    auto* control = jugador->GetComponent<FP_Controller>();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->enabled());
    EXPECT_FALSE(jugador->GetComponent<SC_FPSController>()->enabled());
    EXPECT_TRUE(control->IsGrounded());
    EXPECT_EQ(control->SurfaceTag(), "Piso");
    EXPECT_NEAR(jugador->transform().position().y, 1.0f, 0.05f);
}

TEST_F(EscenaPrueba, KeyboardWalksThroughTheDoorway) {
    EsquemaDeControl::De(world).Usar(EsquemaDeControl::Esquema::Teclado);
    Cargar();
    EXPECT_FALSE(jugador->GetComponent<FP_Controller>()->enabled());
    EXPECT_TRUE(jugador->GetComponent<SC_FPSController>()->enabled());

    world.StepSeconds(0.5f);
    const glm::vec3 antes = jugador->transform().position();
    input.SetKey("W", true);
    world.StepSeconds(2.0f);
    input.SetKey("W", false);
    world.StepSeconds(0.5f);
    const glm::vec3 despues = jugador->transform().position();
    // Easing in and out of the axis cancel: two seconds at 7.5 u/s.
    EXPECT_NEAR(despues.z - antes.z, 15.0f, 0.3f);
    EXPECT_NEAR(despues.x, antes.x, 0.01f);
    EXPECT_NEAR(despues.y, 1.0f, 0.05f);

    // The run keeps its scheme: the scene loaded again hands its player to the keyboard too.
    Cargar();
    world.StepSeconds(0.1f);
    EXPECT_FALSE(jugador->GetComponent<FP_Controller>()->enabled());
    EXPECT_TRUE(jugador->GetComponent<SC_FPSController>()->enabled());
}

}  // namespace
}  // namespace noche::pruebas
