// Hiding under beds and tables, and the hand-button objects with the keyboard's E.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MundoHogar.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "household/Escondites.h"
#include "household/ObjetosDeMano.h"

namespace noche::pruebas {
namespace {

struct Escondites : MundoHogar {
    engine::Input input;
    engine::Collider* cuerpo = nullptr;
    std::vector<std::pair<std::string, bool>> escondidos;  // hidden: where, found
    std::vector<std::string> tomados;
    engine::Subscription oidoEscondido, oidoTomado;

    Escondites() {
        world.AddSubsystem(&input);
        cuerpo = jugador->AddComponent<engine::SphereCollider>();
        oidoEscondido = world.events().On<Escondido>(
            [this](const Escondido& e) { escondidos.emplace_back(std::string(e.donde), e.encontrado); });
        oidoTomado = world.events().On<ObjetoTomado>(
            [this](const ObjetoTomado& e) { tomados.emplace_back(e.objeto); });
    }
    ~Escondites() { world.RemoveSubsystem(&input); }

    engine::GameObject* Objeto(const std::string& nombre, bool activo) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->SetActive(activo);
        return g;
    }
    void Tocar() {
        input.SetMouseButton(0, true);
        Frames(1);
        input.SetMouseButton(0, false);
        Frames(1);
    }
    void PulsarE() {
        input.SetKey("E", true);
        Frames(1);
        input.SetKey("E", false);
        Frames(1);
    }
};

// The bed: its volume shows the hide button; hiding swaps the player for the under-bed camera and the
// come-out button, which stays when the volume is left (the player object is off, but the volume may
// still report an exit) and swaps back.
TEST(Escondites, LaCamaCambiaAlJugadorPorSuCamaraYDeVuelta) {
    Escondites w;
    engine::GameObject* camara = w.Objeto("CamaraCama", false);
    engine::GameObject* esconder = w.Objeto("BotonEsconder", false);
    engine::GameObject* salir = w.Objeto("BotonSalir", false);
    auto* volumen = w.Objeto("VolumenCama", true)->AddComponent<BedButtons>();
    volumen->uiObjects = {esconder};
    auto* oculta = esconder->AddComponent<BedButtonHideOut>();
    auto* botonEsconder = esconder->AddComponent<engine::Button>();
    oculta->camInBed = camara;
    oculta->bedButtonUnHide = salir;
    oculta->player = w.jugador;
    oculta->bedButtonHide = esconder;
    auto* sale = salir->AddComponent<BedButtonFromBed>();
    auto* botonSalir = salir->AddComponent<engine::Button>();
    sale->player = w.jugador;
    sale->camInBed = camara;
    sale->bedButtonUnHide = salir;

    volumen->OnTriggerEnter(*w.cuerpo);
    EXPECT_TRUE(esconder->activeSelf());
    w.Frames(1);  // the buttons take their handlers on their first frame
    botonEsconder->Press();
    EXPECT_FALSE(w.jugador->activeSelf());
    EXPECT_TRUE(camara->activeSelf());
    EXPECT_TRUE(salir->activeSelf());
    EXPECT_FALSE(esconder->activeSelf());
    volumen->OnTriggerExit(*w.cuerpo);
    EXPECT_TRUE(salir->activeSelf());
    w.Frames(1);
    botonSalir->Press();
    EXPECT_TRUE(w.jugador->activeSelf());
    EXPECT_FALSE(camara->activeSelf());
    EXPECT_FALSE(salir->activeSelf());
    EXPECT_EQ(w.escondidos, (std::vector<std::pair<std::string, bool>>{{"bed", false}}));

    // The single-control alternative: twice is back where it started.
    auto* cama = w.Objeto("Cama", true)->AddComponent<BedScript>();
    cama->bedCamera = camara;
    cama->jugador = w.jugador;
    cama->ActivateBedCamera();
    EXPECT_TRUE(camara->activeSelf());
    EXPECT_FALSE(w.jugador->activeSelf());
    cama->ActivateBedCamera();
    EXPECT_FALSE(camara->activeSelf());
    EXPECT_TRUE(w.jugador->activeSelf());
    EXPECT_FALSE(cama->isActivated);
}

// The old woman close to the under-bed camera is posed looking under it and the discovery shows; the
// event comes once per approach while the pose is held every frame. Farther than 1.5 m nothing happens.
TEST(Escondites, LaViejaCercaDeLaCamaEncuentraAlEscondido) {
    Escondites w;
    engine::GameObject* camara = w.Objeto("CamaraCama", true);
    camara->transform().setPosition({5, 0.3f, 5});
    engine::GameObject* descubierto = w.Objeto("Descubierto", false);
    engine::GameObject* vieja = w.Objeto("Vorla", true);
    auto* animator = vieja->AddComponent<engine::Animator>();
    auto* hit = w.Objeto("Cama", true)->AddComponent<HitUnderBed>();
    hit->vorla = vieja;
    hit->camBed = camara;
    hit->onPlayerObject = descubierto;
    hit->animator = animator;
    for (const char* p : {"Alerta", "Caminar", "Golpear"}) animator->SetBool(p, true);

    vieja->transform().setPosition({5, 0.3f, 6.6f});
    w.Frames(2);
    EXPECT_FALSE(descubierto->activeSelf());
    EXPECT_TRUE(animator->GetBool("Caminar"));

    vieja->transform().setPosition({5, 0.3f, 6.4f});
    w.Frames(1);
    EXPECT_TRUE(descubierto->activeSelf());
    EXPECT_TRUE(animator->GetBool("lookBed"));
    for (const char* p : {"Alerta", "Caminar", "Golpear"}) EXPECT_FALSE(animator->GetBool(p)) << p;
    animator->SetBool("Caminar", true);  // her own controller moves on; she is held while close
    w.Frames(3);
    EXPECT_FALSE(animator->GetBool("Caminar"));
    EXPECT_EQ(w.escondidos, (std::vector<std::pair<std::string, bool>>{{"bed", true}}));
}

// Her attack withdraws the hide volumes, her walk brings them back, anything else leaves them.
TEST(Escondites, ElAtaqueRetiraLosVolumenesDeLaCama) {
    Escondites w;
    auto* animator = w.Objeto("Vorla", true)->AddComponent<engine::Animator>();
    engine::GameObject* a = w.Objeto("VolumenA", true);
    engine::GameObject* b = w.Objeto("VolumenB", true);
    auto* off = w.Objeto("Retirar", true)->AddComponent<OffBedButton>();
    off->animator = animator;
    off->bedTriggers = {a, b};
    struct Paso {
        bool run, golpear, caminar, quedan;
    };
    for (const Paso& p : {Paso{true, true, false, false}, Paso{false, false, true, false},
                          Paso{false, true, true, true}, Paso{true, false, false, true}}) {
        animator->SetBool("Run", p.run);
        animator->SetBool("Golpear", p.golpear);
        animator->SetBool("Caminar", p.caminar);
        w.Frames(1);
        EXPECT_EQ(a->activeSelf(), p.quedan);
        EXPECT_EQ(b->activeSelf(), p.quedan);
    }
}

// The first night's pursuer dressed as her speaks "Estado": its strike (2) withdraws the volumes, moving (0)
// brings them back, standing (1) leaves them; a volume withdrawn takes the buttons it showed with it.
TEST(Escondites, ElGolpeDelPerseguidorRetiraLosVolumenesYSusBotones) {
    Escondites w;
    std::string error;
    auto controller = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"parameters": [{"name": "Estado", "type": "int", "default": 0}],
                                  "states": [{"name": "Caminar"}]})"),
        &error);
    ASSERT_TRUE(controller) << error;
    auto* animator = w.Objeto("Abuela", true)->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = controller.get();
    engine::GameObject* boton = w.Objeto("Esconderse", true);
    engine::GameObject* volumen = w.Objeto("Volumen", true);
    volumen->AddComponent<BedButtons>()->uiObjects = {boton};
    auto* off = w.Objeto("Retirar", true)->AddComponent<OffBedButton>();
    off->animator = animator;
    off->bedTriggers = {volumen};
    for (const auto& [estado, queda] : std::vector<std::pair<int, bool>>{{2, false}, {1, false}, {0, true}, {1, true}}) {
        animator->SetInteger("Estado", estado);
        w.Frames(1);
        EXPECT_EQ(volumen->activeSelf(), queda) << estado;
    }
    EXPECT_FALSE(boton->activeSelf());
}

