// The controllers and clips the game ships: they load, hold the states the game plays, and the pursuer
// and door react to "Estado" the way their components expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/io/Registry.h"

using namespace engine;

namespace {

// Sits on the same object as the animator and records what the clips' events call, so a test can
// check both how often an event fired and with which argument.
class Golpes : public Behaviour {
    NOCHE_COMPONENT(Golpes)
public:
    std::vector<int> sonidos;
    int triggers = 0;
    void reproducir_audio(int i) { sonidos.push_back(i); }
    void desactivar_trigger() { ++triggers; }
};
NOCHE_REGISTER(Golpes, engine::Operation("reproducir_audio", &Golpes::reproducir_audio),
               engine::Operation("desactivar_trigger", &Golpes::desactivar_trigger))

AnimatorController* Load(const std::string& name) {
    // The folder has to be set before Get looks a name up; doing it in each call lets a test run
    // alone or in any order.
    AnimationAssets::Configure(NOCHE_ASSETS_DIR);
    std::string error;
    // The cast gives null both when the asset is not found and when it is of another type. Load
    // records the failure and still returns the null, so a caller that goes on must check it.
    auto* c = dynamic_cast<AnimatorController*>(Assets::Get("AnimatorController", name, &error));
    EXPECT_TRUE(c) << name << ": " << error;
    return c;
}

struct Rigged {
    World world;
    // Takes the world by reference, so it is declared after it and destroyed before it.
    AnimationSystem animation{world};
    GameObject* root = world.CreateGameObject("Raiz");
    Animator* animator = nullptr;
    Golpes* golpes = root->AddComponent<Golpes>();
    // The animator sits on the root and the camera and door tests read the pose from this child,
    // so its name has to match the path the clip's curves use.
    explicit Rigged(const char* child, AnimatorController* c) {
        world.CreateGameObject(child)->transform().SetParent(&root->transform(), false);
        animator = root->AddComponent<Animator>();
        animator->runtimeAnimatorController = c;
    }
    void Seconds(float s) { world.StepSeconds(s, 30.0f); }
};

}  // namespace

TEST(AnimationAssetsTest, ShippedControllersHoldTheStatesTheGamePlays) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"CamaraJugador", {"Idle", "Morir", "Morir_2", "Electrocutar", "Examinar"}},
        {"Parpado", {"Parpado2"}},
        {"Puerta", {"Cerrada", "Abrir", "Cerrar"}},
        {"PuertaAbierta", {"Abierta", "Cerrar"}},
        {"Psicopata", {"Moverse", "Parado", "Atacar"}},
    };
    for (auto& [name, states] : cases) {
        AnimatorController* c = Load(name);
        // Load has already reported the failure; skipping keeps the remaining controllers checked.
        if (!c) continue;
        for (const std::string& s : states) EXPECT_GE(c->layers[0].FindState(s), 0) << name << " " << s;
    }
    EXPECT_EQ(Load("CamaraJugador")->layers[0].states[0].name, "Idle");
    std::string error;
    // A name that climbs out of the folder with ".." must give null.
    EXPECT_FALSE(Assets::Get("AnimatorController", "../project/scenes", &error));
}

TEST(AnimationAssetsTest, CameraDeathFallsToTheSideAndDown) {
    Rigged rig("Camara", Load("CamaraJugador"));
    rig.Seconds(0.1f);
    rig.animator->Rebind();
    rig.animator->Play("Morir");
    rig.Seconds(2.0f);
    const Transform& cam = rig.root->transform().children()[0]->gameObject().transform();
    EXPECT_LT(cam.localPosition().y, -0.5f);
    EXPECT_GT(cam.localEulerAngles().z, 45.0f);
    // No frame is stepped after this: Rebind itself has to put the child back at y 0.
    rig.animator->Rebind();
    EXPECT_NEAR(cam.localPosition().y, 0.0f, 1e-5f);
}

TEST(AnimationAssetsTest, PursuerStrikesOnceWhenEstadoTurnsToAttack) {
    Rigged rig("Modelo", Load("Psicopata"));
    rig.Seconds(1.0f);
    EXPECT_TRUE(rig.animator->IsInState("Moverse"));
    rig.animator->SetInteger("Estado", 1);
    rig.Seconds(0.5f);
    EXPECT_TRUE(rig.animator->IsInState("Parado"));
    rig.animator->SetInteger("Estado", 2);
    rig.Seconds(2.0f);
    EXPECT_TRUE(rig.animator->IsInState("Atacar"));
    // One element of value 0, not an empty list: a single call with argument 0 over the whole run.
    // A second strike within the two seconds would add another.
    EXPECT_EQ(rig.golpes->sonidos, std::vector<int>{0});
}

TEST(AnimationAssetsTest, DoorOpensOnEstadoAndItsClosingEndsSolid) {
    Rigged rig("Hoja", Load("Puerta"));
    const Transform& hoja = rig.root->transform().children()[0]->gameObject().transform();
    rig.animator->SetInteger("Estado", 1);
    rig.Seconds(1.0f);
    // 265 degrees is the same heading as -95, so the leaf swings a little past a right angle.
    EXPECT_NEAR(hoja.eulerAngles().y, 265.0f, 0.5f);
    EXPECT_EQ(rig.golpes->triggers, 0);
    rig.animator->SetInteger("Estado", 0);
    rig.Seconds(1.0f);
    // Compares directions because a closed leaf's yaw could read just under 360 as well as 0; the
    // dot product is 1 for both.
    EXPECT_NEAR(glm::dot(hoja.forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    // Still 0 after opening, so this call belongs to the closing.
    EXPECT_EQ(rig.golpes->triggers, 1);
}
