// Contacts go out after the step, only to the behaviours that listen, and a steady world steps without
// touching the heap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "memoria/ContadorDePedidos.h"

using namespace engine;

namespace {

// Counts what reaches it.
class Oyente : public Behaviour {
public:
    int enters = 0, stays = 0, exits = 0, collisionStays = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnCollisionStay(const Collision&) override { ++collisionStays; }
};

// Overrides nothing itself: what it hears comes through its base class.
class OyenteHeredado : public Oyente {};

// Switches its own object off at the first touch.
class Apagador : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

struct ContactDeliveryTest : ::testing::Test {
    World world;
    PhysicsWorld physics{world};

    GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool body, bool trigger = false) {
        GameObject* g = world.CreateGameObject(name);
        g->transform().setPosition(pos);
        auto* box = g->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        if (body) g->AddComponent<Rigidbody>();
        return g;
    }
    // Allocations made by `n` frames of one physics step each.
    std::uint64_t AllocationsOver(int n) {
        const std::uint64_t before = pedidos::Cuenta();
        for (int i = 0; i < n; ++i) world.Step(0.02f);
        return pedidos::Cuenta() - before;
    }
};

}  // namespace

TEST_F(ContactDeliveryTest, ARestingStackStepsWithoutAllocating) {
    Box("Suelo", {0, -0.5f, 0}, {10, 1, 10}, false);
    constexpr int kBoxes = 6;
    std::vector<Oyente*> oyentes;
    std::vector<Rigidbody*> cajas;
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* g =
            Box("Caja", {0.02f * static_cast<float>(i % 2), 0.5f + 1.0f * static_cast<float>(i), 0},
                glm::vec3(1), true);
        oyentes.push_back(g->AddComponent<Oyente>());
        cajas.push_back(g->GetComponent<Rigidbody>());
    }
    // Each box touches the one below (or the floor) and the one above, the top one only below.
    auto expectStays = [&](int steps) {
        for (int i = 0; i < kBoxes; ++i) {
            EXPECT_EQ(oyentes[i]->collisionStays, (i + 1 < kBoxes ? 2 : 1) * steps) << "box " << i;
            oyentes[i]->collisionStays = 0;
        }
    };

    // Settled and still awake: every step solves and delivers the stack's contacts.
    for (int i = 0; i < 30; ++i) world.Step(0.02f);
    for (Oyente* o : oyentes) o->collisionStays = 0;
    EXPECT_EQ(AllocationsOver(60), 0u);
    ASSERT_FALSE(cajas.back()->IsSleeping());
    expectStays(60);

    // Falling asleep moves each body between the broadphase's trees, which Bullet allocates for once;
    // asleep, the stack's contacts still go out every step, and still from the same arrays.
    for (int i = 0; i < 150; ++i) world.Step(0.02f);
    ASSERT_TRUE(cajas.back()->IsSleeping());
    for (Oyente* o : oyentes) o->collisionStays = 0;
    EXPECT_EQ(AllocationsOver(100), 0u);
    expectStays(100);
    EXPECT_NEAR(cajas.back()->transform().position().y, 5.5f, 0.05f) << "the stack did not stay up";
}

// Something that stays inside a trigger hears a stay every step, on both sides, and costs no heap.
TEST_F(ContactDeliveryTest, StayingInsideATriggerIsHeardEveryStepWithoutAllocating) {
    GameObject* zona = Box("Zona", {0, 0, 0}, glm::vec3(4), false, true);
    auto* enZona = zona->AddComponent<OyenteHeredado>();
    GameObject* jugador = world.CreateGameObject("Jugador");
    jugador->AddComponent<SphereCollider>()->setRadius(0.3f);
    jugador->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* enJugador = jugador->AddComponent<Oyente>();
    float x = 0.0f;
    auto walk = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            x = x > 1.0f ? -1.0f : x + 0.05f;  // moving about, never out
            jugador->transform().setPosition({x, 0, 0});
            world.Step(0.02f);
        }
    };
    walk(10);
    ASSERT_EQ(enZona->enters, 1);
    const int stays = enZona->stays;

    const std::uint64_t before = pedidos::Cuenta();
    walk(100);
    EXPECT_EQ(pedidos::Cuenta() - before, 0u);
    EXPECT_EQ(enZona->stays - stays, 100);
    EXPECT_EQ(enJugador->enters, 1);
    EXPECT_EQ(enJugador->stays, enZona->stays);
    EXPECT_EQ(enZona->exits + enJugador->exits, 0);
}

// A behaviour that switches its object off while a contact goes out leaves the rest of the object
// deaf to it; the other side still hears it.
TEST_F(ContactDeliveryTest, AnObjectSwitchedOffDuringDeliveryHearsNothingMore) {
    GameObject* zona = Box("Zona", {0, 0, 0}, glm::vec3(4), false, true);
    zona->AddComponent<Apagador>();
    auto* despues = zona->AddComponent<Oyente>();
    GameObject* jugador = world.CreateGameObject("Jugador");
    jugador->AddComponent<SphereCollider>();
    jugador->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* enJugador = jugador->AddComponent<Oyente>();
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_FALSE(zona->activeSelf());
    EXPECT_EQ(despues->enters + despues->stays + despues->exits, 0);
    EXPECT_EQ(enJugador->enters, 1);
    EXPECT_EQ(enJugador->exits, 1) << "the zone left the world";
}
