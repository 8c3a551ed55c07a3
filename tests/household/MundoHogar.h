#pragma once
// A small world for the household cast: physics and navigation over a floor of 40 × 40 (top at y 0),
// the player (a transform the brains chase), and helpers to put an enemy on the floor with its agent,
// its controller and a two-bone ragdoll.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Eventos.h"
#include "game/Layers.h"
#include "household/ChaseBrain.h"
#include "support/Proyecto.h"

namespace noche::pruebas {

struct MundoHogar {
    static constexpr float kFps = 60.0f;

    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::NavigationSystem navigation{world};
    engine::GameObject* jugador = nullptr;
    std::vector<std::pair<std::string, EstadoEnemigo>> estados;  // every enemy_state, in order
    engine::Subscription oido;

    MundoHogar() {
        CargarProyecto(world);
        navigation.useCache = false;
        engine::GameObject* suelo = world.CreateGameObject("Suelo");
        suelo->setLayer(capa::PisoAgente);
        suelo->transform().setPosition({0, -0.5f, 0});
        suelo->AddComponent<engine::BoxCollider>()->setSize({40, 1, 40});
        EXPECT_TRUE(navigation.Bake());
        jugador = world.CreateGameObject("Jugador");
        jugador->setTag("Jugador");
        jugador->setLayer(capa::Jugador);
        oido = world.events().On<EstadoDelEnemigo>(
            [this](const EstadoDelEnemigo& e) { estados.emplace_back(std::string(e.enemigo), e.estado); });
    }

    engine::Transform* Punto(const std::string& nombre, glm::vec3 p) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->transform().setPosition(p);
        return &g->transform();
    }

    // An enemy standing at `donde` with a still agent (speed 0, unless `velocidad`), a controller and
    // two ragdoll bones; `montar` adds its brain (or anything else) before it comes alive.
    engine::GameObject* Enemigo(const std::string& nombre, glm::vec3 donde,
                                const std::function<void(engine::GameObject&)>& montar,
                                float velocidad = 0.0f) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->SetActive(false);
        g->transform().setPosition(donde);
        auto* agente = g->AddComponent<engine::NavMeshAgent>();
        agente->speed = velocidad;
        agente->acceleration = 100.0f;
        g->AddComponent<engine::Animator>();
        for (const float altura : {1.0f, 1.7f}) {
            engine::GameObject* h = world.CreateGameObject("Hueso");
            h->transform().SetParent(&g->transform(), false);
            h->transform().setLocalPosition({0, altura, 0});
            h->AddComponent<engine::SphereCollider>()->setRadius(0.15f);
            h->AddComponent<engine::Rigidbody>();
        }
        montar(*g);
        g->SetActive(true);
        return g;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / kFps);
    }
    void Segundos(float s) { Frames(static_cast<int>(s * kFps + 0.5f)); }
};

}  // namespace noche::pruebas