// The under-table volumes follow the crouch's two end heights only.
TEST(Escondites, LasMesasSoloParaElJugadorAgachado) {
    Escondites w;
    auto* cc = w.Objeto("Cuerpo", true)->AddComponent<engine::CharacterController>();
    engine::GameObject* mesas = w.Objeto("Mesas", false);
    auto* en = w.Objeto("Agacharse", true)->AddComponent<EnableUnderTables>();
    en->characterController = cc;
    en->undertables = mesas;
    for (const auto& [altura, quedan] : std::vector<std::pair<float, bool>>{
             {1.0f, false}, {0.4f, true}, {1.0f, true}, {1.8f, false}, {1.0f, false}}) {
        cc->setHeight(altura);
        w.Frames(1);
        EXPECT_EQ(mesas->activeSelf(), quedan) << altura;
    }
    engine::GameObject* dentro = w.Objeto("BajoLaMesa", false);
    auto* bajo = mesas->AddComponent<UnderTable>();
    bajo->underTableObject = dentro;
    bajo->OnTriggerEnter(*w.cuerpo);
    EXPECT_TRUE(dentro->activeSelf());
    bajo->OnTriggerExit(*w.cuerpo);
    EXPECT_FALSE(dentro->activeSelf());
    // Standing up withdraws the volumes, and what one showed goes with it.
    bajo->OnTriggerEnter(*w.cuerpo);
    cc->setHeight(0.4f);
    w.Frames(1);
    cc->setHeight(1.8f);
    w.Frames(1);
    EXPECT_FALSE(mesas->activeSelf());
    EXPECT_FALSE(dentro->activeSelf());
    EXPECT_EQ(w.escondidos, (std::vector<std::pair<std::string, bool>>{{"table", false}, {"table", false}}));
}

