#pragma once
// A small world for the doors, locks and fixtures: physics and sound (every clip started is kept with its
// volume and place), the game settings, a sound bank with one named clip per entry, the player standing at
// the origin with the wallet, a camera (with its sound source) at eye height and the in-hand models, and
// the event log written to a file of the test's own, on a floor of 40 × 40 (top at y 0). Fixtures and
// locks are added per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "RegistroDeEventos.h"
#include "engine/app/EventLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/EstadoJuego.h"
#include "game/Sonidos.h"
#include "items/Arma.h"
#include "items/Cartera.h"
#include "items/ObjetosEnMano.h"
#include "game/Camara.h"
#include "player/FP_Controller.h"
#include "player/Jugador.h"
#include "support/Proyecto.h"
#include "game/Layers.h"

namespace noche::pruebas {

struct SonidoOido {
    const engine::AudioClip* clip;
    float volumen;
    glm::vec3 en;
};

// The events named `ev` in the log at `archivo`, in order.
inline std::vector<nlohmann::json> EventosDe(const std::filesystem::path& archivo, const std::string& ev) {
    std::vector<nlohmann::json> out;
    std::ifstream in(archivo);
    for (std::string linea; std::getline(in, linea);) {
        nlohmann::json j = nlohmann::json::parse(linea, nullptr, false);
        if (!j.is_discarded() && j.value("ev", "") == ev) out.push_back(std::move(j));
    }
    return out;
}

// A log file named after the running test.
inline std::filesystem::path RegistroDeLaPrueba() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string archivo = std::string("escape_") + (info ? info->test_suite_name() : "x") + "_" +
                          (info ? info->name() : "x") + ".jsonl";
    for (char& c : archivo)
        if (c == '/') c = '_';
    return std::filesystem::path(::testing::TempDir()) / archivo;
}

struct MundoEscape {
    static constexpr float kFps = 60.0f;

    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::AudioSystem audio{world};
    std::vector<SonidoOido> oidos;  // every clip started, in order

    EstadoJuego* juego = nullptr;
    Sonidos* banco = nullptr;
    engine::GameObject* jugadorObj = nullptr;
    FP_Controller* control = nullptr;
    Jugador* jugador = nullptr;
    Cartera* cartera = nullptr;
    Camara* camara = nullptr;
    engine::AudioSource* fuenteCamara = nullptr;
    ObjetosEnMano* manos = nullptr;

    std::filesystem::path registro;

    explicit MundoEscape(glm::vec3 posJugador = {0, 1.01f, 0}) {
        CargarProyecto(world);
        registro = RegistroDeLaPrueba();
        engine::EventLog::Open(registro);
        RegistrarEventos(world);
        audio.SetOnSoundStarted([this](const engine::AudioClip* clip, float v, glm::vec3 p, bool) {
            oidos.push_back({clip, v, p});
        });

        Caja("Suelo", {0, -0.5f, 0}, {40, 1, 40}, "Estatico", "Piso");
        juego = world.CreateGameObject("EstadoJuego")->AddComponent<EstadoJuego>();
        banco = world.CreateGameObject("Sonidos")->AddComponent<Sonidos>();
        LlenarBanco();

        jugadorObj = world.CreateGameObject("Jugador");
        jugadorObj->setTag("Jugador");
        jugadorObj->setLayer(capa::Jugador);
        jugadorObj->transform().setPosition(posJugador);
        jugadorObj->AddComponent<engine::CharacterController>();
        control = jugadorObj->AddComponent<FP_Controller>();
        jugador = jugadorObj->AddComponent<Jugador>();
        cartera = jugadorObj->AddComponent<Cartera>();

        engine::GameObject* cam = world.CreateGameObject("Camara");
        cam->transform().SetParent(&jugadorObj->transform(), false);
        cam->transform().setLocalPosition({0, 0.6f, 0});
        fuenteCamara = cam->AddComponent<engine::AudioSource>();
        fuenteCamara->setPlayOnAwake(false);
        camara = cam->AddComponent<Camara>();

        // The models are its children in the fixed order; it reads them when it comes alive.
        engine::GameObject* m = world.CreateGameObject("ObjetosEnMano");
        m->SetActive(false);
        for (int i = 0; i < ObjetosEnMano::kModelos; ++i) {
            engine::GameObject* h = world.CreateGameObject("Modelo " + std::to_string(i));
            h->transform().SetParent(&m->transform(), false);
        }
        manos = m->AddComponent<ObjetosEnMano>();
        m->SetActive(true);
    }
    ~MundoEscape() { engine::EventLog::Close(); }

