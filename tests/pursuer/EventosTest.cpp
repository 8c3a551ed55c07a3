// The animation-event receivers, reached the way scenes reach them: a clip's keyframe events calling
// their operations by name on the animator's object.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "pursuer/EventSound.h"
#include "pursuer/EventosAnimacion.h"
#include "pursuer/EventosAudio.h"
#include "pursuer/EventosCollider.h"
#include "pursuer/EventosObjetos.h"

namespace noche {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Checks animation-event receivers by letting a playing clip call their operations by name. A test
// passes keyframe JSON to Animar, fills in the receiver components on the same object and then
// steps the world, so the animator reaches each key in turn. Sounds that start come back through
// the audio system's callback into one shared list, which the tests read in order. Receivers have
// to be filled in before the first step that reaches a key, and the WAV files must exist before a
// fixture is built.
struct Sonado {
    const engine::AudioClip* clip;
    float volumen;
    glm::vec3 donde;
};

// Clips of known length on disk, so the silent backend runs them for that long.
struct Eventos : ::testing::Test {
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = new fs::path(fs::temp_directory_path() / ("noche_eventos_" + std::to_string(::getpid())));
        fs::create_directories(*dir);
        for (auto [nombre, segundos] : {std::pair{"corto", 0.5f}, std::pair{"largo", 2.0f}}) {
            engine::AudioData d;
            // 44100 samples go to each second of sound, so "corto" gets 22050 and "largo" 88200.
            d.samples.assign(static_cast<std::size_t>(44100 * segundos), 1000);
            const auto wav = engine::EncodeWav(d);
            ASSERT_TRUE(engine::WriteFileAtomically(*dir / (std::string(nombre) + ".wav"),
                                                    std::span<const std::byte>(wav)));
        }
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir);
        delete dir;
    }

    Eventos() {
        // Sounds are listed in the order they start, whoever starts them, so a test that calls
        // Play itself finds that sound here too. The last argument is not kept.
        audio.SetOnSoundStarted([this](const engine::AudioClip* c, float v, glm::vec3 p, bool) {
            sonados.push_back({c, v, p});
        });
    }

    // An animator on `g` playing one clip of 1 s once, with these keyframe events.
    engine::Animator* Animar(GameObject* g, const char* eventos) {
        std::string error;
        // The fixture owns the controller and the animator gets a plain pointer to it. A second
        // call in one test would free the controller the first animator still points to, so call
        // this once per test. The events text must be a complete JSON array, since it is spliced
        // in as the value of "events".
        controller = engine::AnimatorController::FromJson(
            nlohmann::json::parse(
                std::string(R"({"states": [{"name": "Clip", "clip": {"length": 1, "events": )") + eventos +
                "}}]}"),
            &error);
        EXPECT_TRUE(controller) << error;
        auto* a = g->AddComponent<engine::Animator>();
        a->runtimeAnimatorController = controller.get();
        return a;
    }
    engine::AudioSource* Fuente(GameObject* g) {
        auto* s = g->AddComponent<engine::AudioSource>();
        // Otherwise a source could start by itself and add an entry that no event caused.
        s->setPlayOnAwake(false);
        return s;
    }
    void Segundos(float s) { world.StepSeconds(s, 60.0f); }

    // Set once for the suite before any fixture exists; the clip members below dereference it
    // while each fixture is being constructed.
    static inline fs::path* dir = nullptr;
    // Declared before the systems because they are constructed with a reference to it.
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::AnimationSystem animation{world};
    engine::AudioSystem audio{world};
    std::unique_ptr<engine::AnimatorController> controller;
    std::vector<Sonado> sonados;
    engine::AudioClip corto{"corto", *dir / "corto.wav"};
    engine::AudioClip largo{"largo", *dir / "largo.wav"};
};