// The basement key: a tap uses it only while the hand widget is on, and the widget goes with the tap;
// a second use puts the key back.
TEST(Escondites, LaLlaveDelSotanoSeTomaYSeDevuelve) {
    Escondites w;
    engine::GameObject* mano = w.Objeto("LlaveEnMano", false);
    engine::GameObject* trampilla = w.Objeto("VolumenTrampilla", false);
    engine::GameObject* enSuSitio = w.Objeto("LlaveEnSuSitio", true);
    engine::GameObject* sinMano = w.Objeto("SinMano", false);
    engine::GameObject* otros = w.Objeto("Otros", false);
    auto* widget = w.Objeto("Mano", true)->AddComponent<engine::RawImage>();
    widget->setEnabled(false);
    auto* llave = w.Objeto("LlaveSotano", true)->AddComponent<GetBasementKey1>();
    llave->handObject = mano;
    llave->triggerActiveLucke = trampilla;
    llave->inPlaceObject = enSuSitio;
    llave->noHandObject = sinMano;
    llave->itemsDisableObject = otros;
    llave->rawImage = widget;

    w.Tocar();
    EXPECT_FALSE(llave->inHand());
    widget->setEnabled(true);
    w.Tocar();
    EXPECT_TRUE(llave->inHand());
    EXPECT_TRUE(mano->activeSelf());
    EXPECT_TRUE(trampilla->activeSelf());
    EXPECT_FALSE(widget->enabled());
    w.Tocar();  // the widget is off until its volume shows it again
    EXPECT_TRUE(llave->inHand());
    enSuSitio->SetActive(false);
    widget->setEnabled(true);
    w.Tocar();
    EXPECT_FALSE(llave->inHand());
    EXPECT_FALSE(mano->activeSelf());
    for (engine::GameObject* g : {enSuSitio, sinMano, otros}) EXPECT_TRUE(g->activeSelf()) << g->name();
    EXPECT_EQ(w.tomados, std::vector<std::string>{"LlaveSotano"});

    // The hatch opens with the key in hand: its animator starts and the key leaves the hand.
    engine::GameObject* escotilla = w.Objeto("Escotilla", true);
    auto* anim = escotilla->AddComponent<engine::Animator>();
    anim->setEnabled(false);
    mano->SetActive(true);
    auto* abre = w.Objeto("AbrirTrampilla", true)->AddComponent<LukeOpen>();
    abre->luckeOpenObject = escotilla;
    auto* widgetTrampilla = w.Objeto("ManoTrampilla", true)->AddComponent<engine::RawImage>();
    abre->rawImage = widgetTrampilla;
    abre->inHandObject = mano;
    w.Frames(1);
    w.Tocar();
    EXPECT_TRUE(anim->enabled());
    EXPECT_FALSE(mano->activeSelf());
}

