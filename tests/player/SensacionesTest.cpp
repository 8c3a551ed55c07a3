// The effects on the player's senses: the eyelid blink, the agitation sounds and the collapsing floor.
// Times are counted in frames of 1/60 s.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MundoJugador.h"
#include "RegistroDeEventos.h"
#include "engine/animation/Animator.h"
#include "engine/app/EventLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/Sonidos.h"
#include "game/UI_Canvas.h"
#include "player/Agitacion.h"
#include "player/Caida.h"
#include "player/FP_CameraLook.h"
#include "player/Jugador.h"
#include "player/Parpadeo.h"
#include "pursuer/Psicopata.h"

namespace noche::pruebas {
namespace {

// The player with its lifecycle, the HUD's eyelid and movement controls, the pursuer and the sound bank.
// `dormidos` come alive together once the test has added what it needs, as in a loaded scene.
struct Sentidos : MundoJugador {
    engine::AudioClip derrumbe{"suelo_derrumbe"};
    UI_Canvas* ui = nullptr;
    Psicopata* psicopata = nullptr;
    Jugador* vida = nullptr;
    FP_CameraLook* mirada = nullptr;
    std::vector<engine::GameObject*> dormidos;

    Sentidos() {
        ui = Nuevo("UI")->AddComponent<UI_Canvas>();
        ui->parpado = world.CreateGameObject("Parpado");
        ui->parpado->SetActive(false);
        ui->parpado->AddComponent<engine::Animator>();
        ui->joystick = world.CreateGameObject("JoystickUI");
        Nuevo("Sonidos")->AddComponent<Sonidos>()->suelo_derrumbe = &derrumbe;
        psicopata = Nuevo("Psicopata")->AddComponent<Psicopata>();
        mirada = jugador->AddComponent<FP_CameraLook>();
        vida = jugador->AddComponent<Jugador>();
    }
    engine::GameObject* Nuevo(const std::string& nombre) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->SetActive(false);
        dormidos.push_back(g);
        return g;
    }
    void Despertar() {
        for (engine::GameObject* g : dormidos) g->SetActive(true);
        dormidos.clear();
    }
    void Cuadros(int n) {
        for (int i = 0; i < n; ++i) world.Step(1 / 60.0f);
    }
    bool Controles() const { return control->enabled() && mirada->enabled(); }
};

TEST_F(Sentidos, TheAwakeningOpensTheEyesAndThenGivesTheControls) {
    engine::GameObject* efecto = Nuevo("Parpadeo");
    efecto->transform().setLocalPosition({0, 3, 0});
    efecto->AddComponent<Parpadeo>();
    vida->movimiento_estado(false);
    Despertar();
    Cuadros(1);  // the first frame
    EXPECT_TRUE(ui->parpado->activeSelf());
    EXPECT_FALSE(ui->joystick->activeSelf());
    Cuadros(340);
    EXPECT_TRUE(ui->parpado->activeSelf());
    Cuadros(1);  // 5.6667 s
    EXPECT_FALSE(ui->parpado->activeSelf());
    Cuadros(59);
    EXPECT_FALSE(Controles());
    EXPECT_FALSE(ui->joystick->activeSelf());
    Cuadros(1);  // a second later
    EXPECT_TRUE(Controles());
    EXPECT_TRUE(ui->joystick->activeSelf());
    EXPECT_EQ(efecto->transform().localPosition(), glm::vec3(0));
}

TEST_F(Sentidos, TheLongBlinkAndOnlyIt) {
    Parpadeo* parpadeo = Nuevo("Parpadeo")->AddComponent<Parpadeo>();
    Despertar();
    Cuadros(401);  // past the awakening
    auto* animator = ui->parpado->GetComponent<engine::Animator>();
    for (int otro : {0, 3, -1}) {
        parpadeo->ActivarParpadeo(otro);
        Cuadros(1);
        EXPECT_FALSE(ui->parpado->activeSelf()) << otro;
        EXPECT_TRUE(Controles()) << otro;
    }
    parpadeo->ActivarParpadeo(2);
    EXPECT_TRUE(ui->parpado->activeSelf());
    EXPECT_EQ(animator->lastPlayedState(), "Parpado2");
    Cuadros(120);
    parpadeo->ActivarParpadeo(2);  // a blink over a blink
    Cuadros(319);
    EXPECT_TRUE(ui->parpado->activeSelf());
    Cuadros(1);  // 5.3333 s after the later one
    EXPECT_FALSE(ui->parpado->activeSelf());
}

TEST_F(Sentidos, TheAgitationSwellsSlowlyAndFadesTenTimesFaster) {
    engine::GameObject* g = Nuevo("Agitacion");
    auto* latido = g->AddComponent<engine::AudioSource>();
    auto* respiracion = g->AddComponent<engine::AudioSource>();
    latido->setVolume(1.0f);
    respiracion->setVolume(0.5f);
    Agitacion* agitacion = g->AddComponent<Agitacion>();
    Despertar();
    const float dt = 1 / 60.0f;
    struct Caso {
        const char* nombre;
        bool activada, desmayado;
        float desde;  // share of the full volume before the frame
        float hasta;  // and after it
    } casos[] = {
        {"swells", true, false, 0.0f, dt * 0.1f},
        {"fades", false, false, 1.0f, 1.0f - dt},
        {"knocked out", true, true, 1.0f, 1.0f - dt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        latido->setVolume(c.desde);
        respiracion->setVolume(0.5f * c.desde);
        psicopata->desmayado = c.desmayado;
        agitacion->activada = c.activada;
        Cuadros(1);
        EXPECT_NEAR(latido->volume(), c.hasta, 1e-5f);
        EXPECT_NEAR(respiracion->volume(), 0.5f * c.hasta, 1e-5f);
        EXPECT_EQ(agitacion->activada, c.activada && !c.desmayado);
    }
}

// A weak floor: its solid board, the trap's trigger above it, the floor pieces, the ceiling piece below
// and the landing spot the pursuer is sent to. Noises reach the pursuer through its event log.
struct SueloDebil : Sentidos {
    std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("noche-caida-" + std::to_string(::getpid()) + ".jsonl");
    Caida* caida = nullptr;
    engine::BoxCollider* tabla = nullptr;
    engine::Animator* trozos = nullptr;
    engine::GameObject* techo = nullptr;
    engine::Transform* lugar = nullptr;

    SueloDebil() {
        tabla = Caja("Tabla", {20, -0.5f, 0}, {2, 1, 2}, "Piso");
        engine::GameObject* trampa = Nuevo("Trampa");
        trampa->transform().setPosition({20, 1, 0});
        auto* volumen = trampa->AddComponent<engine::BoxCollider>();
        volumen->setSize({2, 2, 2});
        volumen->setIsTrigger(true);
        caida = trampa->AddComponent<Caida>();
        caida->suelo = tabla;
        trozos = world.CreateGameObject("Trozos")->AddComponent<engine::Animator>();
        caida->trozos_suelo = trozos;
        techo = world.CreateGameObject("Techo");
        caida->trozo_techo = techo;
        lugar = &world.CreateGameObject("Abajo")->transform();
        lugar->setPosition({20, -4, 0});
        caida->caida_lugar = lugar;
        Despertar();
        Cuadros(1);
        std::string error;
        EXPECT_TRUE(engine::EventLog::Open(log, &error)) << error;
        RegistrarEventos(world);
    }
    ~SueloDebil() override {
        engine::EventLog::Close();
        std::error_code ec;
        std::filesystem::remove(log, ec);
    }
    // The player walks in from outside the trap; stepped until the physics step has seen them enter.
    void Pasar() {
        vida->asignar_en_el_aire(false);
        jugador->transform().setPosition({0, 1.01f, 0});
        Cuadros(2);
        jugador->transform().setPosition({20, 1.01f, 0});
        for (int i = 0; i < 3 && !vida->en_el_aire; ++i) Cuadros(1);
    }
    // Noises the pursuer accepted at the landing spot.
    int Ruidos() {
        int n = 0;
        std::ifstream in(log);
        for (std::string linea; std::getline(in, linea);) {
            const auto j = nlohmann::json::parse(linea);
            n += j["ev"] == "noise" && j["accepted"] == true && j["position"] == nlohmann::json{20, -4, 0};
        }
        return n;
    }
};

TEST_F(SueloDebil, EveryPassDropsThePlayerButThePiecesFallOnce) {
    for (int pase = 0; pase < 2; ++pase) {
        SCOPED_TRACE(pase);
        trozos->Play("Quieto");
        psicopata->destino_actual = glm::vec3(50, 0, 50);  // so the same spot is news again
        techo->SetActive(true);
        const int sonidosAntes = Veces(derrumbe);
        Pasar();
        EXPECT_EQ(trozos->lastPlayedState(), pase == 0 ? "Caer" : "Quieto");
        EXPECT_TRUE(caida->roto());
        EXPECT_FALSE(tabla->enabled());
        EXPECT_TRUE(vida->gravedad);
        EXPECT_TRUE(vida->en_el_aire);
        EXPECT_FALSE(Controles());
        EXPECT_EQ(Ruidos(), pase + 1);
        EXPECT_FALSE(techo->activeSelf());
        EXPECT_EQ(Veces(derrumbe), sonidosAntes + 1);
        Cuadros(179);
        EXPECT_FALSE(tabla->enabled());
        Cuadros(1);  // 3 s after the break
        EXPECT_TRUE(tabla->enabled());
    }
}

TEST_F(SueloDebil, OnlyThePlayerBreaksIt) {
    jugador->setTag("Untagged");
    Pasar();
    EXPECT_FALSE(caida->roto());
    EXPECT_TRUE(tabla->enabled());
    EXPECT_FALSE(vida->gravedad);
    EXPECT_TRUE(techo->activeSelf());
    EXPECT_EQ(Veces(derrumbe), 0);
    EXPECT_EQ(Ruidos(), 0);
}

}  // namespace
}  // namespace noche::pruebas
