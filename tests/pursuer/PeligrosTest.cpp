// The small hazards and the ambience: deadly zone, barking dog, distant siren and the breakable mirror.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Sonidos.h"
#include "items/Cartera.h"
#include "items/Martillo.h"
#include "items/Pinza.h"
#include "player/Jugador.h"
#include "items/Espejo.h"
#include "pursuer/PatrullaDePolicia.h"
#include "pursuer/ZonaMortal.h"
#include "pursuer/ZonaPerro.h"
#include "support/Proyecto.h"

namespace noche::pruebas {
namespace {

// Runs small hazards and ambient sounds in a simulated world stepped at 30 frames a second, and
// judges them by component state and by which sounds started when. The fixture's helpers build
// bodies, trigger boxes and clips; the tests move bodies by setting their positions and then step
// the world so that the physics and the components can react. Sound starts reach a shared log
// through the audio callback, stamped with world time. Physics and audio are built on the world,
// so it is declared before them. The mirror tests extend the fixture with a wallet, a sound bank
// and two glass pieces.
struct Peligros : ::testing::Test {
    engine::World world{7};
    engine::PhysicsWorld physics{world};
    engine::AudioSystem audio{world};
    struct Oido {
        const engine::AudioClip* clip;
        float volumen;
        float t;
    };
    std::vector<Oido> oidos;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;

    Peligros() {
        CargarProyecto(world);
        audio.SetOnSoundStarted([this](const engine::AudioClip* c, float v, glm::vec3, bool) {
            oidos.push_back({c, v, world.time().time()});
        });
    }
    // The fixture owns the clip through a unique_ptr, so the returned pointer stays valid when the
    // vector grows.
    engine::AudioClip* Clip(const std::string& n) {
        clips.push_back(std::make_unique<engine::AudioClip>(n));
        return clips.back().get();
    }
    // Matches clips by address, not by name, and gives start times in the order heard. The log is
    // never cleared, so a count covers the whole test so far.
    std::vector<float> Tiempos(const engine::AudioClip* c) const {
        std::vector<float> t;
        for (const Oido& o : oidos)
            if (o.clip == c) t.push_back(o.t);
        return t;
    }
    // A body the physics sees moving: kinematic, with a small sphere.
    engine::GameObject* Cuerpo(const std::string& nombre, const std::string& tag, glm::vec3 p) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->setTag(tag);
        g->transform().setPosition(p);
        g->AddComponent<engine::SphereCollider>()->setRadius(0.3f);
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
        return g;
    }
    // The box reaches 1 unit from its centre on each axis. A body of radius 0.3 placed 5 units
    // away is therefore 3.7 units clear of it.
    engine::GameObject* Volumen(const std::string& nombre, glm::vec3 centro) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->transform().setPosition(centro);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->setSize({2, 2, 2});
        box->setIsTrigger(true);
        return g;
    }
    void Segundos(float s) { world.StepSeconds(s, 30.0f); }
};

TEST_F(Peligros, TheDeadlyZoneElectrocutesOnlyThePlayer) {
    struct Caso {
        const char* tag;
        bool muere;
    } casos[] = {{"Jugador", true}, {"Untagged", false}, {"Psicopata", false}};
    int x = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tag);
        const glm::vec3 centro{static_cast<float>(x), 0, 0};
        // Bodies from earlier cases stay in the world, so the zones stand 10 units apart to keep
        // them out of the next one.
        x += 10;
        Volumen("Zona mortal", centro)->AddComponent<ZonaMortal>();
        engine::GameObject* g = Cuerpo("Alguien", c.tag, centro + glm::vec3(0, 0, -5));
        // All three bodies carry the player component, which leaves the tag as the only difference
        // that can decide who dies.
        auto* jugador = g->AddComponent<Jugador>();
        Segundos(0.1f);
        g->transform().setPosition(centro);
        Segundos(0.1f);
        EXPECT_EQ(jugador->muerto, c.muere);
    }
}

TEST_F(Peligros, TheDogBarksOnlyWhileThePlayerIsInItsZone) {
    engine::GameObject* perro = Volumen("Perro", {0, 0, 0});
    auto* ladrido = perro->AddComponent<engine::AudioSource>();
    ladrido->setClip(Clip("ladrido"));
    ladrido->setLoop(true);
    ladrido->setEnabled(false);
    perro->AddComponent<ZonaPerro>();
    // The cat starts inside the zone, so its presence alone must leave the bark off.
    engine::GameObject* gato = Cuerpo("Gato", "Untagged", {0, 0, 0});
    engine::GameObject* jugador = Cuerpo("Jugador", "Jugador", {0, 0, -5});
    Segundos(0.2f);
    EXPECT_FALSE(ladrido->enabled()) << "only the player wakes the dog";
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        jugador->transform().setPosition({0, 0, 0});
        Segundos(0.2f);
        EXPECT_TRUE(ladrido->enabled());
        gato->transform().setPosition({0, 0, 5});
        Segundos(0.2f);
        EXPECT_TRUE(ladrido->enabled()) << "someone else leaving does not quiet it";
        gato->transform().setPosition({0, 0, 0});
        // The cat comes back in the same step as the player leaves, so the dog must fall silent
        // even with another body inside.
        jugador->transform().setPosition({0, 0, -5});
        Segundos(0.2f);
        EXPECT_FALSE(ladrido->enabled());
    }
    EXPECT_EQ(Tiempos(ladrido->clip()).size(), 2u) << "the bark starts again on each entry";
}

