// Knock-outs: a brick or a volume stops an enemy for 30 s and then gives back exactly what it took.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MundoHogar.h"
#include "household/BrickScript1.h"
#include "household/EnemiesRagdoll.h"
#include "household/KessalyMomDies.h"

namespace noche::pruebas {
namespace {

// Makes a bare body to pass straight to OnTriggerEnter, so the tests choose the moment of each hit
// and need no physics contact. The tag matters only to stuns that filter by it, as the Demo1 case
// shows.
engine::Collider* Cuerpo(MundoHogar& w, const std::string& nombre, const std::string& tag = "Untagged") {
    engine::GameObject* g = w.world.CreateGameObject(nombre);
    g->setTag(tag);
    return g->AddComponent<engine::BoxCollider>();
}

// The mother: a second brick while she is down changes nothing, not even when she gets up.
TEST(Aturdimiento, LaMadreCaeTreintaSegundosYUnSegundoLadrilloNoCuenta) {
    MundoHogar w;
    ChaseBrain* cerebro = nullptr;
    // The callback attaches the brain and hands it out through cerebro, held as the base
    // ChaseBrain so the later checks can reach it.
    engine::GameObject* madre = w.Enemigo("Madre", {0, 0, 0}, [&](engine::GameObject& g) {
        cerebro = g.AddComponent<KessalyMomAI>();
        cerebro->target = &w.jugador->transform();
    });
    auto* animator = madre->GetComponent<engine::Animator>();
    engine::Collider* ladrillo = Cuerpo(w, "Ladrillo");
    engine::Collider* otro = Cuerpo(w, "Otro");
    auto* golpe = w.world.CreateGameObject("Golpe")->AddComponent<KessalyMomDies>();
    golpe->brick = &ladrillo->gameObject();
    golpe->kessalyMomTest3 = madre;
    golpe->animator = animator;
    w.jugador->transform().setPosition({0, 0, 4});
    w.Frames(2);
    // The test never fills in enemyScript, so this shows that the component found the mother's
    // brain by itself. It is an ASSERT because the rest depends on that link.
    ASSERT_EQ(golpe->enemyScript, cerebro);

    golpe->OnTriggerEnter(*otro);  // not the brick
    EXPECT_TRUE(cerebro->enabled());
    golpe->OnTriggerEnter(*ladrillo);
    EXPECT_FALSE(cerebro->enabled());
    EXPECT_FALSE(animator->enabled());
    // estados is read from the back, so this is the latest state recorded.
    EXPECT_EQ(w.estados.back().second, EstadoEnemigo::KnockedOut);
    w.Segundos(20);
    // The second hit lands 20 s into the knock-out. The next 10.1 s bring the total to 30.1 s,
    // just past the end of the first hit's 30 s. Had the second hit restarted the count, she would
    // stay down until 50 s and the checks below would fail.
    golpe->OnTriggerEnter(*ladrillo);
    w.Segundos(10.1f);
    EXPECT_TRUE(cerebro->enabled());
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(golpe->isTriggered);
    // The brain has just been enabled again, so it gets one more frame before the latest state is
    // expected to be Run.
    w.Frames(1);
    EXPECT_EQ(w.estados.back().second, EstadoEnemigo::Run);
}

// The other stuns, each on its own trigger: down for 30 s (not a frame less), then as before.
TEST(Aturdimiento, LosOtrosGolpesDuranTreintaSegundos) {
    struct Caso {
        const char* nombre;
        // Places the stun on the enemy and returns what sets it off.
        std::function<engine::Collider*(MundoHogar&, engine::GameObject&)> poner;
        // Whether this stun also turns the navigation agent off; the check right after the hit
        // expects the agent's state to be the opposite of this flag.
        bool apagaAgente;
    };
    const Caso casos[] = {
        {"BrickScript1",
         [](MundoHogar& w, engine::GameObject& e) {
             auto* b = w.world.CreateGameObject("Ladrillo")->AddComponent<BrickScript1>();
             b->animator = e.GetComponent<engine::Animator>();
             b->navMeshAgent = e.GetComponent<engine::NavMeshAgent>();
             b->scriptToDisable1 = e.GetComponent<ChaseBrain>();
             // Any body on the navigation mesh: here one of the enemy's own bones.
             engine::Collider* hueso = e.GetComponentInChildren<engine::Collider>();
             b->OnTriggerEnter(*hueso);
             return hueso;
         },
         true},
        {"Demo1",
         [](MundoHogar& w, engine::GameObject& e) {
             auto* d = w.world.CreateGameObject("Ladrillo")->AddComponent<Demo1>();
             d->animator = e.GetComponent<engine::Animator>();
             d->navMeshAgent = e.GetComponent<engine::NavMeshAgent>();
             engine::Collider* psicopata = Cuerpo(w, "Psicopata", "Psicopata");
             // An untagged body goes first and must leave the agent running; only then does the
             // tagged one set off the stun.
             d->OnTriggerEnter(*Cuerpo(w, "Nadie"));
             EXPECT_TRUE(d->navMeshAgent->enabled());
             d->OnTriggerEnter(*psicopata);
             return psicopata;
         },
         true},
        {"EnemiesRagdoll",
         [](MundoHogar& w, engine::GameObject& e) {
             auto* r = w.world.CreateGameObject("Volumen")->AddComponent<EnemiesRagdoll>();
             r->targetObject = &e;
             r->animator = e.GetComponent<engine::Animator>();
             r->rigidbodies = e.GetComponentsInChildren<engine::Rigidbody>();
             // The capsule sits on the enemy itself, so the body that enters belongs to
             // targetObject.
             engine::Collider* propio = e.AddComponent<engine::CapsuleCollider>();
             r->OnTriggerEnter(*propio);
             // Checked straight after the hit, before any frame runs.
             for (auto* rb : r->rigidbodies) EXPECT_TRUE(rb->isKinematic());
             return propio;
         },
         false},
    };
    // Every case gets its own world and enemy, so no timer or disabled component carries over to
    // the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MundoHogar w;
        engine::GameObject* e = w.Enemigo("Enemigo", {0, 0, 0}, [&](engine::GameObject& g) {
            // The brain is added as Enemy and later fetched as ChaseBrain, the same base type the
            // BrickScript1 case looks up.
            g.AddComponent<Enemy>()->target = &w.jugador->transform();
        });
        w.jugador->transform().setPosition({0, 0, 4});
        w.Frames(2);
        auto* animator = e->GetComponent<engine::Animator>();
        auto* agente = e->GetComponent<engine::NavMeshAgent>();
        c.poner(w, *e);
        EXPECT_FALSE(animator->enabled());
        EXPECT_EQ(agente->enabled(), !c.apagaAgente);
        // Two checks bracket the 30 s: at 29.9 s the animator must still be off, and 0.2 s later,
        // at 30.1 s, it must be back on.
        w.Segundos(29.9f);
        EXPECT_FALSE(animator->enabled());
        w.Segundos(0.2f);
        EXPECT_TRUE(animator->enabled());
        // This holds for all three cases: the agent is either switched back on or, for
        // EnemiesRagdoll, was still on after the hit.
        EXPECT_TRUE(agente->enabled());
        EXPECT_TRUE(e->GetComponent<ChaseBrain>()->enabled());
    }
}

}  // namespace
}  // namespace noche::pruebas
