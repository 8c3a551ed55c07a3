// Sounds of another room: a wall between the ears and the group brings its sources to a fifth of their
// volume, muffled on the device, and they come back when the line is clear.
#include <gtest/gtest.h>

#include "effects/AudioCorrector.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/Proyecto.h"

namespace noche::pruebas {
namespace {

// The ears at the origin, a heater ten metres east with its loop (and a silent second source) grouped by
// one corrector, and a wall halfway that starts switched off.
struct Cuarto : ::testing::Test {
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::AudioSystem audio{world};
    engine::AudioClip zumbido{"calefon_vapor"};
    engine::AudioSource* calefon = nullptr;
    engine::AudioSource* mudo = nullptr;
    engine::GameObject* pared = nullptr;
    AudioCorrector* corrector = nullptr;

    Cuarto() {
        CargarProyecto(world);
        engine::GameObject* oidos = world.CreateGameObject("Oidos");
        oidos->transform().setPosition({0, 1.6f, 0});
        oidos->AddComponent<engine::AudioListener>();

        pared = world.CreateGameObject("Pared");
        pared->transform().setPosition({5, 1.5f, 0});
        pared->AddComponent<engine::BoxCollider>()->setSize({0.2f, 3, 4});
        pared->SetActive(false);

        engine::GameObject* grupo = world.CreateGameObject("Calefon");
        grupo->SetActive(false);
        grupo->transform().setPosition({10, 1.6f, 0});
        calefon = Fuente(*grupo, 0.5f);
        mudo = Fuente(*grupo, 0.0f);
        corrector = grupo->AddComponent<AudioCorrector>();
        corrector->fuentes = {calefon, mudo};
        grupo->SetActive(true);
    }
    engine::AudioSource* Fuente(engine::GameObject& g, float volumen) {
        auto* s = g.AddComponent<engine::AudioSource>();
        s->setClip(&zumbido);
        s->setLoop(true);
        s->setSpatialBlend(1);
        s->setVolume(volumen);
        return s;
    }
    // The wall on a layer (or gone, for -1).
    void Pared(int capa, bool trigger = false) {
        pared->SetActive(capa >= 0);
        if (capa >= 0) pared->setLayer(capa);
        pared->GetComponent<engine::BoxCollider>()->setIsTrigger(trigger);
    }
    // What the device was last told about the heater's loop (the first voice of this world).
    const engine::VoiceParams* Voz() {
        return static_cast<engine::NullAudioBackend&>(audio.backend()).Params(1);
    }
};

TEST_F(Cuarto, SoloLasParedesFijasLosElementosSolidosYElPisoAmortiguan) {
    struct Caso {
        const char* capa;
        bool trigger;
        bool amortigua;
    };
    for (const Caso& c : {Caso{"Estatico", false, true}, Caso{"ElementoConColision", false, true},
                          Caso{"PisoAgente", false, true}, Caso{"Default", false, false},
                          Caso{"Elemento", false, false}, Caso{"Estatico", true, false}}) {
        SCOPED_TRACE(std::string(c.capa) + (c.trigger ? " trigger" : ""));
        Pared(world.project().NameToLayer(c.capa), c.trigger);
        world.StepSeconds(0.1f);
        EXPECT_EQ(corrector->Linecast(), c.amortigua);
    }
}

TEST_F(Cuarto, DetrasDeUnaParedBajaAUnQuintoAmortiguadoYVuelveAlDespejarse) {
    ASSERT_NE(Voz(), nullptr) << "the heater's loop has no voice (is calefon_vapor built?)";
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(calefon->volume(), 0.5f);
    EXPECT_FLOAT_EQ(Voz()->muffle, 0.0f);

    Pared(world.project().NameToLayer("Estatico"));
    world.Step(1 / 60.0f);
    // A twelfth of the way (5 × 1/60) to a fifth in one frame: a fade, not a jump.
    EXPECT_NEAR(calefon->volume(), 0.5f + (0.1f - 0.5f) * 5 / 60.0f, 1e-4f);
    world.StepSeconds(2.0f);
    EXPECT_NEAR(calefon->volume(), 0.1f, 1e-3f);
    EXPECT_NEAR(Voz()->gain, 0.1f, 1e-3f);
    EXPECT_GT(Voz()->muffle, 0.99f);
    EXPECT_EQ(mudo->volume(), 0.0f);

    Pared(-1);
    world.StepSeconds(2.0f);
    EXPECT_NEAR(calefon->volume(), 0.5f, 1e-3f);
    EXPECT_LT(Voz()->muffle, 0.01f);
    EXPECT_EQ(mudo->volume(), 0.0f);
}

TEST_F(Cuarto, OtroCodigoQueCambiaElVolumenEsDevueltoAlDeInicio) {
    calefon->setVolume(1.0f);
    mudo->setVolume(1.0f);
    world.StepSeconds(2.0f);
    EXPECT_NEAR(calefon->volume(), 0.5f, 1e-3f);
    EXPECT_NEAR(mudo->volume(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace noche::pruebas
