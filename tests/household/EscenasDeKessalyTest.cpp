// The ghost girl's scripted places: volumes that show or hide her as the player walks in, the one that
// answers only to the teddy bear itself, the key she lets go of, and the bear made untouchable or unseen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "household/KessalyAppear.h"
#include "household/KessalyAppears.h"
#include "household/KessalyDisappear.h"
#include "household/KessalyLetYouKey.h"
#include "household/TeddyDisapear.h"
#include "household/TeddyOff.h"
#include "support/Proyecto.h"

namespace noche::pruebas {
namespace {

// Bodies and volumes meet here through real physics steps: a test parks them apart, moves one by
// setting its position, steps the world and reads which objects are active. Components get their
// targets through public fields, and objects start in the state opposite to the one expected, so a
// check can't pass by itself. The ghost and the sound are shared by the fixture; SetUp loads the
// project and turns the sound off before a test adds its own pieces. The world is declared before
// the physics, which is built on it and so must be destroyed first.
struct EscenasDeKessaly : ::testing::Test {
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::GameObject* kessaly = world.CreateGameObject("Kessaly");
    engine::GameObject* sound = world.CreateGameObject("Sonido");

    void SetUp() override {
        CargarProyecto(world);
        sound->SetActive(false);
    }
    // A body the physics sees moving: kinematic, with a small sphere.
    engine::GameObject* Body(const std::string& name, const std::string& tag, glm::vec3 at) {
        engine::GameObject* g = world.CreateGameObject(name);
        g->setTag(tag);
        g->transform().setPosition(at);
        g->AddComponent<engine::SphereCollider>()->setRadius(0.3f);
        auto* rb = g->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, a body stays where a test puts it; the ones parked at
        // height 5 would otherwise fall into the volumes below them.
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
        return g;
    }
    engine::GameObject* Volume(glm::vec3 at) {
        engine::GameObject* g = world.CreateGameObject("Volumen");
        g->transform().setPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider>();
        // Two units wide, the box reaches one unit from its centre: volumes at x 0, 10 and 20 stay
        // apart, and a sphere parked at height 5 ends at 4.7, well above the top at 1.
        box->setSize({2, 2, 2});
        box->setIsTrigger(true);
        return g;
    }
    void Seconds(float s) { world.StepSeconds(s, 60.0f); }
};

TEST_F(EscenasDeKessaly, VolumesAnswerToThePlayerOrToTheBearItself) {
    auto* appear = Volume({0, 0, 0})->AddComponent<KessalyAppear>();
    appear->kessaly = kessaly;
    appear->soundOn = sound;
    auto* vanish = Volume({10, 0, 0})->AddComponent<KessalyDisappear>();
    vanish->kessaly = kessaly;
    // The field's name says off, but the object put here is expected to be switched on when the
    // player enters.
    vanish->soundOff = sound;
    engine::GameObject* key = world.CreateGameObject("Llave");
    key->SetActive(false);
    // The bear has no tag of its own, so the volume can know it only by the object given in its
    // field.
    engine::GameObject* teddy = Body("Teddy", "Untagged", {20, 5, 0});
    auto* gives = Volume({20, 0, 0})->AddComponent<KessalyAppears>();
    gives->teddy = teddy;
    gives->kessalyGiveKey = key;
    kessaly->SetActive(false);
    engine::GameObject* player = Body("Jugador", "Jugador", {0, 5, 0});
    engine::GameObject* stranger = Body("Otro", "Untagged", {0, 5, 0});
    // A first run with everybody outside, so that each later move counts as an entry.
    Seconds(0.1f);

    // Something else walking in does nothing.
    stranger->transform().setPosition({0, 0, 0});
    Seconds(0.1f);
    EXPECT_FALSE(kessaly->activeSelf());
    player->transform().setPosition({0, 0, 0});
    Seconds(0.1f);
    EXPECT_TRUE(kessaly->activeSelf());
    EXPECT_TRUE(sound->activeSelf());

    // The first volume left the sound on; without this reset the check after the second one would
    // pass even if that volume did nothing.
    sound->SetActive(false);
    player->transform().setPosition({10, 0, 0});
    Seconds(0.1f);
    EXPECT_FALSE(kessaly->activeSelf());
    EXPECT_TRUE(sound->activeSelf());

    // The player in the bear's place gets no key; the bear does.
    player->transform().setPosition({20, 0, 0});
    Seconds(0.1f);
    EXPECT_FALSE(key->activeSelf());
    teddy->transform().setPosition({20, 0, 0});
    Seconds(0.1f);
    EXPECT_TRUE(key->activeSelf());
}

TEST_F(EscenasDeKessaly, TheBearGoesUntouchableOrUnseenAndTheKeyWaitsForSpace) {
    engine::Input input;
    world.AddSubsystem(&input);
    engine::GameObject* teddy = world.CreateGameObject("Teddy");
    auto* box = teddy->AddComponent<engine::BoxCollider>();
    auto* sphere = teddy->AddComponent<engine::SphereCollider>();
    auto* mesh = teddy->AddComponent<engine::MeshRenderer>();
    world.CreateGameObject("Fuera")->AddComponent<TeddyDisapear>()->teddyObject = teddy;
    world.CreateGameObject("Oculto")->AddComponent<TeddyOff>()->teddy = teddy;
    // The key starts active, so finding it off before Space is pressed shows that the component
    // hid it.
    engine::GameObject* key = world.CreateGameObject("Llave del sotano");
    world.CreateGameObject("Entrega")->AddComponent<KessalyLetYouKey>()->BasementKey = key;
    // Pieces left empty in a scene do nothing.
    world.CreateGameObject("Vacio")->AddComponent<TeddyDisapear>();
    world.CreateGameObject("Vacio")->AddComponent<TeddyOff>();
    Seconds(0.1f);
    // Both kinds of collider and the renderer go off while the object itself stays active, which
    // tells this apart from simply deactivating the bear.
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(sphere->enabled());
    EXPECT_FALSE(mesh->enabled());
    EXPECT_TRUE(teddy->activeSelf());
    EXPECT_FALSE(key->activeSelf());
    input.SetKey("Space", true);
    Seconds(0.05f);
    EXPECT_TRUE(key->activeSelf());
    // The input is local to this test and the world outlives it, so it has to be taken out before
    // it is destroyed.
    world.RemoveSubsystem(&input);
}

}  // namespace
}  // namespace noche::pruebas
