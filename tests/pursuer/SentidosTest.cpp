// The house's noises: creaking boards, the surveillance camera's field and objects that fall.
#include <gtest/gtest.h>

#include <map>

#include "MundoPsicopata.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "game/Sonidos.h"
#include "items/CamaraDeVigilancia.h"
#include "pursuer/Inestable.h"
#include "pursuer/PisoCrujiente.h"
#include "pursuer/ZonaPeligrosa.h"
#include "game/Layers.h"

namespace noche::pruebas {
namespace {

// The pursuer, the player far from everything, a sound bank and a count of the sounds by clip. A noise
// is seen as the pursuer's new destination: before each step the destination is put out of the way.
struct Sentidos : MundoPsicopata {
    static constexpr glm::vec3 kLejos{100, 0, 100};
    static constexpr glm::vec3 kFuera{0, 1.01f, -15};

    engine::AudioSystem audio{world};
    engine::AudioClip cruje{"piso_cruje"}, beep{"camara_beep_beep"}, caida{"caida_objeto"};
    std::map<const engine::AudioClip*, int> sonados;

    Sentidos() {
        audio.SetOnSoundStarted([this](const engine::AudioClip* c, float, glm::vec3, bool) { ++sonados[c]; });
        auto* s = world.CreateGameObject("Sonidos")->AddComponent<Sonidos>();
        s->piso_cruje = {&cruje};
        s->caida_objeto = {&caida};
        s->camara_beep_beep = &beep;
        Montar(kFuera);
        psicopata->CancelInvoke(&noche::Psicopata::despertar);
        Frames(1);
    }
    // The player steps to `p`; whether that made a noise the pursuer went for.
    bool Pisar(glm::vec3 p, int frames = 2) {
        psicopata->destino_actual = kLejos;
        MoverJugador(p);
        Frames(frames);
        return psicopata->destino_actual != kLejos;
    }
};

TEST(Sentidos_, UnaTablaCrujeEnCadaPisadaSoloSiLosPisosCrujen) {
    for (const bool crujen : {true, false}) {
        SCOPED_TRACE(crujen ? "creaking floors" : "quiet floors");
        Sentidos m;
        m.juego->pisosCrujen = crujen;
        m.Caja("Tabla", {5, 0.5f, -15}, {1, 1, 1}, "Default", "Untagged", true)
            ->gameObject()
            .AddComponent<PisoCrujiente>();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(m.Pisar({5, 1.01f, -15}), crujen) << "step " << i;
            EXPECT_FALSE(m.Pisar(Sentidos::kFuera));
        }
        EXPECT_EQ(m.sonados[&m.cruje], crujen ? 2 : 0);
    }
}

TEST(Sentidos_, LaCamaraAvisaEnCadaEntradaPitaSiHanPasadoMedioSegundoYRotaCalla) {
    Sentidos m;
    engine::GameObject* camara = m.world.CreateGameObject("Camara de vigilancia");
    camara->SetActive(false);
    camara->transform().setPosition({5, 2.5f, -12});
    for (const char* hijo : {"Sana", "Rota"})
        m.world.CreateGameObject(hijo)->transform().SetParent(&camara->transform(), false);
    auto* zona = m.Caja("Zona", {5, 1, -15}, {2, 2, 2}, "Default", "Untagged", true);
    zona->transform().SetParent(&camara->transform(), true);
    auto* vigilancia = camara->AddComponent<CamaraDeVigilancia>();
    zona->gameObject().AddComponent<ZonaPeligrosa>()->camara = vigilancia;
    camara->SetActive(true);

    struct Entrada {
        int esperaFrames;  // outside, before stepping in
        bool pita;
    };
    const Entrada entradas[] = {{36, true}, {6, false}, {6, false}, {36, true}, {1, false}};
    int beeps = 0;
    for (const Entrada& e : entradas) {
        m.Frames(e.esperaFrames);
        EXPECT_TRUE(m.Pisar({5, 1.01f, -15}));
        beeps += e.pita;
        EXPECT_EQ(m.sonados[&m.beep], beeps);
        EXPECT_FALSE(m.Pisar(Sentidos::kFuera));
    }
    vigilancia->romper();
    EXPECT_FALSE(m.Pisar({5, 1.01f, -15}));
    EXPECT_EQ(m.sonados[&m.beep], beeps);
}

TEST(Sentidos_, LoInestableCaeAlAcercarseSuenaAlAterrizarYVuelveACaerConOtraEntrada) {
    Sentidos m;
    engine::GameObject* jarron = m.world.CreateGameObject("Jarron");
    jarron->setLayer(capa::Elemento);
    jarron->transform().setPosition({4, 1.2f, -15});
    auto* rb = jarron->AddComponent<engine::Rigidbody>();
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    jarron->AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
    auto* cerca = jarron->AddComponent<engine::SphereCollider>();
    cerca->setIsTrigger(true);
    cerca->setRadius(1.2f);
    auto* inestable = jarron->AddComponent<Inestable>();
    // Walking to the fall it would see the player and chase them instead.
    m.vista->hacer_ojos_ciegos = true;
    m.Frames(30);
    EXPECT_FALSE(inestable->caido);
    EXPECT_TRUE(rb->isKinematic());

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        m.psicopata->destino_actual = Sentidos::kLejos;
        m.MoverJugador({2.5f, 1.01f, -15});
        m.Frames(2);
        EXPECT_TRUE(inestable->caido);
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_EQ(jarron->layer(), capa::Fantasma);
        ASSERT_GT(m.FramesHasta([&] { return m.psicopata->destino_actual != Sentidos::kLejos; }, 2), 0);
        EXPECT_EQ(m.sonados[&m.caida], vez + 1);
        // Lying still, it is silent.
        m.psicopata->destino_actual = Sentidos::kLejos;
        m.Frames(60);
        EXPECT_EQ(m.psicopata->destino_actual, Sentidos::kLejos);
        EXPECT_EQ(m.sonados[&m.caida], vez + 1);
        m.MoverJugador(Sentidos::kFuera);
        m.Frames(2);
        // Put back on its shelf for the next time.
        rb->setVelocity(glm::vec3(0.0f));
        jarron->transform().setPosition({4, 1.2f, -15});
        rb->setIsKinematic(true);
        m.Frames(2);
    }
}

}  // namespace
}  // namespace noche::pruebas
