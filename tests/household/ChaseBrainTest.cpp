// The household chase brain, member by member: wandering, the chase, the attack, death, and the
// waypoints a trigger adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "MundoHogar.h"
#include "household/AttackSwitch.h"
#include "household/TargetTrigger.h"

namespace noche::pruebas {
namespace {

struct Miembro {
    const char* nombre;
    ChaseBrain* (*poner)(engine::GameObject&);
    const char* etiqueta;
    float ataque;
};
template <class B>
ChaseBrain* Poner(engine::GameObject& g) {
    return g.AddComponent<B>();
}
const Miembro kMiembros[] = {
    {"GrandpaAI", Poner<GrandpaAI>, "GrandpaAI", 0.0f},
    {"GrandpaEnemyAI", Poner<GrandpaEnemyAI>, "Enemy", 1.3f},
    {"Tobrik17AI", Poner<Tobrik17AI>, "Tobrik17AI", 0.0f},
    {"KessalyMomAI", Poner<KessalyMomAI>, "KessalyMomAI", 0.0f},
    {"Enemy", Poner<Enemy>, "Enemy", 1.39f},
};

struct UnCerebro : MundoHogar {
    ChaseBrain* cerebro = nullptr;
    engine::GameObject* cuerpo = nullptr;
    engine::NavMeshAgent* agente = nullptr;
    engine::Animator* animator = nullptr;

