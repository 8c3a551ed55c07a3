#pragma once
// A small world for the pursuer's tests: physics and navigation over a floor of 40 × 40 (top at y 0) on
// "PisoAgente", the pursuer at the origin facing +z with its three states, eyes and vision (a box trigger
// standing in for the cone, ahead of it; a capsule around it), two waypoints, the player and the game
// settings. Walls and volumes are added per test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/io/SceneFile.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/EstadoJuego.h"
#include "player/Jugador.h"
#include "pursuer/EstadoAlerta.h"
#include "pursuer/EstadoPatrulla.h"
#include "pursuer/EstadoPersecucion.h"
#include "pursuer/Psicopata.h"
#include "pursuer/VistaPsicopata.h"
#include "support/Proyecto.h"
#include "game/Layers.h"

namespace noche::pruebas {

using Velocidades = RitmoDelPsicopata;

struct MundoPsicopata {
    static constexpr float kFps = 60.0f;

    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::NavigationSystem navigation{world};

    EstadoJuego* juego = nullptr;
    engine::GameObject* cuerpo = nullptr;
    Psicopata* psicopata = nullptr;
    engine::NavMeshAgent* agente = nullptr;
    EstadoPatrulla* patrulla = nullptr;
    EstadoAlerta* alerta = nullptr;
    EstadoPersecucion* persecucion = nullptr;
    VistaPsicopata* vista = nullptr;
    engine::GameObject* jugadorObj = nullptr;
    Jugador* jugador = nullptr;
    engine::Transform* puntoA = nullptr;
    engine::Transform* puntoB = nullptr;
    // Runs on the pursuer's object (still switched off) just before it comes alive: bones, a voice...
    std::function<void(engine::GameObject&)> antesDeDespertar;

    MundoPsicopata() {
        CargarProyecto(world);
        navigation.useCache = false;
        Caja("Suelo", {0, -0.5f, 0}, {40, 1, 40}, "PisoAgente", "Piso");
        juego = world.CreateGameObject("EstadoJuego")->AddComponent<EstadoJuego>();
    }

    engine::BoxCollider* Caja(const std::string& nombre, glm::vec3 centro, glm::vec3 tamaño,
                              const std::string& capa = "Estatico", const std::string& tag = "Untagged",
                              bool trigger = false) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->setTag(tag);
        g->setLayer(world.project().NameToLayer(capa));
        g->transform().setPosition(centro);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->setSize(tamaño);
        box->setIsTrigger(trigger);
        return box;
    }
    engine::Transform* Punto(const std::string& nombre, glm::vec3 p) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->transform().setPosition(p);
        return &g->transform();
    }

    // Bakes the floor (and any walls added so far) and brings in the player and the pursuer.
    void Montar(glm::vec3 posJugador = {0, 1.01f, -15}, Velocidades v = {2, 4, 0.5f, 10}) {
        ASSERT_TRUE(navigation.Bake());
        jugadorObj = world.CreateGameObject("Jugador");
        jugadorObj->setTag("Jugador");
        jugadorObj->setLayer(capa::Jugador);
        jugadorObj->transform().setPosition(posJugador);
        jugadorObj->AddComponent<engine::CharacterController>();
        jugador = jugadorObj->AddComponent<Jugador>();

        puntoA = Punto("Punto A", {-6, 0, 0});
        puntoB = Punto("Punto B", {6, 0, 0});

        // Built switched off so every link is there when the pursuer first comes alive.
        cuerpo = world.CreateGameObject("Psicopata");
        cuerpo->SetActive(false);
        agente = cuerpo->AddComponent<engine::NavMeshAgent>();
        agente->stoppingDistance = 0.1f;
        agente->acceleration = 50.0f;
        patrulla = cuerpo->AddComponent<EstadoPatrulla>();
        alerta = cuerpo->AddComponent<EstadoAlerta>();
        persecucion = cuerpo->AddComponent<EstadoPersecucion>();
        patrulla->setEnabled(false);
        alerta->setEnabled(false);
        persecucion->setEnabled(false);
        patrulla->puntos_de_camino = {puntoA, puntoB};
        psicopata = cuerpo->AddComponent<Psicopata>();
        psicopata->ritmos = {v, v, v, v};

        engine::GameObject* ojos = world.CreateGameObject("Ojos");
        ojos->transform().SetParent(&cuerpo->transform(), false);
        ojos->transform().setLocalPosition({0, 1.7f, 0});
        psicopata->ojos = &ojos->transform();

        engine::GameObject* ojo = world.CreateGameObject("Vista");
        ojo->transform().SetParent(&cuerpo->transform(), false);
        auto* cono = ojo->AddComponent<engine::BoxCollider>();
        cono->setIsTrigger(true);
        cono->setCenter({0, 1, 4});
        cono->setSize({4, 2, 8});
        auto* capsula = ojo->AddComponent<engine::CapsuleCollider>();
        capsula->setIsTrigger(true);
        capsula->setRadius(8);
        capsula->setHeight(20);
        capsula->setEnabled(false);
        vista = ojo->AddComponent<VistaPsicopata>();
        vista->mesh_collider = cono;
        vista->capsule_collider = capsula;

        if (antesDeDespertar) antesDeDespertar(*cuerpo);
        cuerpo->SetActive(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / kFps);
    }
    // Frames until `hecho` holds (at most `segundos`); how many were stepped, or -1.
    template <class F>
    int FramesHasta(F hecho, float segundos) {
        for (int i = 1; i <= static_cast<int>(segundos * kFps); ++i) {
            world.Step(1.0f / kFps);
            if (hecho()) return i;
        }
        return -1;
    }
    bool En(const engine::Behaviour* estado) const { return psicopata->estadoActual() == estado; }
    void MoverJugador(glm::vec3 p) { jugadorObj->transform().setPosition(p); }
};

}  // namespace noche::pruebas