TEST_F(Eventos, KeyframesSwitchObjectsCollidersColoursAndFinallyTheirOwnAnimatorOff) {
    GameObject* puerta = world.CreateGameObject("Puerta");
    GameObject* tablas[2] = {world.CreateGameObject("Tabla 0"), world.CreateGameObject("Tabla 1")};
    auto* volumen = puerta->AddComponent<engine::BoxCollider>();
    volumen->setIsTrigger(true);
    engine::Material material;
    material.setColor({0, 0, 0, 1});

    // With two boards and two colours, index 1 is valid while 5 and -1 fall outside the lists.
    // Each bad index shares its time with a good one, so a wrong effect would show in the same
    // check.
    engine::Animator* animator = Animar(puerta, R"([
        {"time": 0.1, "function": "desactivar_objeto", "int": 1},
        {"time": 0.1, "function": "desactivar_objeto", "int": 5},
        {"time": 0.2, "function": "desactivar_is_trigger"},
        {"time": 0.3, "function": "cambiar_color_material", "int": 1},
        {"time": 0.3, "function": "cambiar_color_material", "int": -1},
        {"time": 0.5, "function": "desactivar_animator"},
        {"time": 0.7, "function": "cambiar_color_material", "int": 0}])");
    auto* objetos = puerta->AddComponent<EventosObjetos>();
    objetos->objetos = {tablas[0], tablas[1]};
    puerta->AddComponent<EventosCollider>()->collider = volumen;
    auto* colores = puerta->AddComponent<EventosAnimacion>();
    colores->animator = animator;
    colores->material = &material;
    colores->colores = {{1, 0, 0, 1}, {0, 0.5f, 1, 0.25f}};

    // Stops between keys, at 0.15 s, then 0.25 s and 0.35 s, so each check sees one more group of
    // events without depending on the exact frame a key fires.
    Segundos(0.15f);
    EXPECT_TRUE(tablas[0]->activeSelf());
    EXPECT_FALSE(tablas[1]->activeSelf());
    EXPECT_TRUE(volumen->isTrigger());
    Segundos(0.1f);
    EXPECT_FALSE(volumen->isTrigger());
    Segundos(0.1f);
    // Indices the list does not hold change nothing.
    EXPECT_EQ(material.color(), glm::vec4(0, 0.5f, 1, 0.25f));
    // Runs to 1.05 s, past the whole clip. Had the last key fired, the material would now be red,
    // colour 0.
    Segundos(0.7f);
    // The animator went off at 0.5 s, so the key at 0.7 s never fired.
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(material.color(), glm::vec4(0, 0.5f, 1, 0.25f));
}

TEST_F(Eventos, OverlappingSoundsOnOneObjectEachGetASourceAndFinishedOnesAreClearedByALaterEvent) {
    GameObject* g = world.CreateGameObject("Reloj");
    engine::AudioSource* propia = Fuente(g);
    // These three settings are compared later with those of the added source, to show that they
    // were carried over.
    propia->setSpatialBlend(1.0f);
    propia->setMinDistance(2.0f);
    propia->setMaxDistance(20.0f);
    Animar(g, R"([
        {"time": 0.1, "function": "reproducir_audio", "int": 0},
        {"time": 0.2, "function": "reproducir_audio", "int": 1},
        {"time": 1.0, "function": "reproducir_audio", "int": 1},
        {"time": 1.0, "function": "reproducir_audio", "int": 9}])");
    auto* eventos = g->AddComponent<EventosAudio>();
    eventos->tipo = EventosAudio::Tipo::DesdeElComponente;
    eventos->fuente = propia;
    eventos->audios = {&largo, &corto};
    eventos->volumenes = {0.8f, 0.3f};

    // At 0.2 s "largo" has played only 0.1 s of its 2 s, so the object's own source is busy when
    // "corto" is asked for.
    Segundos(0.25f);
    // The second did not cut the first off: it plays on a source added to the object.
    ASSERT_EQ(sonados.size(), 2u);
    EXPECT_EQ(sonados[0].clip, &largo);
    EXPECT_FLOAT_EQ(sonados[0].volumen, 0.8f);
    EXPECT_EQ(sonados[1].clip, &corto);
    EXPECT_FLOAT_EQ(sonados[1].volumen, 0.3f);
    EXPECT_TRUE(propia->isPlaying());
    ASSERT_EQ(eventos->fuentesExtra().size(), 1u);
    // Kept for its address: once the third sound has started this source is gone from the object,
    // so from then on it is only compared, not dereferenced.
    engine::AudioSource* primera = eventos->fuentesExtra()[0];
    EXPECT_NE(primera, propia);
    EXPECT_TRUE(primera->isPlaying());
    // Heard from the same place in the world as the component's own source.
    EXPECT_EQ(primera->spatialBlend(), 1.0f);
    EXPECT_EQ(primera->minDistance(), 2.0f);
    EXPECT_EQ(primera->maxDistance(), 20.0f);

    // Now at 0.85 s; "corto" began at 0.2 s and lasts 0.5 s, so it ended at about 0.7 s.
    Segundos(0.6f);
    // Finished, but only an event clears it.
    EXPECT_FALSE(primera->isPlaying());
    EXPECT_EQ(eventos->fuentesExtra().size(), 1u);

    // Passes the keys at 1.0 s. "largo" still holds the own source until about 2.1 s, so the new
    // "corto" needs an extra one again. Index 9 has no clip and adds no sound, which leaves three.
    Segundos(0.25f);
    ASSERT_EQ(sonados.size(), 3u);
    ASSERT_EQ(eventos->fuentesExtra().size(), 1u);
    EXPECT_NE(eventos->fuentesExtra()[0], primera);
    // Looks at the object's components as well as the receiver's list, so a finished source
    // dropped from the list but left on the object would be caught.
    std::vector<engine::AudioSource*> quedan;
    for (auto& c : g->components())
        if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) quedan.push_back(s);
    EXPECT_EQ(quedan, (std::vector<engine::AudioSource*>{propia, eventos->fuentesExtra()[0]}));

    // A copy made at run time owns none of the original's extra sources.
    EXPECT_TRUE(world.Instantiate(*g)->GetComponent<EventosAudio>()->fuentesExtra().empty());
}

