#pragma once
// A small world for the movement tests: physics, input, a floor tagged "Piso" on "Estatico" whose top is
// at y 0, and the player standing on it at the origin, facing +z, with its on-screen controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/SceneFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/FP_Button.h"
#include "player/FP_Controller.h"
#include "player/FP_FootSteps.h"
#include "player/FP_Input.h"
#include "player/FP_Joystick.h"
#include "support/Proyecto.h"
#include "game/Layers.h"

namespace noche::pruebas {

struct MundoJugador : ::testing::Test {
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::Input input;
    engine::AudioSystem audio{world};
    std::vector<const engine::AudioClip*> sonidos;  // every clip started, in order

    engine::GameObject* jugador = nullptr;
    engine::CharacterController* cc = nullptr;
    FP_Controller* control = nullptr;
    FP_Input* entrada = nullptr;
    FP_FootSteps* pasos = nullptr;
    FP_Joystick* joystick = nullptr;
    FP_Button* correr = nullptr;
    FP_Button* saltar = nullptr;

    MundoJugador() {
        CargarProyecto(world);
        world.AddSubsystem(&input);
        audio.SetOnSoundStarted(
            [this](const engine::AudioClip* clip, float, glm::vec3, bool) { sonidos.push_back(clip); });
        Caja("Suelo", {0, -0.5f, 0}, {80, 1, 80}, "Piso");

        joystick = world.CreateGameObject("Joystick")->AddComponent<FP_Joystick>();
        correr = world.CreateGameObject("Correr")->AddComponent<FP_Button>();
        saltar = world.CreateGameObject("Saltar")->AddComponent<FP_Button>();

        jugador = world.CreateGameObject("Jugador");
        jugador->setTag("Jugador");
        jugador->setLayer(capa::Jugador);
        jugador->transform().setPosition({0, 1.01f, 0});
        cc = jugador->AddComponent<engine::CharacterController>();
        control = jugador->AddComponent<FP_Controller>();
        entrada = jugador->AddComponent<FP_Input>();
        entrada->mobileInputs.moveJoystick = joystick;
        entrada->mobileInputs.runButton = correr;
        entrada->mobileInputs.jumpButton = saltar;
        pasos = jugador->AddComponent<FP_FootSteps>();
        // One frame, so every first-frame step has run (the controller clears the crouch request there).
        world.Step(1 / 60.0f);
    }
    ~MundoJugador() override { world.RemoveSubsystem(&input); }

    engine::BoxCollider* Caja(const std::string& nombre, glm::vec3 centro, glm::vec3 tamaño,
                              const std::string& tag = "Untagged", glm::vec3 euler = glm::vec3(0)) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->setTag(tag);
        g->setLayer(capa::Estatico);
        g->transform().setPosition(centro);
        g->transform().setEulerAngles(euler);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->setSize(tamaño);
        return box;
    }
    // The stick held at `c` (each axis -1..1 of the knob's circle).
    void Palanca(glm::vec2 c) {
        joystick->PointerDown(c * joystick->dragRadius);
        joystick->Drag(c * joystick->dragRadius);
    }
    void Segundos(float s) { world.StepSeconds(s, 60.0f); }
    glm::vec3 Posicion() const { return jugador->transform().position(); }
    int Veces(const engine::AudioClip& clip) const {
        int n = 0;
        for (const engine::AudioClip* c : sonidos) n += c == &clip;
        return n;
    }
};

}  // namespace noche::pruebas
