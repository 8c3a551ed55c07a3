// The weapons: the shotgun behind the painting and its shells, the blowgun behind the mirror and its
// darts; what a shot hits and what it leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "escape/Gancho.h"
#include "game/Layers.h"
#include "items/Bambu.h"
#include "items/CamaraDeVigilancia.h"
#include "items/Cartucho.h"
#include "items/Cuadro.h"
#include "items/Dardo.h"
#include "items/DispararRigidbody.h"
#include "items/Escopeta.h"
#include "items/Espejo.h"
#include "items/Hueso.h"
#include "items/MundoObjetos.h"
#include "player/Jugador.h"
#include "pursuer/AvisoPsicopataDespierte.h"

namespace noche {
namespace {

using pruebas::MundoObjetos;

// Adds the player, both weapons and what guards them to the base world. All the setup is in the
// constructor, so the struct is ready as soon as it is built, whether by the framework or as a
// local variable.
struct Armas : MundoObjetos {
    Jugador* jugador = nullptr;
    engine::AudioSource* fuenteCamara = nullptr;
    engine::Text* aviso = nullptr;
    Cuadro* cuadro = nullptr;
    Escopeta* escopeta = nullptr;
    Espejo* espejo = nullptr;
    Bambu* cerbatana = nullptr;  // the one lying in the house
    // Taking `cerbatana` makes that one the carried object and this one the weapon. The dart and
    // the loaded flag are kept here, which is why dropping the other does not unload it.
    Bambu* enMano = nullptr;     // the one on the in-hand model