TEST_F(Eventos, OneShotsSoundAtTheirOwnPointWithTheirOwnVolume) {
    GameObject* g = world.CreateGameObject("Escalera");
    GameObject* puntos[2] = {world.CreateGameObject("Arriba"), world.CreateGameObject("Abajo")};
    puntos[0]->transform().setPosition({1, 3, 0});
    puntos[1]->transform().setPosition({-2, 0, 4});
    // Index 2 has a clip and a volume but only two positions exist. The cleaning event then runs
    // with no extra sources to clear.
    Animar(g, R"([
        {"time": 0.1, "function": "reproducir_audio", "int": 1},
        {"time": 0.2, "function": "reproducir_audio", "int": 2},
        {"time": 0.3, "function": "limpiar_fuentes"}])");
    auto* eventos = g->AddComponent<EventosAudio>();
    eventos->tipo = EventosAudio::Tipo::Instantaneo;
    eventos->audios = {&largo, &corto, &corto};
    eventos->posiciones = {&puntos[0]->transform(), &puntos[1]->transform()};
    eventos->volumenes = {0.9f, 0.4f, 0.4f};

    Segundos(0.5f);
    // Index 2 has no point to sound at.
    ASSERT_EQ(sonados.size(), 1u);
    EXPECT_EQ(sonados[0].clip, &corto);
    EXPECT_FLOAT_EQ(sonados[0].volumen, 0.4f);
    // Index 1 picks the second point, "Abajo", together with the second clip and volume.
    EXPECT_EQ(sonados[0].donde, glm::vec3(-2, 0, 4));
    EXPECT_TRUE(eventos->fuentesExtra().empty());
}

TEST_F(Eventos, EventSoundLayersItsClipOverWhatItsSourcePlays) {
    GameObject* g = world.CreateGameObject("Radio");
    engine::AudioSource* fuente = Fuente(g);
    fuente->setClip(&largo);
    Animar(g,
           R"([{"time": 0.1, "function": "VoidEventSound"}, {"time": 0.2, "function": "VoidEventSound"}])");
    auto* evento = g->AddComponent<EventSound>();
    evento->myClip = &corto;
    // The receiver has already found the source on its own object, with nothing assigned here, so
    // the source is added first.
    EXPECT_EQ(evento->mySourse, fuente);
    // Makes "largo" the first entry in the list, which is why the two event sounds are expected at
    // 1 and 2.
    fuente->Play();

    Segundos(0.3f);
    ASSERT_EQ(sonados.size(), 3u);
    EXPECT_EQ(sonados[1].clip, &corto);
    EXPECT_EQ(sonados[2].clip, &corto);
    // Playing through the source must neither replace its clip nor stop it, even with the second
    // "corto" starting 0.1 s into the first.
    EXPECT_EQ(fuente->clip(), &largo);
    EXPECT_TRUE(fuente->isPlaying());
}

}  // namespace
}  // namespace noche
