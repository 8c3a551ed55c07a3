// How the household night ends: a blow that lands, the old woman's capture or the girl's stare lose it
// once (the first cause is the one logged, the player is not revived), a keyed door gives way only to its
// key in hand, the front door wins the night, and an ending that begins stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Eventos.h"
#include "household/EnLaMano.h"
#include "household/GolpeDeEnemigo.h"
#include "household/NocheHogar.h"
#include "household/PuertaConLlave.h"
#include "items/Cartera.h"
#include "items/Objeto.h"
#include "player/Jugador.h"
#include "support/Proyecto.h"

namespace noche::pruebas {
namespace {

struct FinDeLaNoche : ::testing::Test {
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::GameObject* cuerpo = nullptr;
    Jugador* jugador = nullptr;
    NocheHogar* noche = nullptr;
    engine::GameObject* gameOver = nullptr;
    engine::GameObject* escapado = nullptr;
    std::vector<std::string> muertes;
    bool salida = false;
    std::vector<engine::Subscription> subs;

    void SetUp() override {
        CargarProyecto(world);
        cuerpo = world.CreateGameObject("Jugador");
        cuerpo->setTag("Jugador");
        cuerpo->transform().setPosition({0, 1, 0});
        cuerpo->AddComponent<engine::CapsuleCollider>();
        jugador = cuerpo->AddComponent<Jugador>();
        jugador->posicion_encerrado = {20, 1, 20};
        cuerpo->AddComponent<Cartera>();
        gameOver = world.CreateGameObject("Game Over");
        gameOver->SetActive(false);
        escapado = world.CreateGameObject("Escapado");
        escapado->SetActive(false);
        noche = world.CreateGameObject("Noche")->AddComponent<NocheHogar>();
        noche->gameOver = gameOver;
        noche->escapado = escapado;
        // Every death the event log would write a line for.
        subs.push_back(world.events().On<JugadorMuertoPor>(
            [this](const JugadorMuertoPor& e) { muertes.emplace_back(e.por); }));
        subs.push_back(world.events().On<JugadorMuerto>([this](const JugadorMuerto& e) {
            muertes.emplace_back(e.por.empty() ? std::string_view("attacked") : e.por);
        }));
        subs.push_back(world.events().On<SalidaAbierta>([this](const SalidaAbierta&) { salida = true; }));
        Pasar(0.1f);
    }
    void Pasar(float segundos) {
        for (float t = 0; t < segundos; t += 1.0f / 60.0f) world.Step(1.0f / 60.0f);
    }
    GolpeDeEnemigo* Enemigo(const std::string& quien, glm::vec3 donde) {
        engine::GameObject* g = world.CreateGameObject(quien);
        g->transform().setPosition(donde);
        auto* golpe = g->AddComponent<GolpeDeEnemigo>();
        golpe->quien = quien;
        return golpe;
    }
};

TEST_F(FinDeLaNoche, OnlyABlowWithinReachLosesTheNightAndOnlyTheFirstCauseIsLogged) {
    GolpeDeEnemigo* lejos = Enemigo("mother", {0, 0, 2.5f});
    GolpeDeEnemigo* cerca = Enemigo("grandpa", {0, 0, 1.2f});
    Pasar(0.1f);
    lejos->Golpe();  // the player stepped out of reach: a miss
    EXPECT_TRUE(muertes.empty());
    EXPECT_FALSE(noche->terminada());

    cerca->Golpe();
    lejos->alcance = 5.0f;
    lejos->Golpe();  // a second blow on a lost night changes nothing
    EXPECT_EQ(muertes, std::vector<std::string>{"grandpa"});
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_TRUE(noche->perdida());
}

TEST_F(FinDeLaNoche, TheOldWomansCaptureEndsTheNightWithoutTheRevival) {
    jugador->morir(true);
    Pasar(6.0f);  // past the revival's 3.5 s and its move to the locked room
    EXPECT_EQ(muertes, std::vector<std::string>{"old_woman"});
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_TRUE(jugador->muerto);
    EXPECT_EQ(cuerpo->transform().position(), glm::vec3(0, 1, 0));
}

TEST_F(FinDeLaNoche, TheGirlsStareEndsTheNightAndLogsNothingMoreThanItsOwnLine) {
    world.events().Emit(MuertePorAparicion{});
    EXPECT_TRUE(muertes.empty());
    EXPECT_TRUE(gameOver->activeSelf());
    Enemigo("grandpa", {0, 0, 1})->Golpe();
    EXPECT_TRUE(muertes.empty());
}

TEST_F(FinDeLaNoche, AKeyedDoorOpensOnlyToItsKeyInHandAndTheFrontDoorWinsTheNight) {
    engine::GameObject* llave = world.CreateGameObject("Llave");
    auto* objeto = llave->AddComponent<Objeto>();
    engine::GameObject* otra = world.CreateGameObject("Otra");
    auto* otro = otra->AddComponent<Objeto>();
    engine::GameObject* hoja = world.CreateGameObject("Hoja");
    auto* puerta = world.CreateGameObject("Umbral")->AddComponent<PuertaConLlave>();
    puerta->llave = llave;
    puerta->hoja = hoja;
    puerta->salida = true;
    Pasar(0.1f);
    auto& cartera = *cuerpo->GetComponent<Cartera>();
    auto& capsula = *cuerpo->GetComponent<engine::CapsuleCollider>();

    puerta->OnTriggerEnter(capsula);  // empty hands
    cartera.objeto_en_mano = otro;    // the wrong key
    puerta->OnTriggerEnter(capsula);
    EXPECT_TRUE(hoja->activeSelf());
    EXPECT_FALSE(salida);

    cartera.objeto_en_mano = objeto;
    puerta->OnTriggerEnter(capsula);
    EXPECT_FALSE(hoja->activeSelf());
    EXPECT_TRUE(salida);
    EXPECT_TRUE(escapado->activeSelf());
    // Won is won: a blow afterwards loses nothing.
    Enemigo("grandpa", {0, 0, 1})->Golpe();
    EXPECT_TRUE(muertes.empty());
    cartera.objeto_en_mano = nullptr;
}

// A leaf with a body is let go instead of hidden: it falls away from the player who brought the key.
TEST_F(FinDeLaNoche, TheFrontDoorsLeafWithABodyFallsAwayFromThePlayer) {
    engine::GameObject* hoja = world.CreateGameObject("Hoja");
    hoja->transform().setPosition({0, 1.1f, 0.8f});
    hoja->AddComponent<engine::BoxCollider>()->setSize({1.2f, 2.2f, 0.1f});
    auto* cuerpoHoja = hoja->AddComponent<engine::Rigidbody>();
    cuerpoHoja->setIsKinematic(true);
    auto* puerta = world.CreateGameObject("Umbral")->AddComponent<PuertaConLlave>();
    puerta->hoja = hoja;
    puerta->salida = true;
    Pasar(0.1f);
    puerta->OnTriggerEnter(*cuerpo->GetComponent<engine::CapsuleCollider>());
    Pasar(0.5f);
    EXPECT_TRUE(hoja->activeSelf());
    EXPECT_FALSE(cuerpoHoja->isKinematic());
    EXPECT_GT(cuerpoHoja->velocity().z, 0.3f) << "away from the player, who stands at z 0";
    EXPECT_TRUE(salida);
}

// An ending that begins stops the night: a blow afterwards loses nothing, and nothing leaves for the menu
// but the ending's own sequence. Held too long inside one is a loss all the same.
TEST(FinDeLaNocheConFinal, AnEndingThatBeginsStopsTheNightAndOnlyItsGameOverLosesIt) {
    struct Caso {
        const char* nombre;
        bool pierde;
    } casos[] = {{"basement", false}, {"extreme", false}, {"game_over", true}};
    struct Noche : FinDeLaNoche {
        void TestBody() override {}
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Noche f;  // a night of its own for each
        f.SetUp();
        f.world.events().Emit(FinalDeLaNoche{c.nombre});
        EXPECT_TRUE(f.noche->terminada());
        EXPECT_EQ(f.noche->perdida(), c.pierde);
        EXPECT_EQ(f.gameOver->activeSelf(), c.pierde);
        f.Enemigo("grandpa", {0, 0, 1})->Golpe();
        EXPECT_TRUE(f.muertes.empty());
        if (!c.pierde) f.world.events().Emit(FinalDeLaNoche{"game_over"});  // then held too long
        EXPECT_TRUE(f.noche->perdida());
        EXPECT_TRUE(f.gameOver->activeSelf());
    }
}

// The pistol on the kitchen table is a plain pick-up: the gun that fires is out exactly while it is carried.
TEST_F(FinDeLaNoche, TheGunInTheHandIsOutOnlyWhileItsPickUpIsCarried) {
    engine::GameObject* suelta = world.CreateGameObject("Pistola");
    auto* objeto = suelta->AddComponent<Objeto>();
    engine::GameObject* gun = world.CreateGameObject("Gun");
    gun->SetActive(false);
    auto* mano = world.CreateGameObject("Pistola Guardada")->AddComponent<EnLaMano>();
    mano->objeto = suelta;
    mano->enMano = gun;
    auto& cartera = *cuerpo->GetComponent<Cartera>();
    std::vector<bool> visto;
    for (Objeto* llevado : {static_cast<Objeto*>(nullptr), objeto, static_cast<Objeto*>(nullptr)}) {
        cartera.objeto_en_mano = llevado;
        Pasar(0.05f);
        visto.push_back(gun->activeSelf());
    }
    EXPECT_EQ(visto, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace noche::pruebas