TEST_F(Peligros, TheSirenFirstWithinThreeMinutesThenEveryThreeToFour) {
    engine::GameObject* g = world.CreateGameObject("Patrulla");
    auto* sirena = g->AddComponent<engine::AudioSource>();
    // Without this the source could start by itself and add a time that the patrol did not choose.
    sirena->setPlayOnAwake(false);
    sirena->setClip(Clip("sirena"));
    // Same seed, same draws: nothing else in this world asks for numbers.
    engine::Random esperado(7);
    // Holds running totals, not gaps: draws of 100, 200 and 180 would give 100, 300 and 480. The
    // draws must be made in the same order and with the same bounds as the patrol's, or the two
    // sequences part.
    std::vector<float> cuando;
    float t = 0.0f;
    t += static_cast<float>(esperado.Range(60, 180));
    cuando.push_back(t);
    for (int i = 0; i < 3; ++i) {
        t += static_cast<float>(esperado.Range(180, 240));
        cuando.push_back(t);
    }
    g->AddComponent<PatrullaDePolicia>()->patrullaDePolicia = sirena;
    // The extra second lets the last siren sound even if it comes a frame late. A fifth is at
    // least 180 s further on, so the count stays at four.
    Segundos(cuando.back() + 1.0f);
    const std::vector<float> oidas = Tiempos(sirena->clip());
    ASSERT_EQ(oidas.size(), cuando.size());
    for (std::size_t i = 0; i < oidas.size(); ++i) {
        SCOPED_TRACE(i);
        // A sound can only start on a step, so it may be off by one frame, about 0.033 s, plus a
        // little for float rounding.
        EXPECT_NEAR(oidas[i], cuando[i], 1.0f / 30.0f + 1e-3f);
        const float hueco = cuando[i] - (i ? cuando[i - 1] : 0.0f);
        if (i == 0) {
            EXPECT_GE(hueco, 60.0f);
            // The draws are whole seconds and Range leaves out its upper bound, so 179 is the
            // longest first wait and, below, 239 the longest later one.
            EXPECT_LE(hueco, 179.0f);
        } else {
            EXPECT_GE(hueco, 180.0f);
            EXPECT_LE(hueco, 239.0f);
        }
    }
}

struct Espejos : Peligros {
    Cartera* cartera = nullptr;
    Sonidos* banco = nullptr;
    Espejo* espejo = nullptr;
    engine::BoxCollider* marco = nullptr;
    std::vector<engine::Rigidbody*> vidrios;

    Espejos() {
        cartera = world.CreateGameObject("Cartera")->AddComponent<Cartera>();
        banco = world.CreateGameObject("Sonidos")->AddComponent<Sonidos>();
        banco->romper_vidrio = Clip("romper_vidrio");
        engine::GameObject* g = world.CreateGameObject("Espejo");
        // The mirror stays switched off until its frame and pieces are attached, so that it finds
        // them when it wakes.
        g->SetActive(false);
        marco = g->AddComponent<engine::BoxCollider>();
        espejo = g->AddComponent<Espejo>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* v = world.CreateGameObject("Vidrio");
            v->transform().setPosition({0, 2, 0});
            v->AddComponent<engine::BoxCollider>()->setSize({0.2f, 0.2f, 0.02f});
            auto* rb = v->AddComponent<engine::Rigidbody>();
            // Kinematic and without gravity, the pieces hang at height 2 until the break releases
            // them.
            rb->setIsKinematic(true);
            rb->setUseGravity(false);
            vidrios.push_back(rb);
        }
        espejo->vidrios = vidrios;
        g->SetActive(true);
    }
    // Puts a new item of type T in the hand, replacing the pointer to the previous one. Its object
    // stays switched off, as only the wallet's reference matters here.
    template <class T>
    void EnMano() {
        engine::GameObject* g = world.CreateGameObject("En mano");
        g->SetActive(false);
        cartera->objeto_en_mano = g->AddComponent<T>();
    }
};

TEST_F(Espejos, OnlyTheHammerBreaksItAndOnlyOnce) {
    EnMano<Pinza>();
    Segundos(0.05f);
    EXPECT_EQ(espejo->accion, Elemento::Accion::SinAccion);
    EnMano<Martillo>();
    // The mirror's action is read after a step, which gives it time to notice what the hand now
    // holds.
    Segundos(0.05f);
    EXPECT_EQ(espejo->accion, Elemento::Accion::Romper);

    espejo->accion_general();
    EXPECT_TRUE(espejo->ya_esta_roto);
    EXPECT_FALSE(marco->enabled());
    for (engine::Rigidbody* v : vidrios) {
        EXPECT_FALSE(v->isKinematic());
        // The glass is only 0.02 thick: falling at 3 units a second it moves 0.1 per step, five
        // times its thickness, and could skip through a surface without continuous detection.
        EXPECT_EQ(v->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
    }
    Segundos(0.5f);
    EXPECT_LT(vidrios[0]->transform().position().y, 1.9f) << "the pieces fall";
    EXPECT_EQ(espejo->accion, Elemento::Accion::SinAccion) << "even with the hammer in hand";
    // The hammer is still in hand, so only the broken state can stop a second crash from being
    // heard.
    espejo->accion_general();
    EXPECT_EQ(Tiempos(banco->romper_vidrio).size(), 1u);
}

}  // namespace
}  // namespace noche::pruebas