    MundoEscape(const MundoEscape&) = delete;
    MundoEscape& operator=(const MundoEscape&) = delete;

    // One clip per entry, named after it (lists get two).
    void LlenarBanco() {
        auto uno = [this](engine::AudioClip*& campo, const char* nombre) { campo = Clip(nombre); };
        uno(banco->cerrar_puerta, "cerrar_puerta");
        uno(banco->abrir_cajon, "abrir_cajon");
        uno(banco->arrastrar_mueble, "arrastrar_mueble");
        uno(banco->madera_rompiendose, "madera_rompiendose");
        uno(banco->cortar, "cortar");
        uno(banco->soplete, "soplete");
        uno(banco->abrir_puerta_de_metal, "abrir_puerta_de_metal");
        uno(banco->desbloquear_candado, "desbloquear_candado");
        uno(banco->atravesar_agujero, "atravesar_agujero");
        uno(banco->suspenso_3, "suspenso_3");
        uno(banco->quitando_clavo, "quitando_clavo");
        uno(banco->baul_abrir, "baul_abrir");
        uno(banco->caja_rompiendose, "caja_rompiendose");
        uno(banco->romper_vidrio, "romper_vidrio");
        uno(banco->romper_pintura, "romper_pintura");
        uno(banco->agarrar_objeto, "agarrar_objeto");
        banco->abrir_puerta = {Clip("abrir_puerta 1"), Clip("abrir_puerta 2")};
        banco->abrir_puerta_pequeña = {Clip("abrir_puerta_pequeña 1"), Clip("abrir_puerta_pequeña 2")};
        banco->caida_objeto = {Clip("caida_objeto")};
    }
    engine::AudioClip* Clip(const std::string& nombre) {
        clips.push_back(std::make_unique<engine::AudioClip>(nombre));
        return clips.back().get();
    }

    engine::GameObject* Objeto(const std::string& nombre, glm::vec3 p = glm::vec3(0),
                               const std::string& capa = "Default", const std::string& tag = "Untagged") {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->setLayer(world.project().NameToLayer(capa));
        g->setTag(tag);
        g->transform().setPosition(p);
        return g;
    }
    engine::BoxCollider* Caja(const std::string& nombre, glm::vec3 centro, glm::vec3 tamaño,
                              const std::string& capa = "Default", const std::string& tag = "Untagged") {
        auto* box = Objeto(nombre, centro, capa, tag)->AddComponent<engine::BoxCollider>();
        box->setSize(tamaño);
        return box;
    }
    // A kinematic body, as the scene keeps locks and their pieces until they drop.
    engine::Rigidbody* Cuerpo(engine::GameObject* g) {
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
        return rb;
    }

    // Puts a new T in the player's hand (kept switched off, as a taken object is), dropping what was held.
    template <class T>
    T* EnMano() {
        engine::GameObject* g = world.CreateGameObject(T::StaticClassInfo().name);
        g->SetActive(false);
        T* t = g->AddComponent<T>();
        ManosVacias();
        if constexpr (std::is_base_of_v<Arma, T>)
            cartera->arma_en_mano = t;
        else
            cartera->objeto_en_mano = t;
        return t;
    }
    void ManosVacias() {
        cartera->objeto_en_mano = nullptr;
        cartera->arma_en_mano = nullptr;
        cartera->hueso_en_mano = nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / kFps);
    }
    void Segundos(float s) { world.StepSeconds(s, kFps); }
    void MoverJugador(glm::vec3 p) { jugadorObj->transform().setPosition(p); }

    int Veces(const engine::AudioClip* clip) const {
        int n = 0;
        for (const SonidoOido& s : oidos) n += s.clip == clip;
        return n;
    }
    std::vector<float> Volumenes(const engine::AudioClip* clip) const {
        std::vector<float> v;
        for (const SonidoOido& s : oidos)
            if (s.clip == clip) v.push_back(s.volumen);
        return v;
    }

    // The events of this test named `ev`, in order.
    std::vector<nlohmann::json> Eventos(const std::string& ev) const { return EventosDe(registro, ev); }

private:
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

}  // namespace noche::pruebas
