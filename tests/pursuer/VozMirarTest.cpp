// The pursuer's voice and the gaze: when a line is said, and the smooth turn with the camera's zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "MundoPsicopata.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "game/Camara.h"
#include "player/FP_CameraLook.h"
#include "player/Mirar_A.h"
#include "pursuer/Voz.h"

namespace noche::pruebas {
namespace {

int FramesDe(float s) {
    return static_cast<int>(std::lround(s * MundoPsicopata::kFps));
}

// The pursuer with a voice whose lists all hold one line; it never wakes by itself here, so only the
// requests of the test speak.
struct UnaVoz : ::testing::Test, MundoPsicopata {
    engine::AudioSystem audio{world};
    engine::AudioClip linea{"linea"};
    engine::AudioSource* fuente = nullptr;
    Voz* voz = nullptr;
    int sonados = 0;

    UnaVoz() {
        audio.SetOnSoundStarted([this](const engine::AudioClip*, float, glm::vec3, bool) { ++sonados; });
        antesDeDespertar = [this](engine::GameObject& g) {
            fuente = g.AddComponent<engine::AudioSource>();
            fuente->setPlayOnAwake(false);
            voz = g.AddComponent<Voz>();
            voz->fuente = fuente;
            for (auto* l : {&voz->estadoPatrulla, &voz->estadoAlerta, &voz->estadoPersecucion,
                            &voz->estadoPatrullaYAlerta, &voz->estadoPatrullaYPersecucion})
                *l = {&linea};
        };
        Montar();
        psicopata->CancelInvoke(&noche::Psicopata::despertar);
        Frames(1);
    }
    // One request and the wait past its delay: how many sounds started.
    int Pedir(int estado) {
        const int antes = sonados;
        voz->SolicitarVoz(estado);
        Frames(FramesDe(0.3f));
        return sonados - antes;
    }
    // Half of the requests stay silent: asks until one is heard.
    bool HastaQueSuene(int estado) {
        for (int i = 0; i < 40; ++i)
            if (Pedir(estado) > 0) return true;
        return false;
    }
};

TEST_F(UnaVoz, UnaPersecucionHablaUnaVezHastaQueOtraVozHable) {
    ASSERT_TRUE(HastaQueSuene(2));  // a search line is loaded
    EXPECT_EQ(voz->ultimo(), 2);
    ASSERT_TRUE(HastaQueSuene(1));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Pedir(1), 0) << "chase request " << i;
    for (const int otra : {0, 2}) {
        SCOPED_TRACE(otra);
        ASSERT_TRUE(HastaQueSuene(otra));
        ASSERT_TRUE(HastaQueSuene(1));
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Pedir(1), 0) << "chase request " << i;
    }
}

TEST_F(UnaVoz, AtacandoDesmayadoOInmovilNoHabla) {
    for (bool Psicopata::*bandera : {&Psicopata::atacando, &Psicopata::desmayado, &Psicopata::inmovil}) {
        psicopata->*bandera = true;
        for (const int estado : {0, 1, 2})
            for (int i = 0; i < 20; ++i) EXPECT_EQ(Pedir(estado), 0);
        psicopata->*bandera = false;
    }
    EXPECT_TRUE(HastaQueSuene(0));
}

// The player's camera rig: a head turned by the gaze, the camera it zooms, and the camera look it switches
// off (kept on a switched-off object: only its flag matters).
struct UnaMirada : ::testing::Test {
    static constexpr float kFps = 60.0f;
    engine::World world;
    engine::PhysicsWorld physics{world};
    FP_CameraLook* look = nullptr;
    engine::Camera* camara = nullptr;
    engine::Transform* objetivo = nullptr;

    UnaMirada() {
        engine::GameObject* l = world.CreateGameObject("Look");
        l->SetActive(false);
        look = l->AddComponent<FP_CameraLook>();
        engine::GameObject* c = world.CreateGameObject("Camara");
        c->AddComponent<Camara>();
        camara = c->AddComponent<engine::Camera>();
        objetivo = &world.CreateGameObject("Objetivo")->transform();
    }
    Mirar_A* Mirada(Mirar_A::Tipo tipo, Mirar_A::Eje eje, glm::vec3 euler) {
        engine::GameObject* g = world.CreateGameObject("Cabeza");
        g->transform().setEulerAngles(euler);
        auto* m = g->AddComponent<Mirar_A>();
        m->tipo = tipo;
        m->eje = eje;
        m->objetivo = objetivo;
        world.Step(1.0f / kFps);
        return m;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / kFps);
    }
};

TEST_F(UnaMirada, ElGiroCompletoMiraAlObjetivoAcercaLaCamaraYApagaLaMiradaDelJugador) {
    objetivo->setPosition({10, 0, 0});
    Mirar_A* m = Mirada(Mirar_A::Tipo::Suave, Mirar_A::Eje::Todos, {0, 0, 0});
    EXPECT_TRUE(look->enabled());
    m->activado = true;
    Frames(1);
    EXPECT_FALSE(m->activado);
    EXPECT_FALSE(look->enabled());
    float minimo = camara->fieldOfView;
    for (int i = 0; i < FramesDe(0.5f); ++i) {
        Frames(1);
        minimo = std::min(minimo, camara->fieldOfView);
    }
    EXPECT_NEAR(minimo, 25.0f, 1.5f);  // zoomed in, and on its way back
    EXPECT_GT(glm::dot(m->transform().forward(), glm::vec3(1, 0, 0)), 0.999f);
    Frames(FramesDe(1.1f));
    EXPECT_EQ(camara->fieldOfView, 60.0f);
    // The revival is what gives the player their look back.
    Frames(FramesDe(3));
    EXPECT_FALSE(look->enabled());
}

TEST_F(UnaMirada, PorUnEjeSoloGiraEseAnguloYSinZoom) {
    objetivo->setPosition({10, 0, 10});
    Mirar_A* m = Mirada(Mirar_A::Tipo::Suave, Mirar_A::Eje::Y, {20, 0, 0});
    m->activado = true;
    Frames(FramesDe(0.5f));
    const glm::vec3 e = m->transform().eulerAngles();
    EXPECT_NEAR(e.y, 45.0f, 2.0f);
    EXPECT_NEAR(e.x, 20.0f, 2.0f);
    EXPECT_EQ(camara->fieldOfView, 60.0f);
    EXPECT_FALSE(look->enabled());
}

TEST_F(UnaMirada, EstaticoSigueAlObjetivoCadaFotogramaSinTocarLaMiradaDelJugador) {
    objetivo->setPosition({0, 0, 10});
    Mirar_A* m = Mirada(Mirar_A::Tipo::Estatico, Mirar_A::Eje::Todos, {0, 90, 0});
    EXPECT_GT(glm::dot(m->transform().forward(), glm::vec3(0, 0, 1)), 0.999f);
    objetivo->setPosition({-10, 0, 0});
    Frames(1);
    EXPECT_GT(glm::dot(m->transform().forward(), glm::vec3(-1, 0, 0)), 0.999f);
    EXPECT_TRUE(look->enabled());
}

}  // namespace
}  // namespace noche::pruebas