    Armas() {
        // Estado reads the animator of a model without checking for one, so the models need theirs
        // before any test asks.
        for (engine::GameObject* m : servicio<ObjetosEnMano>(world)->modelos)
            m->AddComponent<engine::Animator>();
        // The shotgun's report is expected on this source: the tests read its clip and volume
        // after a shot.
        fuenteCamara = camaraObj->AddComponent<engine::AudioSource>();
        jugador = world.CreateGameObject("Jugador")->AddComponent<Jugador>();
        engine::GameObject* etiqueta = world.CreateGameObject("Aviso");
        aviso = etiqueta->AddComponent<engine::Text>();
        // Starts switched off, so finding it active later proves that a knock-out raised the
        // notice.
        etiqueta->SetActive(false);
        world.CreateGameObject("Canvas")->AddComponent<AvisoPsicopataDespierte>()->texto = aviso;

        cuadro = world.CreateGameObject("Cuadro")->AddComponent<Cuadro>();
        escopeta = Nuevo<Escopeta>("Escopeta", {-2, 0.1f, 0});
        escopeta->cuadro = cuadro;
        espejo = world.CreateGameObject("Espejo")->AddComponent<Espejo>();
        cerbatana = Nuevo<Bambu>("Bambu", {2, 0.1f, 0});
        cerbatana->espejo = espejo;
        enMano = ObjetosEnMano::modelo(world, ObjetosEnMano::bambu)->AddComponent<Bambu>();
        // Gives everything added above one frame before a test calls into it.
        Cuadros(1);
    }
    // Names the last state played on an in-hand model, such as "E_Escopeta" after taking the
    // shotgun and "D_Escopeta" after firing it.
    std::string Estado(ObjetosEnMano::Modelo m) {
        return ObjetosEnMano::modelo(world, m)->GetComponent<engine::Animator>()->lastPlayedState();
    }
    // Sets the broken flag directly, so the tests need not break the painting first. Taking the
    // gun does not load it; tests that fire set `cargada` themselves.
    void TomarEscopeta() {
        cuadro->ya_esta_roto = true;
        escopeta->accion_general();
    }
    // Works as for the shotgun, with the mirror as the guard. It also serves to pick the blowgun
    // up again after a drop.
    void TomarCerbatana() {
        espejo->ya_esta_roto = true;
        cerbatana->accion_general();
    }
    // The blowgun is assigned before the frame runs, so by the time the dart is returned its
    // `accion` already reflects whether that blowgun is loaded.
    Dardo* NuevoDardo(glm::vec3 p = {0, 0.1f, 3}) {
        auto* d = Nuevo<Dardo>("Dardo", p);
        d->bambu = enMano;
        Cuadros(1);
        return d;
    }
    // Something on the shotgun's line, 5 ahead of the camera.
    engine::GameObject* Blanco(const std::string& tag, const std::string& capa) {
        // The tag is also used as the object's name and is the word the shot log is expected to
        // report. The layer decides whether the shot stops here at all. The box is 0.2 deep, so
        // its near face is at z 4.9.
        engine::GameObject* g = world.CreateGameObject(tag);
        g->setTag(tag);
        g->setLayer(world.project().NameToLayer(capa));
        g->transform().setPosition({0, 1.6f, 5});
        g->AddComponent<engine::BoxCollider>()->setSize({1, 1, 0.2f});
        return g;
    }
    // Turns each logged shot into "weapon:hit", for example "escopeta:Hueso", in the order logged.
    // An empty result means that no shot has been logged yet, which the dart tests rely on while a
    // dart is still in flight.
    std::vector<std::string> Disparos() const {
        std::vector<std::string> out;
        for (const auto& e : Eventos("shot"))
            out.push_back(e["weapon"].get<std::string>() + ":" + e["hit"].get<std::string>());
        return out;
    }
};

// A fresh world of its own for each row of a table.
struct OtroMundo final : Armas {
    // The test base class leaves this pure virtual, so it needs a body before a world can be
    // created as a plain local.
    void TestBody() override {}
};

TEST_F(Armas, TheShotgunIsTakenOnlyOnceThePaintingIsBroken) {
    escopeta->accion_general();
    EXPECT_EQ(cartera->objeto_en_mano, nullptr);
    TomarEscopeta();
    EXPECT_EQ(cartera->objeto_en_mano, escopeta);
    // The shotgun fills both slots itself, unlike the blowgun, whose weapon is a separate object
    // on the hand model. Dropping it therefore has to clear both.
    EXPECT_EQ(cartera->arma_en_mano, escopeta);
    EXPECT_EQ(Estado(ObjetosEnMano::escopeta), "E_Escopeta");
    escopeta->accion_secundaria(true);
    EXPECT_EQ(cartera->objeto_en_mano, nullptr);
    EXPECT_EQ(cartera->arma_en_mano, nullptr);
}

TEST_F(Armas, AShotgunShotActsOnWhatItHitsAndAlwaysSoundsAndUnloads) {
    // `golpe` is the word logged as hit, with "none" for a shot that finds nothing. `desmayado`
    // covers three results together: the flag on the pursuer, one "knocked_out" event and the
    // notice on screen.
    struct Caso {
        const char* que;
        std::function<void(Armas&)> montar;
        bool muerto;
        const char* golpe;
        bool desmayado;
    };
    auto hueso = [](Armas& m) {
        engine::GameObject* g = m.Blanco("Hueso", "Hueso");
        // Kinematic, so that the bone does not fall off the line of fire in the frame before the
        // shot.
        g->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        g->AddComponent<DispararRigidbody>();
        g->AddComponent<Hueso>();
    };
    const std::vector<Caso> casos = {
        // The wall is not on the shot's layers: the ray goes on and finds nothing.
        {"a wall",
         [](Armas& m) {
             m.Caja("Pared", {0, 1.6f, 5}, {4, 4, 0.2f});
         },
         false, "none", false},
        {"a bone", hueso, false, "Hueso", true},
        {"a bone, the player dead", hueso, true, "none", false},
        // An element that offers nothing still stops the shot before the bone behind it.
        {"a parked element before a bone",
         [hueso](Armas& m) {
             // The bone stands in its usual place at z 5 and the blocker is moved to z 3, so the
             // ray meets the blocker first.
             hueso(m);
             m.Blanco("Untagged", "RealTimeLight")->transform().setPosition({0, 1.6f, 3});
         },
         false, "Untagged", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        OtroMundo m;
        c.montar(m);
        m.TomarEscopeta();
        // Set after the gun is taken, so only the shot itself meets a dead player. That row still
        // expects the sound, the unloading and a log line, but with "none" as the hit.
        m.jugador->muerto = c.muerto;
        m.escopeta->cargada = true;
        m.Cuadros(1);
        m.escopeta->disparar();
        EXPECT_FALSE(m.escopeta->cargada);
        EXPECT_EQ(m.fuenteCamara->clip(), m.banco->escopeta_disparo);
        EXPECT_FLOAT_EQ(m.fuenteCamara->volume(), 0.4f);
        EXPECT_EQ(m.Estado(ObjetosEnMano::escopeta), "D_Escopeta");
        EXPECT_EQ(m.Disparos(), std::vector<std::string>{std::string("escopeta:") + c.golpe});
        EXPECT_EQ(m.psicopata->desmayado, c.desmayado);
        EXPECT_EQ(m.Eventos("knocked_out").size(), c.desmayado ? 1u : 0u);
        // The notice is checked a frame after the shot, while the flag and the event are expected
        // at once.
        m.Cuadros(1);
        EXPECT_EQ(m.aviso->gameObject().activeSelf(), c.desmayado);

        // Unloaded, the trigger does nothing at all.
        const auto sonidosAntes = m.sonidos.size();
        m.escopeta->disparar();
        m.Cuadros(1);
        EXPECT_EQ(m.Disparos().size(), 1u);
        EXPECT_EQ(m.sonidos.size(), sonidosAntes);
    }
}

TEST_F(Armas, AShotgunShotReachesTheHookAndTheSurveillanceCamera) {
    auto* gancho = Blanco("Gancho", "Elemento")->AddComponent<Gancho>();
    TomarEscopeta();
    escopeta->cargada = true;
    Cuadros(1);
    escopeta->disparar();
    // The camera is about to be placed at the same point, so the hook has to be gone first or both
    // would stand in the ray's way. `gancho` must not be used after this; its hit is checked
    // through the log.
    world.Destroy(&gancho->gameObject());
    Cuadros(1);
    auto* camaraVigilancia = Blanco("CamaraDeVigilancia", "Elemento")->AddComponent<CamaraDeVigilancia>();
    // The first shot emptied the gun, and firing it empty would log nothing.
    escopeta->cargada = true;
    Cuadros(1);
    escopeta->disparar();
    EXPECT_TRUE(camaraVigilancia->rota);
    EXPECT_EQ(Disparos(), (std::vector<std::string>{"escopeta:Gancho", "escopeta:CamaraDeVigilancia"}));
}

TEST_F(Armas, AShellLoadsOnlyAnEmptyShotgunInHand) {
    struct Caso {
        const char* que;
        std::function<void(Armas&)> llevar;
        bool carga;
    };
    const std::vector<Caso> casos = {
        {"nothing", [](Armas&) {}, false},
        {"the blowgun", [](Armas& m) { m.TomarCerbatana(); }, false},
        {"a loaded shotgun",
         [](Armas& m) {
             m.TomarEscopeta();
             m.escopeta->cargada = true;
         },
         false},
        {"an empty shotgun", [](Armas& m) { m.TomarEscopeta(); }, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        OtroMundo m;
        auto* cartucho = m.Nuevo<Cartucho>("Cartucho", {0, 0.1f, 2});
        m.Cuadros(1);
        c.llevar(m);
        // Keeps the earlier state so that one check serves all rows: a loaded gun stays loaded
        // (true or false gives true), an empty one in hand becomes loaded (false or true), and one
        // not in hand stays empty.
        const bool antes = m.escopeta->cargada;
        // The shell is offered in every row, even where it cannot be used; the refusal comes only
        // when the action runs.
        EXPECT_EQ(cartucho->accion, Elemento::Accion::Agarrar);
        cartucho->accion_general();
        EXPECT_EQ(m.escopeta->cargada, antes || c.carga);
        // A shell that was not used has to stay in the world for later.
        EXPECT_EQ(cartucho->gameObject().activeSelf(), !c.carga);
        EXPECT_EQ(m.Veces(m.banco->escopeta_recarga), c.carga ? 1 : 0);
        // It never goes to the hand.
        EXPECT_NE(m.cartera->objeto_en_mano, cartucho);
    }
}

TEST_F(Armas, TheBlowgunKeepsItsDartWhenDroppedAndFiresIt) {
    Cuadros(1);
    EXPECT_EQ(cerbatana->accion, Elemento::Accion::SinAccion);
    // Called although no action is offered, to show that the action itself also refuses while the
    // mirror is whole.
    cerbatana->accion_general();
    EXPECT_EQ(cartera->objeto_en_mano, nullptr);
    TomarCerbatana();
    Cuadros(1);
    EXPECT_EQ(cartera->objeto_en_mano, cerbatana);
    EXPECT_EQ(cartera->arma_en_mano, enMano);
    EXPECT_EQ(Estado(ObjetosEnMano::bambu), "E_Bambu");

    Dardo* dardo = NuevoDardo();
    EXPECT_EQ(dardo->accion, Elemento::Accion::Agarrar);
    dardo->accion_general();
    EXPECT_TRUE(enMano->cargada);
    EXPECT_FALSE(dardo->gameObject().activeSelf());
    // The loaded dart is hidden and hangs from the in-hand blowgun, not from the one lying in the
    // house, so it stays put when that one is dropped.
    EXPECT_EQ(dardo->transform().parent(), &enMano->transform());
    // A second dart is not offered to a loaded blowgun.
    Dardo* otro = NuevoDardo({1, 0.1f, 3});
    EXPECT_EQ(otro->accion, Elemento::Accion::SinAccion);

    cerbatana->accion_secundaria(false);
    EXPECT_EQ(cartera->arma_en_mano, nullptr);
    Segundos(1.0f);
    TomarCerbatana();
    ASSERT_EQ(cartera->arma_en_mano, enMano);
    EXPECT_TRUE(enMano->cargada);

    // Fires through the weapon slot, as a caller that does not know which weapon is held would.
    cartera->arma_en_mano->disparar();
    EXPECT_FALSE(enMano->cargada);
    EXPECT_EQ(enMano->dardo, nullptr);
    EXPECT_TRUE(dardo->gameObject().activeSelf());
    EXPECT_TRUE(dardo->dardo_disparado);
    // Once fired, the dart has to leave its parent and stop being kinematic, or it would follow
    // the hand instead of flying under physics.
    EXPECT_EQ(dardo->transform().parent(), nullptr);
    EXPECT_FALSE(dardo->cuerpo()->isKinematic());
    // No step has run since the shot, so the recorded moment has to equal the current time.
    EXPECT_NEAR(enMano->tiempoActualEnElUltimoDisparo, world.time().time(), 1e-4f);
    EXPECT_EQ(Veces(banco->lanzar_dardo), 1);
    Segundos(0.5f);
    EXPECT_GT(dardo->transform().position().z, 1.0f);  // it flew forward
}

TEST_F(Armas, ADartThatBouncesOffTheFloorStillCountsOnABone) {
    engine::GameObject* suelo = world.Find("Suelo");
    engine::GameObject* hueso = Blanco("Hueso", "Hueso");
    hueso->AddComponent<Hueso>();
    TomarCerbatana();
    Dardo* dardo = NuevoDardo();
    dardo->accion_general();
    cartera->arma_en_mano->disparar();
    engine::Rigidbody* rb = dardo->cuerpo();

    // The velocity is set by hand to make the bounce exact: both components come out at a fifth,
    // -5 to -1 and 10 to 2, with the direction unchanged.
    rb->setVelocity({0, -5, 10});
    // The collision is delivered by a direct call, with no physics step in between that could
    // alter the velocity being checked.
    dardo->OnCollisionEnter({.gameObject = suelo});
    EXPECT_NEAR(rb->velocity().y, -1.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-4f);
    EXPECT_TRUE(dardo->dardo_disparado);
    EXPECT_TRUE(Disparos().empty());  // not over yet

    dardo->OnCollisionEnter({.gameObject = hueso});
    // A dart that sticks becomes a child of the bone, kinematic and a trigger, so it moves with
    // the bone and no longer pushes against anything.
    EXPECT_EQ(dardo->transform().parent(), &hueso->transform());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(dardo->colisionador()->isTrigger());
    EXPECT_EQ(Veces(banco->cortar), 1);
    // This frame lets the notice appear and the dart's offered action be refreshed before both are
    // read.
    Cuadros(1);
    EXPECT_TRUE(aviso->gameObject().activeSelf());
    EXPECT_EQ(Disparos(), std::vector<std::string>{"bambu:Hueso"});

    // Stuck in the bone, it can be taken back into an empty blowgun.
    EXPECT_EQ(dardo->accion, Elemento::Accion::Agarrar);
    dardo->accion_general();
    EXPECT_TRUE(enMano->cargada);
    // Taking the dart back must not log the same shot a second time.
    EXPECT_EQ(Disparos().size(), 1u);
}

TEST_F(Armas, AMissedDartIsLoggedOnceItLiesStill) {
    TomarCerbatana();
    Dardo* dardo = NuevoDardo();
    dardo->accion_general();
    cartera->arma_en_mano->disparar();
    // Long enough for the dart to fall and come to rest. Exactly one line is expected, so the
    // bounces on the way add none of their own.
    Segundos(4.0f);
    EXPECT_EQ(Disparos(), std::vector<std::string>{"bambu:Piso"});
}

}  // namespace
}  // namespace noche