    explicit UnCerebro(const Miembro& m, float velocidad = 0.0f) {
        cuerpo = Enemigo(
            m.nombre, {0, 0, 0},
            [&](engine::GameObject& g) {
                cerebro = m.poner(g);
                cerebro->target = &jugador->transform();
            },
            velocidad);
        agente = cuerpo->GetComponent<engine::NavMeshAgent>();
        animator = cuerpo->GetComponent<engine::Animator>();
    }
    // The player `d` metres ahead of the enemy, at its height.
    void JugadorA(float d) {
        jugador->transform().setPosition(cuerpo->transform().position() + glm::vec3(0, 0, d));
    }
    std::string Animacion() const {
        std::string s;
        for (const char* p : {"Idle", "Run", "Attack"})
            if (animator->GetBool(p)) s += s.empty() ? p : std::string("+") + p;
        return s;
    }
};

// Flat distance between where the agent is going and a point.
float Hacia(const engine::NavMeshAgent& a, glm::vec3 p) {
    const glm::vec3 d = a.destination() - p;
    return glm::length(glm::vec2(d.x, d.z));
}

TEST(ChaseBrain, CadaMiembroVagaLejosPersigueCercaYAtacaASuDistancia) {
    for (const Miembro& m : kMiembros) {
        SCOPED_TRACE(m.nombre);
        UnCerebro w(m);
        w.cerebro->targets = {w.Punto("Punto", {15, 0, 15})};
        ASSERT_EQ(w.cerebro->bodies().size(), 2u);
        for (engine::Rigidbody* rb : w.cerebro->bodies()) {
            EXPECT_TRUE(rb->isKinematic());
            EXPECT_EQ(rb->gameObject().tag(), m.etiqueta);
        }

        struct Caso {
            float d;
            EstadoEnemigo estado;
            const char* animacion;
            bool agente;
            glm::vec3 destino;  // relative to the enemy; the waypoint when far
        };
        const bool ataca = m.ataque > 0.0f;
        // At 1.45 m nothing changes: the last destination (4 m) and the state stay.
        std::vector<Caso> casos = {
            {10.0f, EstadoEnemigo::Wander, "Run", true, {15, 0, 15}},
            {7.5f, EstadoEnemigo::Run, "Run", true, {0, 0, 7.5f}},
            {8.0f, EstadoEnemigo::Run, "Run", true, {0, 0, 8}},
            {4.0f, EstadoEnemigo::Run, "Run", true, {0, 0, 4}},
            {1.45f, EstadoEnemigo::Run, "Run", true, {0, 0, 4}},
        };
        if (ataca) {
            casos.push_back({m.ataque + 0.05f, EstadoEnemigo::Run, "Run", true, {0, 0, 4}});
            casos.push_back({m.ataque - 0.01f, EstadoEnemigo::Attack, "Attack", false, {0, 0, 4}});
        } else {
            // Only at exactly no distance, which a body standing in the way never lets happen.
            casos.push_back({0.05f, EstadoEnemigo::Run, "Run", true, {0, 0, 4}});
            casos.push_back({0.0f, EstadoEnemigo::Attack, "Attack", false, {0, 0, 4}});
        }
        // No way back from the attack until the player is more than 1.5 m away.
        casos.push_back({1.45f, EstadoEnemigo::Attack, "Attack", false, {0, 0, 4}});
        casos.push_back({3.0f, EstadoEnemigo::Run, "Run", true, {0, 0, 3}});

        for (const Caso& c : casos) {
            SCOPED_TRACE("at " + std::to_string(c.d) + " m");
            w.JugadorA(c.d);
            w.Frames(3);
            EXPECT_EQ(w.cerebro->state(), c.estado);
            EXPECT_EQ(w.Animacion(), c.animacion);
            EXPECT_EQ(w.agente->enabled(), c.agente);
            EXPECT_NEAR(w.cerebro->distance, c.d, 1e-4f);
            if (c.agente) {
                EXPECT_LT(Hacia(*w.agente, c.destino), 0.05f);
            }
        }
        // Each change told once, under the enemy's name.
        const std::vector<std::pair<std::string, EstadoEnemigo>> dichos = {{m.nombre, EstadoEnemigo::Wander},
                                                                           {m.nombre, EstadoEnemigo::Run},
                                                                           {m.nombre, EstadoEnemigo::Attack},
                                                                           {m.nombre, EstadoEnemigo::Run}};
        EXPECT_EQ(w.estados, dichos);
    }
}

// A player switched off (hiding under a bed) a metre away is nowhere to the brain: it wanders off to its
// waypoint and its attack switch lowers the swing; back on, the attack comes again.
TEST(ChaseBrain, UnJugadorEscondidoNoSePersigueNiSeGolpea) {
    UnCerebro w(kMiembros[1]);
    w.cerebro->targets = {w.Punto("Punto", {15, 0, 15})};
    auto* golpe = w.cuerpo->AddComponent<MomAttack>();
    golpe->animator = w.animator;
    golpe->player = &w.jugador->transform();
    golpe->navMeshAgent = w.agente;
    w.JugadorA(1.0f);
    w.Frames(3);
    ASSERT_EQ(w.cerebro->state(), EstadoEnemigo::Attack);
    w.jugador->SetActive(false);
    w.Frames(3);
    EXPECT_EQ(w.cerebro->state(), EstadoEnemigo::Wander);
    EXPECT_FALSE(w.animator->GetBool("Attack"));
    EXPECT_TRUE(w.agente->enabled());
    EXPECT_LT(Hacia(*w.agente, {15, 0, 15}), 0.05f);
    w.jugador->SetActive(true);
    w.Frames(3);
    EXPECT_EQ(w.cerebro->state(), EstadoEnemigo::Attack);
}

TEST(ChaseBrain, AlMorirCaeElCuerpoYNoVuelveAMoverse) {
    for (const Miembro& m : kMiembros) {
        SCOPED_TRACE(m.nombre);
        UnCerebro w(m);
        w.JugadorA(4.0f);
        w.Frames(2);
        ASSERT_TRUE(w.agente->enabled());
        ASSERT_EQ(w.cerebro->bodies().size(), 2u);
        w.cerebro->healthPoints = 0;
        w.Frames(1);
        EXPECT_TRUE(w.cerebro->dead());
        EXPECT_FALSE(w.cerebro->enabled());
        EXPECT_FALSE(w.animator->enabled());
        // The same frame's chase does not switch the agent back on under the falling body.
        EXPECT_FALSE(w.agente->enabled());
        for (engine::Rigidbody* rb : w.cerebro->bodies()) EXPECT_FALSE(rb->isKinematic());
        // Switched on again (a stun wearing off), it still lies there.
        w.cerebro->setEnabled(true);
        w.JugadorA(3.0f);
        w.Frames(5);
        EXPECT_FALSE(w.agente->enabled());
        EXPECT_EQ(w.estados.back().second, EstadoEnemigo::Dead);
        EXPECT_EQ(std::count_if(w.estados.begin(), w.estados.end(),
                                [](const auto& e) { return e.second == EstadoEnemigo::Dead; }),
                  1);
    }
}

TEST(ChaseBrain, SinPuntosDeCaminoNoVagaYNoFalla) {
    UnCerebro w(kMiembros[4], 3.0f);
    w.JugadorA(20.0f);
    w.Frames(30);
    EXPECT_EQ(w.cerebro->state(), EstadoEnemigo::Wander);
    EXPECT_FALSE(w.agente->hasPath());
    w.cerebro->TargetUpdate();
    EXPECT_EQ(w.cerebro->i, 0);
}

// Arriving at a waypoint draws the next one, so a wanderer with two visits both.
TEST(ChaseBrain, AlLlegarAUnPuntoEligeOtro) {
    UnCerebro w(kMiembros[4], 6.0f);
    w.cerebro->targets = {w.Punto("A", {-4, 0, 0}), w.Punto("B", {4, 0, 0})};
    w.JugadorA(-19.0f);
    bool vioA = false, vioB = false;
    for (int f = 0; f < 60 * 30 && !(vioA && vioB); ++f) {
        w.Frames(1);
        const glm::vec3 p = w.cuerpo->transform().position();
        vioA |= glm::distance(glm::vec2(p.x, p.z), glm::vec2(-4, 0)) < 0.05f;
        vioB |= glm::distance(glm::vec2(p.x, p.z), glm::vec2(4, 0)) < 0.05f;
    }
    EXPECT_TRUE(vioA);
    EXPECT_TRUE(vioB);
}

// Two bodies entering together still add the waypoint once, and the volume goes.
TEST(ChaseBrain, TargetTriggerAnadeSuPuntoUnaSolaVez) {
    UnCerebro w(kMiembros[4]);
    engine::Transform* nuevo = w.Punto("Nuevo", {5, 0, 5});
    engine::GameObject* vol = w.world.CreateGameObject("Volumen");
    auto* caja = vol->AddComponent<engine::BoxCollider>();
    caja->setIsTrigger(true);
    auto* tt = vol->AddComponent<TargetTrigger>();
    tt->enemy = w.cerebro;
    tt->target = nuevo;
    engine::Collider* otro = w.cuerpo->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(otro, nullptr);
    tt->OnTriggerEnter(*otro);
    tt->OnTriggerEnter(*otro);
    EXPECT_EQ(w.cerebro->targets, (std::vector<engine::Transform*>{nuevo}));
    w.Frames(1);
    EXPECT_EQ(w.world.Find("Volumen"), nullptr);
}

}  // namespace
}  // namespace noche::pruebas