// E on what is in sight: a message stays while it is looked at and goes the frame after looking away;
// a key opens its box (the key goes) and the box then opens and closes on every press.
TEST(Escondites, LaTeclaEUsaLoQueSeMira) {
    Escondites w;
    auto* linea = w.Objeto("Mensaje", true)->AddComponent<engine::Text>();
    auto* indicador = w.Objeto("Indicador", true)->AddComponent<engine::Text>();
    engine::GameObject* ojo = w.Objeto("Ojo", true);
    ojo->transform().setPosition({0, 1, -10});
    auto* mira = ojo->AddComponent<Interaction>();
    mira->indicator = indicador;
    mira->messageText = linea;
    auto cosa = [&](const std::string& nombre, float z, ItemType tipo) {
        engine::GameObject* g = w.Objeto(nombre, true);
        g->setTag("Item");
        g->transform().setPosition({0, 1, z});
        g->AddComponent<engine::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
        auto* item = g->AddComponent<Item>();
        item->type = tipo;
        return item;
    };
    Item* nota = cosa("Nota", -9, ItemType::Message);
    nota->message = linea;
    nota->messageText = "La llave está en el sótano";
    w.Frames(1);
    EXPECT_TRUE(indicador->enabled());
    w.PulsarE();
    w.Frames(2);
    EXPECT_EQ(linea->text, "La llave está en el sótano");
    ojo->transform().setPosition({10, 1, -10});
    w.Frames(1);
    EXPECT_EQ(linea->text, "");
    EXPECT_FALSE(indicador->enabled());

    // A key in front of a box that cannot open yet (a Test item would vanish on E).
    ojo->transform().setPosition({0, 1, 0});
    auto* caja = w.Objeto("Caja", true);
    auto* animCaja = caja->AddComponent<engine::Animator>();
    Item* cerrada = cosa("CajaCerrada", 1.5f, ItemType::gun);
    cerrada->transform().SetParent(&caja->transform(), true);
    Item* llave = cosa("Llave", 1, ItemType::Key);
    llave->obj = &cerrada->gameObject();
    w.Frames(1);
    w.PulsarE();
    EXPECT_EQ(cerrada->type, ItemType::Box);
    EXPECT_EQ(w.world.Find("Llave"), nullptr);
    for (const bool abierta : {true, false, true}) {
        w.PulsarE();
        EXPECT_EQ(cerrada->open(), abierta);
        EXPECT_EQ(animCaja->GetBool("Open"), abierta);
        EXPECT_EQ(animCaja->GetBool("Close"), !abierta);
    }

    // The tag alone shows the indicator: a tagged thing with nothing to use behind it, and E on it does
    // nothing.
    ojo->transform().setPosition({20, 1, -10});
    engine::GameObject* marcada = w.Objeto("SoloEtiqueta", true);
    marcada->setTag("Item");
    marcada->transform().setPosition({20, 1, -9});
    marcada->AddComponent<engine::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
    w.Frames(1);
    EXPECT_TRUE(indicador->enabled());
    w.PulsarE();
    EXPECT_TRUE(indicador->enabled());
}

}  // namespace
}  // namespace noche::pruebas
