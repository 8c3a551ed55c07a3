// The puzzle fixtures: which action each offers from what is in hand, and what acting on them does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "escape/Calefon.h"
#include "escape/CortadorDeElectricidad.h"
#include "escape/Morza.h"
#include "escape/MundoEscape.h"
#include "escape/Pasadiso.h"
#include "game/Layers.h"
#include "items/Baul.h"
#include "items/CajaDeMadera.h"
#include "items/CajaFuerte.h"
#include "items/Codigo.h"
#include "items/Cuadro.h"
#include "items/Espejo.h"
#include "items/LlaveOxidada.h"
#include "items/Martillo.h"
#include "items/Pinza.h"
#include "pursuer/Psicopata.h"

namespace noche::pruebas {
namespace {

using Accion = Elemento::Accion;

struct Fixtures : ::testing::Test, MundoEscape {
    int realTimeLight = capa::RealTimeLight;

    // Makes an object that is active from the start with one fixture component on it. Tests whose
    // fixture needs children or references before it wakes build the object by hand instead,
    // switched off until it is complete.
    template <class T>
    T* Fijo(const std::string& nombre, glm::vec3 p = glm::vec3(0, 1, 2)) {
        return Objeto(nombre, p)->AddComponent<T>();
    }
    // Picks the "what" of the logged fixture events that carry this name, in log order. A missing
    // key reads as an empty string instead of throwing. Comparing the whole list also proves that
    // nothing extra was logged.
    std::vector<std::string> Hechos(const std::string& fixture) const {
        std::vector<std::string> out;
        for (const auto& e : Eventos("fixture"))
            if (e.value("fixture", "") == fixture) out.push_back(e.value("what", ""));
        return out;
    }
};

// Tries every fixture against every tool, so each one meets its own tool and the two that belong
// to the others.
TEST_F(Fixtures, EachOffersItsActionOnlyWithItsToolInHand) {
    auto* baul = Fijo<Baul>("Baul");
    auto* calefon = Fijo<Calefon>("Calefon");
    auto* cortador = Fijo<CortadorDeElectricidad>("Cortador");
    struct Caso {
        Elemento* fijo;
        Accion conHerramienta;
        std::function<void()> tomar;
    } casos[] = {
        {baul, Accion::Agarrar, [&] { EnMano<LlaveOxidada>(); }},
        {calefon, Accion::Romper, [&] { EnMano<Martillo>(); }},
        {cortador, Accion::Cortar, [&] { EnMano<Pinza>(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fijo->gameObject().name());
        for (const Caso& otro : casos) {
            otro.tomar();
            // The offer is read after a frame has run with the new tool in hand, since changing
            // the hand alone is not what the test relies on.
            Frames(1);
            // Both loops walk the same array by reference, so equal addresses mean that the tool
            // belongs to this fixture.
            const bool suya = &otro == &c;
            EXPECT_EQ(c.fijo->accion, suya ? c.conHerramienta : Accion::SinAccion);
            // A fixture with nothing to offer sits on the RealTimeLight layer and leaves it while
            // its action is available.
            EXPECT_EQ(c.fijo->gameObject().layer() == realTimeLight, !suya);
        }
        // The last tool tried was the Pinza, so for the breaker this checks that an offer already
        // made is withdrawn.
        ManosVacias();
        Frames(1);
        EXPECT_EQ(c.fijo->accion, Accion::SinAccion);
    }
}

// Runs through the four combinations of mirror and note on one safe. The row with both true must
// stay last, because the opening after the loop needs the state it leaves.
TEST_F(Fixtures, TheSafeWaitsForTheBrokenMirrorAndTheNote) {
    auto* espejo = Fijo<Espejo>("Espejo");
    engine::GameObject* obj = Objeto("Caja fuerte", {0, 1, 2});
    auto* coll = obj->AddComponent<engine::BoxCollider>();
    auto* anim = obj->AddComponent<engine::Animator>();
    auto* caja = obj->AddComponent<CajaFuerte>();
    caja->espejo = espejo;
    struct Caso {
        bool roto, nota;
        Accion ofrece;
    } casos[] = {{false, false, Accion::SinAccion},
                 {false, true, Accion::SinAccion},
                 {true, false, Accion::SinAccion},
                 {true, true, Accion::Agarrar}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "roto " << c.roto << " nota " << c.nota);
        espejo->ya_esta_roto = c.roto;
        if (c.nota)
            EnMano<Codigo>();
        else
            ManosVacias();
        Frames(1);
        EXPECT_EQ(caja->accion, c.ofrece);
        // Not selectable at all: the ray must pass through it to what lies behind.
        EXPECT_EQ(coll->enabled(), c.ofrece != Accion::SinAccion);
        // Calls the action directly, past the missing offer: with the mirror whole the safe must
        // stay shut and silent, whether or not the note is in hand.
        if (!c.roto) {
            caja->accion_general();
            EXPECT_FALSE(caja->abierta);
            EXPECT_EQ(Veces(banco->abrir_puerta_de_metal), 0);
        }
    }
    caja->accion_general();
    EXPECT_TRUE(caja->abierta);
    EXPECT_EQ(anim->lastPlayedState(), "Abrir");
    EXPECT_FALSE(coll->enabled());
    // A list of one volume checks two things at once: the sound played a single time, and at 0.2.
    EXPECT_EQ(Volumenes(banco->abrir_puerta_de_metal), std::vector<float>{0.2f});
    // The mirror is still broken and the note still in hand, so after this frame only the safe
    // being open can explain the missing offer.
    Frames(1);
    EXPECT_EQ(caja->accion, Accion::SinAccion);
    EXPECT_FALSE(coll->enabled());
    EXPECT_EQ(Hechos("Caja fuerte"), std::vector<std::string>{"safe_opened"});
}

// Adds a vise with its key as a child and a wooden box on the floor, the vise already knowing
// which box it takes.
struct Morzas : Fixtures {
    Morza* morza = nullptr;
    engine::Animator* anim = nullptr;
    engine::GameObject* llave = nullptr;
    CajaDeMadera* caja = nullptr;
    engine::BoxCollider* collCaja = nullptr;

    Morzas() {
        // Only found, never woken: its noise report still reaches the log.
        engine::GameObject* p = Objeto("Psicopata");
        p->SetActive(false);
        p->AddComponent<Psicopata>();

        engine::GameObject* c = Objeto("Caja de madera", {3, 0.2f, 3});
        collCaja = c->AddComponent<engine::BoxCollider>();
        caja = c->AddComponent<CajaDeMadera>();

        // The vise stays off until its key, animator and box reference are attached, so that it
        // wakes complete.
        engine::GameObject* m = Objeto("Morza", {5, 1, 5});
        m->SetActive(false);
        llave = Objeto("Llave azul");
        llave->transform().SetParent(&m->transform(), false);
        anim = m->AddComponent<engine::Animator>();
        morza = m->AddComponent<Morza>();
        morza->caja_de_madera = caja;
        // An offset from the vise, not a place in the world: with the vise at (5, 1, 5) the placed
        // box ends at (5, 1.3, 5).
        morza->caja_posicion = {0, 0.3f, 0};
        morza->caja_rotacion = {0, 90, 0};
        m->SetActive(true);
        Frames(1);
    }
};

TEST_F(Morzas, TakesTheBoxOnlyFromTheHand) {
    EXPECT_FALSE(llave->activeSelf());
    EXPECT_EQ(morza->accion, Accion::SinAccion) << "a box lying on the floor does not count";
    EnMano<Martillo>();
    Frames(1);
    EXPECT_EQ(morza->accion, Accion::SinAccion);
    // Stands in for a pickup: the box is switched off in the world and set as the held object,
    // with no pickup code involved.
    caja->gameObject().SetActive(false);
    cartera->objeto_en_mano = caja;
    Frames(1);
    EXPECT_EQ(morza->accion, Accion::Agarrar);
}

TEST_F(Morzas, PlacingAndCrushingAreTwoActionsAndTheCrackIsHeardAtThePlayer) {
    // Puts the player about 9.2 units from the vise, so the position in the noise report can match
    // only one of the two.
    MoverJugador({-4, 1.01f, 7});
    caja->gameObject().SetActive(false);
    cartera->objeto_en_mano = caja;
    Frames(1);

    // The same call does both jobs, and caja_colocada decides which: the first places the held
    // box, the second crushes it.
    morza->accion_general();
    EXPECT_TRUE(morza->caja_colocada);
    EXPECT_TRUE(caja->gameObject().activeSelf());
    EXPECT_EQ(caja->transform().parent(), &morza->transform());
    EXPECT_NEAR(glm::distance(caja->transform().position(), glm::vec3(5, 1.3f, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(caja->transform().localEulerAngles().y, 90.0f, 1e-3f);
    // As a trigger the box no longer blocks anything physically while it sits in the vise.
    EXPECT_TRUE(collCaja->isTrigger());
    EXPECT_EQ(cartera->objeto_en_mano, nullptr);
    EXPECT_FALSE(llave->activeSelf()) << "placing does not crush";
    EXPECT_TRUE(Eventos("noise").empty());
    EXPECT_TRUE(Eventos("item_dropped").empty()) << "the box leaves the hand without being dropped";
    Frames(1);
    EXPECT_EQ(morza->accion, Accion::Agarrar) << "a placed box keeps the vise selectable";

    const glm::vec3 aqui = jugadorObj->transform().position();
    morza->accion_general();
    EXPECT_FALSE(morza->caja_colocada);
    EXPECT_TRUE(llave->activeSelf());
    EXPECT_EQ(anim->lastPlayedState(), "Cerrar");
    const auto ruidos = Eventos("noise");
    // Stops the test here if the count is wrong, since the next line indexes the first report.
    ASSERT_EQ(ruidos.size(), 1u);
    EXPECT_EQ(ruidos[0]["position"], nlohmann::json({aqui.x, aqui.y, aqui.z}));
    EXPECT_GT(glm::distance(aqui, morza->transform().position()), 5.0f);
    Frames(1);
    EXPECT_EQ(morza->accion, Accion::SinAccion);
    EXPECT_EQ(Hechos("Morza"), (std::vector<std::string>{"box_placed", "box_crushed"}));
}

// The hand is never filled here, yet the painting offers Romper, unlike the fixtures that wait for
// a tool.
TEST_F(Fixtures, ThePaintingBreaksOnceWhateverIsHeld) {
    engine::GameObject* obj = Objeto("Cuadro");
    obj->SetActive(false);
    engine::GameObject* sano = Objeto("Sano");
    engine::GameObject* roto = Objeto("Roto");
    sano->transform().SetParent(&obj->transform(), false);
    roto->transform().SetParent(&obj->transform(), false);
    auto* cuadro = obj->AddComponent<Cuadro>();
    obj->SetActive(true);
    Frames(1);
    EXPECT_EQ(cuadro->accion, Accion::Romper);
    EXPECT_FALSE(roto->activeSelf());
    cuadro->accion_general();
    // A second break, this time without going through the action. The single sound and single
    // event checked below show that it changed nothing.
    cuadro->romper();
    EXPECT_TRUE(cuadro->ya_esta_roto);
    EXPECT_FALSE(sano->activeSelf());
    EXPECT_TRUE(roto->activeSelf());
    EXPECT_EQ(cuadro->accion, Accion::SinAccion);
    EXPECT_EQ(Volumenes(banco->romper_pintura), std::vector<float>{0.7f});
    EXPECT_EQ(Hechos("Cuadro"), std::vector<std::string>{"painting_broken"});
}

TEST_F(Fixtures, TheHammerStopsTheSteamItsHissAndItsDeadlyZone) {
    engine::GameObject* obj = Objeto("Calefon");
    obj->SetActive(false);
    engine::GameObject* vapor = Objeto("Vapor");
    engine::GameObject* zona = Objeto("Zona mortal");
    vapor->transform().SetParent(&obj->transform(), false);
    zona->transform().SetParent(&obj->transform(), false);
    auto* humo = vapor->AddComponent<engine::ParticleSystem>();
    engine::AudioClip silbido{"calefon_vapor"};
    auto* sonido = vapor->AddComponent<engine::AudioSource>();
    sonido->setClip(&silbido);
    // A looping sound does not run out by itself, so the silence checked later has to come from
    // the hammer blow.
    sonido->setLoop(true);
    auto* calefon = obj->AddComponent<Calefon>();
    obj->SetActive(true);
    EnMano<Martillo>();
    Frames(1);
    // Steam and hiss must be running first, or finding them stopped afterwards would prove
    // nothing.
    ASSERT_TRUE(humo->isPlaying());
    ASSERT_TRUE(sonido->isPlaying());
    calefon->accion_general();
    EXPECT_FALSE(humo->isPlaying());
    EXPECT_FALSE(sonido->isPlaying());
    EXPECT_FALSE(zona->activeSelf());
    Frames(1);
    EXPECT_EQ(calefon->accion, Accion::Romper) << "stays available while the hammer is held";
}

TEST_F(Fixtures, TheChestAndTheBreakerActOnTheirTargets) {
    engine::GameObject* tapa = Objeto("Baul");
    auto* animBaul = tapa->AddComponent<engine::Animator>();
    engine::GameObject* cerradura = Objeto("Cerradura");
    cerradura->transform().SetParent(&tapa->transform(), false);
    auto* baul = cerradura->AddComponent<Baul>();
    auto* pasadiso = Objeto("Pasadiso")->AddComponent<Pasadiso>();
    pasadiso->con_electricidad = true;
    engine::GameObject* caja = Objeto("Cortador");
    auto* animCortador = caja->AddComponent<engine::Animator>();
    auto* cortador = caja->AddComponent<CortadorDeElectricidad>();
    cortador->pasadiso = pasadiso;

    // No tool is put in hand for either fixture: the tool governs what is offered, while the
    // action itself runs when called.
    baul->accion_general();
    EXPECT_TRUE(baul->abierto);
    EXPECT_EQ(animBaul->lastPlayedState(), "Abrir") << "the controller on a parent plays";
    EXPECT_EQ(Volumenes(banco->baul_abrir), std::vector<float>{0.35f});
    cortador->accion_general();
    EXPECT_FALSE(pasadiso->con_electricidad);
    EXPECT_EQ(animCortador->lastPlayedState(), "Cortar");
    // Events carry the name of the object that holds the component, so the chest reports as
    // "Cerradura" and not under its parent's name, "Baul".
    EXPECT_EQ(Hechos("Cerradura"), std::vector<std::string>{"chest_opened"});
    EXPECT_EQ(Hechos("Cortador"), std::vector<std::string>{"breaker_cut"});
}

// The vise has no box assigned, the safe no mirror and the breaker no passage. Holding the right
// kind of item must not be enough to get an offer or an effect.
TEST_F(Fixtures, MissingReferencesDoNothing) {
    auto* morza = Fijo<Morza>("Morza");
    auto* caja = Fijo<CajaFuerte>("Caja fuerte");
    auto* cortador = Fijo<CortadorDeElectricidad>("Cortador");
    EnMano<CajaDeMadera>();
    Frames(1);
    EXPECT_EQ(morza->accion, Accion::SinAccion);
    morza->accion_general();
    EXPECT_FALSE(morza->caja_colocada);
    EnMano<Codigo>();
    Frames(1);
    EXPECT_EQ(caja->accion, Accion::SinAccion);
    caja->accion_general();
    EXPECT_FALSE(caja->abierta);
    // Nothing is left to compare after this call; the test passes if it returns without a passage
    // to switch off.
    cortador->cortar();
}

}  // namespace
}  // namespace noche::pruebas
