// The view ray, the interaction controller and the HUD's action buttons.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI_Canvas.h"
#include "items/Arma.h"
#include "items/DejarCaer.h"
#include "items/MundoObjetos.h"
#include "player/Soltar.h"
#include "game/ElementoTraducido.h"
#include "player/BotonArrojar.h"
#include "player/BotonResumir.h"
#include "player/Controlador.h"
#include "player/FP_Controller.h"
#include "player/UI_Agacharse.h"
#include "player/UI_Disparar.h"
#include "player/Vista.h"
#include "items/Hueso.h"
#include "game/Layers.h"

namespace noche::pruebas {
namespace {

// Fires into a counter.
class ArmaDePrueba : public Arma {
public:
    int disparos = 0;
    // Leaves cargada alone, so a test that needs a loaded weapon sets that flag itself.
    void disparar() override { ++disparos; }
};

// The items' world with the player (at x -10, away from the view), the view ray on the camera (3 units
// long) and the HUD: hand button, carried-indicator, crouch button and icon, pointer with its name,
// fire button and throw button, each a widget on a 1280 × 720 canvas.
struct Interaccion : MundoObjetos {
    std::optional<engine::EventSystem> events;
    engine::GameObject* canvasObj = nullptr;
    FP_Controller* fp = nullptr;
    Vista* vista = nullptr;
    Controlador* control = nullptr;
    engine::Image* icono = nullptr;
    engine::Image* inferior = nullptr;
    engine::Image* agachado = nullptr;
    engine::GameObject* puntero = nullptr;
    engine::Text* nombre = nullptr;
    UI_Agacharse* agacharse = nullptr;
    engine::Image* disparo = nullptr;
    engine::Image* arrojar = nullptr;
    engine::Texture2D sprites[4];
    engine::Texture2D agachadoSi, agachadoNo, otro;

    Interaccion() {
        events.emplace(world);
        // Tocar counts on this size: it takes 640, 360 as the centre of the canvas.
        input.setScreenSize({1280, 720});

        engine::GameObject* j = world.CreateGameObject("Jugador");
        j->setTag("Jugador");
        j->setLayer(capa::Jugador);
        j->transform().setPosition({-10, 1.01f, 0});
        j->AddComponent<engine::CharacterController>();
        fp = j->AddComponent<FP_Controller>();

        vista = camaraObj->AddComponent<Vista>();
        vista->distancia_minima = 3.0f;

        canvasObj = world.CreateGameObject("Canvas");
        canvasObj->AddComponent<engine::Canvas>();
        // The pictures at the centre overlap, so they are made with touch off and cannot catch a
        // finger meant for a button.
        icono = Widget("Icono", {0, 0}, false)->GetComponent<engine::Image>();
        inferior = Widget("Inferior", {0, 0}, false)->GetComponent<engine::Image>();
        agachado = Widget("Agachado", {0, 0}, false)->GetComponent<engine::Image>();
        // A third sprite that is neither crouch icon, so a test can tell an icon nobody has set
        // from one set to standing.
        agachado->sprite = &otro;
        puntero = Widget("Puntero", {0, 0}, false);
        nombre = puntero->AddComponent<engine::Text>();

        engine::GameObject* mano = Widget("Mano", {400, 0});
        control = mano->AddComponent<Controlador>();
        control->imagenPrincipal = icono;
        control->imagenInferior = inferior;
        control->imagenSuperiorIzquierda = agachado;
        // The place in this list matches the number obtener_elemento gives: an element that offers
        // cutting gives 2 and shows sprites[2].
        control->iconos = {&sprites[0], &sprites[1], &sprites[2], &sprites[3]};
        control->puntero = puntero;
        control->texto_seleccion = nombre;

        agacharse = Widget("Agacharse", {-400, 0})->AddComponent<UI_Agacharse>();
        // Crouched first, standing second.
        agacharse->iconos = {&agachadoSi, &agachadoNo};
        engine::GameObject* d = Widget("Disparo", {400, -200});
        d->AddComponent<UI_Disparar>();
        disparo = d->GetComponent<engine::Image>();
        engine::GameObject* a = Widget("Arrojar", {400, 200});
        a->AddComponent<BotonArrojar>();
        arrojar = a->GetComponent<engine::Image>();
        // One frame goes by before the test body, so the widgets have already been through an
        // update when it starts.
        Cuadros(1);
    }
    // Ends the event system while the canvas, the sprites and the world it was built on still
    // exist. Left to the member order, the sprites, declared after it, would be destroyed first.
    ~Interaccion() override { events.reset(); }

    // Builds a square of 100 units around `pos`. The touchable ones stand at least 200 apart, so a
    // finger on the centre of one cannot land on another. With `toca` false the image is drawn but
    // takes no touches.
    engine::GameObject* Widget(const std::string& n, glm::vec2 pos, bool toca = true) {
        engine::GameObject* g = world.CreateGameObject(n);
        g->transform().SetParent(&canvasObj->transform(), false);
        auto* r = g->AddComponent<engine::RectTransform>();
        r->anchoredPosition = pos;
        r->sizeDelta = {100, 100};
        g->AddComponent<engine::Image>()->raycastTarget = toca;
        return g;
    }
    // A finger down and up on a widget placed at `pos` (canvas units from the centre).
    void Tocar(glm::vec2 pos) {
        // From canvas units to screen pixels: the fire button at {400, -200} is touched at 1040,
        // 160.
        const glm::vec2 p{640.0f + pos.x, 360.0f + pos.y};
        input.TouchDown(1, p);
        // Down and up fall in different frames, so the press is seen before the release. The frame
        // after the release lets its effect show before the test looks.
        Cuadros(1);
        input.TouchUp(1, p);
        Cuadros(1);
    }
    void Tecla(const char* k) {
        input.SetKey(k, true);
        Cuadros(1);
        input.SetKey(k, false);
        Cuadros(1);
    }
    // An element in the line of sight, `z` ahead of the camera.
    template <class T = Objeto>
    T* Delante(const std::string& n, float z, const std::string& capa = "Elemento") {
        return Nuevo<T>(n, {0, 1.6f, z}, capa);
    }
    // A bone held in hand. With no pursuer lying down a bone lets itself go on its next update, so its
    // own update is kept off: these tests are about what the hands and the view do while it is held.
    void TomarHueso() {
        Hueso* h = Nuevo<Hueso>("Hueso", {5, 0.1f, 5}, "Hueso");
        h->setEnabled(false);
        // Put straight into the hand without a pick-up, so no view or button is involved. The bone
        // itself lies off to the side, out of the ray's way.
        cartera->hueso_en_mano = h;
    }
};

// ---- the view ray ------------------------------------------------------------------------------------

struct Mirada {
    const char* nombre;
    std::function<void(Interaccion&)> montar;
    const char* visto;  // name of the element in view, "" for none
    // -1 when there is nothing to do, 0 for a plain element, 1 for breaking, 2 for cutting. It is
    // separate from `visto`, because an element can be in view and still give -1.
    int accion;         // what obtener_elemento gives
};

class VistaRayo : public Interaccion, public ::testing::WithParamInterface<Mirada> {};

TEST_P(VistaRayo, SeesTheFirstSelectableElementAndNothingBehindWalls) {
    GetParam().montar(*this);
    // The ray looks again as the world runs, so what was just set up is noticed only after a
    // frame.
    Cuadros(1);
    const std::string visto = GetParam().visto;
    EXPECT_EQ(vista->algun_objeto_en_vista(), !visto.empty());
    if (!visto.empty()) {
        ASSERT_NE(vista->elemento_en_vista, nullptr);
        EXPECT_EQ(vista->elemento_en_vista->gameObject().name(), visto);
    }
    EXPECT_EQ(vista->obtener_elemento(), GetParam().accion);
}

// Each case lays out its own scene in a fresh fixture. Between them they cover the ray's reach (an
// element at 3.5 against a length of 3), what blocks it, which layers count and what the element
// offers.
INSTANTIATE_TEST_SUITE_P(
    Interaccion, VistaRayo,
    ::testing::Values(
        Mirada{"Ahead", [](Interaccion& m) { m.Delante("A", 2); }, "A", 0},
        Mirada{"BeyondTheRay", [](Interaccion& m) { m.Delante("A", 3.5f); }, "", -1},
        Mirada{"BehindAWall",
               [](Interaccion& m) {
                   m.Delante("A", 2);
                   // A thin wall halfway to the element, across the line of sight.
                   m.Caja("Pared", {0, 1.6f, 1}, {2, 2, 0.1f});
               },
               "", -1},
        Mirada{"OnAnotherLayer", [](Interaccion& m) { m.Delante("A", 2, "Default"); }, "", -1},
        Mirada{"WithCollisionLayer", [](Interaccion& m) { m.Delante("A", 2, "ElementoConColision"); }, "A",
               0},
        Mirada{"OffersBreaking",
               [](Interaccion& m) { m.Delante("A", 2)->asignar_accion(Elemento::Accion::Romper, true); }, "A",
               1},
        Mirada{"OffersCutting",
               [](Interaccion& m) { m.Delante("A", 2)->asignar_accion(Elemento::Accion::Cortar, true); }, "A",
               2},
        Mirada{"ParkedDoesNotHideTheOneBehind",
               [](Interaccion& m) {
                   // The second argument, true, takes the element out of the ray's reach along
                   // with its action, so the ray goes on to B.
                   m.Delante("A", 1)->asignar_accion(Elemento::Accion::SinAccion, true);
                   m.Delante("B", 2);
               },
               "B", 0},
        Mirada{"OffersNothingOnItsLayer",
               [](Interaccion& m) {
                   // With false the element loses its action but stays on its layer. It is still
                   // the first thing hit, hides B and gives -1.
                   m.Delante("A", 1)->asignar_accion(Elemento::Accion::SinAccion, false);
                   m.Delante("B", 2);
               },
               "A", -1},
        Mirada{"HoldingABone",
               [](Interaccion& m) {
                   m.Delante("A", 2);
                   // A bone in hand does not change what is seen, only what can be done with it: A
                   // stays in view and the action becomes -1.
                   m.TomarHueso();
               },
               "A", -1}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Interaccion, AnElementTurnedOffAndOnIsHiddenAndSelectableEveryTime) {
    Objeto* a = Delante("A", 1);
    Objeto* b = Delante("B", 2);
    // Read before the first switch-off, so each round is compared with the true starting layer and
    // not with one an earlier round left behind.
    const int capa = a->gameObject().layer();
    // Several rounds, because a layer lost or overwritten in one would only show in the next.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        a->asignar_accion(Elemento::Accion::SinAccion, true);
        a->asignar_accion(Elemento::Accion::SinAccion, true);  // twice: the first layer is kept
        Cuadros(1);
        EXPECT_EQ(vista->elemento_en_vista, b);
        // Offering an action again brings the old layer back. A is nearer than B, so it takes the
        // view again.
        a->asignar_accion(Elemento::Accion::Romper, true);
        Cuadros(1);
        EXPECT_EQ(a->gameObject().layer(), capa);
        EXPECT_EQ(vista->elemento_en_vista, a);
        EXPECT_EQ(vista->obtener_elemento(), 1);
    }
}

// ---- icon, pointer and hand button -------------------------------------------------------------------

TEST_F(Interaccion, TheIconNameAndPointerFollowWhatIsInView) {
    ElementoTraducido llave{"llave", "Llave", "Key"};
    Objeto* a = Delante("A", 2);
    a->traduccion = &llave;
    a->asignar_accion(Elemento::Accion::Cortar, true);
    Cuadros(1);
    EXPECT_TRUE(icono->enabled());
    EXPECT_EQ(icono->sprite, &sprites[2]);
    EXPECT_TRUE(puntero->activeSelf());
    // Of the element's three strings, the last is the one on show here.
    EXPECT_EQ(nombre->text, "Key");
    EXPECT_FALSE(inferior->enabled());

    // Looking away: no icon, no pointer.
    camaraObj->transform().setEulerAngles({0, 90, 0});
    // A quarter turn about y takes the ray off the z axis, where A stands.
    Cuadros(1);
    EXPECT_FALSE(icono->enabled());
    EXPECT_FALSE(puntero->activeSelf());

    // A bone in hand hides the icon even with an element in view.
    camaraObj->transform().setEulerAngles({0, 0, 0});
    TomarHueso();
    Cuadros(1);
    EXPECT_FALSE(icono->enabled());
    EXPECT_FALSE(puntero->activeSelf());
    // The lower image tells that something is carried, so it comes on just as the other two go
    // off.
    EXPECT_TRUE(inferior->enabled());
}

TEST_F(Interaccion, TheHandButtonDoesWhatTheElementOffersAndNothingWhenItOffersNothing) {
    Objeto* a = Delante("A", 2);
    // Still on its layer and in view, so the button is tested against an element that is there but
    // offers nothing.
    a->asignar_accion(Elemento::Accion::SinAccion, false);
    Cuadros(1);
    EXPECT_FALSE(icono->enabled());
    Tocar({400, 0});
    EXPECT_FALSE(cartera->contiene_algo());
    EXPECT_TRUE(a->gameObject().activeSelf());

    a->asignar_accion(Elemento::Accion::Agarrar, false);
    // No frame is needed first: Tocar runs one with the finger down before it lets go.
    Tocar({400, 0});
    EXPECT_EQ(cartera->objeto_en_mano, a);
    EXPECT_TRUE(inferior->enabled());
}

// ---- crouching ---------------------------------------------------------------------------------------

TEST_F(Interaccion, UnderALowCeilingASecondPressStaysDownWithTheCrouchedIcon) {
    Tocar({-400, 0});
    EXPECT_TRUE(fp->crouch);
    EXPECT_EQ(agachado->sprite, &agachadoSi);

    // Time for the capsule to shrink; its centre is read next and the ceiling is placed from it.
    Segundos(0.5f);
    // Just over the crouched head, within the reach of the head-room check.
    const float cabeza = fp->gameObject().GetComponent<engine::CharacterController>()->worldCenter().y;
    // The box is 0.2 thick and centred 1.1 up, so its underside is one unit above the capsule's
    // centre.
    engine::BoxCollider* techo = Caja("Techo", {-10, cabeza + 1.1f, 0}, {2, 0.2f, 2});
    Cuadros(1);
    Tocar({-400, 0});
    EXPECT_TRUE(fp->crouch);
    // The icon follows the posture the player really has, not the number of presses: a refused
    // attempt to stand leaves the crouched sprite.
    EXPECT_EQ(agachado->sprite, &agachadoSi);

    // Switched off and not destroyed, because the last part of the test needs the same ceiling
    // again.
    techo->gameObject().SetActive(false);
    Cuadros(1);
    Tocar({-400, 0});
    EXPECT_FALSE(fp->crouch);
    EXPECT_EQ(agachado->sprite, &agachadoNo);

    // Standing up for the revival works under any ceiling.
    control->agacharse(false);
    techo->gameObject().SetActive(true);
    Cuadros(1);
    // The same ceiling refused the button's press above; with true it does not keep the player
    // down.
    EXPECT_FALSE(control->agacharse(true));
}

// ---- desk keys ---------------------------------------------------------------------------------------

struct Atajo {
    const char* tecla;
    std::function<void(Interaccion&)> montar;
    // Runs after the key has gone down and up, a frame for each.
    std::function<void(Interaccion&)> comprobar;
};

class Atajos : public Interaccion, public ::testing::WithParamInterface<Atajo> {};

TEST_P(Atajos, EachKeyDoesItsAction) {
    GetParam().montar(*this);
    Cuadros(1);
    Tecla(GetParam().tecla);
    GetParam().comprobar(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Interaccion, Atajos,
    ::testing::Values(Atajo{"E", [](Interaccion& m) { m.Delante("A", 2); },
                            [](Interaccion& m) { EXPECT_NE(m.cartera->objeto_en_mano, nullptr); }},
                      Atajo{"R", [](Interaccion& m) { m.Delante("A", 2)->accion_general(); },
                            [](Interaccion& m) {
                                EXPECT_FALSE(m.cartera->contiene_algo());
                                const auto e = m.Eventos("item_dropped");
                                // Stops here unless there is exactly one event, since the next
                                // line reads the first.
                                ASSERT_EQ(e.size(), 1u);
                                EXPECT_EQ(e[0]["thrown"], true);
                            }},
                      Atajo{"R", [](Interaccion&) {},  // nothing carried: nothing happens
                            [](Interaccion& m) {
                                EXPECT_FALSE(m.cartera->contiene_algo());
                                EXPECT_TRUE(m.Eventos("item_dropped").empty());
                            }},
                      Atajo{"F",
                            [](Interaccion& m) {
                                // Placed in the hand directly and with cargada untouched: the key
                                // still fires once, while the fire button waits for a loaded
                                // weapon.
                                m.cartera->arma_en_mano = m.Nuevo<ArmaDePrueba>("Arma", {5, 0.1f, 5});
                            },
                            [](Interaccion& m) {
                                EXPECT_EQ(static_cast<ArmaDePrueba*>(m.cartera->arma_en_mano)->disparos, 1);
                            }},
                      Atajo{"Space",  // the jump: the weapon in hand keeps its shot
                            [](Interaccion& m) {
                                // The same set-up as for F, so the key is the one difference.
                                m.cartera->arma_en_mano = m.Nuevo<ArmaDePrueba>("Arma", {5, 0.1f, 5});
                            },
                            [](Interaccion& m) {
                                EXPECT_EQ(static_cast<ArmaDePrueba*>(m.cartera->arma_en_mano)->disparos, 0);
                            }},
                      Atajo{"C", [](Interaccion&) {},
                            [](Interaccion& m) {
                                EXPECT_TRUE(m.fp->crouch);
                                EXPECT_EQ(m.agachado->sprite, &m.otro);  // the key leaves the icon alone
                            }}));

// ---- fire and throw buttons --------------------------------------------------------------------------

TEST_F(Interaccion, TheFireButtonShowsAndTakesFingersOnlyWithALoadedWeapon) {
    ArmaDePrueba* arma = Nuevo<ArmaDePrueba>("Arma", {5, 0.1f, 5});
    Cuadros(1);
    EXPECT_FALSE(disparo->enabled());

    cartera->arma_en_mano = arma;
    // A touch on the place of the hidden button must not fire, even with a weapon in hand.
    Tocar({400, -200});
    EXPECT_FALSE(disparo->enabled());
    EXPECT_EQ(arma->disparos, 0);

    // The flag alone brings the button up, a frame later, with the same weapon still in hand.
    arma->cargada = true;
    Cuadros(1);
    EXPECT_TRUE(disparo->enabled());
    Tocar({400, -200});
    EXPECT_EQ(arma->disparos, 1);
}

// Anything carried can be thrown: the button is there for an ordinary object as for a bone.
TEST_F(Interaccion, TheThrowButtonShowsWhileAnythingIsHeld) {
    Cuadros(1);
    EXPECT_FALSE(arrojar->enabled());
    // Touch goes off together with the picture, so the unseen button does not swallow fingers.
    EXPECT_FALSE(arrojar->raycastTarget);
    Delante("A", 2)->accion_general();
    Cuadros(1);
    EXPECT_TRUE(arrojar->enabled());
    EXPECT_TRUE(arrojar->raycastTarget);
    // Lets the object go, leaving the hands empty before the bone's turn.
    cartera->objeto_en_mano->accion_secundaria(false);
    Cuadros(1);
    EXPECT_FALSE(arrojar->enabled());
    TomarHueso();
    Cuadros(1);
    EXPECT_TRUE(arrojar->enabled());
    EXPECT_TRUE(arrojar->raycastTarget);
}

TEST_F(Interaccion, ResumingClicksOnTheCameraAndPutsTheSettingsPanelAway) {
    auto* fuente = camaraObj->AddComponent<engine::AudioSource>();
    // Set on purpose, so the check below shows that resuming turns looping off.
    fuente->setLoop(true);
    auto* hud = world.CreateGameObject("HUD")->AddComponent<UI_Canvas>();
    hud->cartel_configuracion = world.CreateGameObject("Configuracion");
    Widget("Resumir", {0, 250})->AddComponent<BotonResumir>();
    Cuadros(1);
    // Cleared after the set-up frame, so the click is counted on its own.
    sonidos.clear();
    volumenes.clear();
    Tocar({0, 250});
    EXPECT_FALSE(hud->cartel_configuracion->activeSelf());
    EXPECT_EQ(fuente->clip(), banco->seleccionar_2);
    EXPECT_FALSE(fuente->loop());
    EXPECT_FLOAT_EQ(fuente->volume(), 0.5f);
    EXPECT_EQ(Veces(banco->seleccionar_2), 1);
}

// ---- release buttons ---------------------------------------------------------------------------------

// The drop button lets a thing fall at the feet, the throw button sends it forward; with empty hands
// neither does anything.
TEST_F(Interaccion, TheDropButtonDropsAtTheFeetAndTheThrowButtonThrows) {
    engine::GameObject* soltar = Widget("Soltar", {-400, 200});
    soltar->AddComponent<Soltar>();
    engine::GameObject* dejar = Widget("DejarCaer", {-400, -200});
    dejar->AddComponent<DejarCaer>();
    Objeto* a = Delante("A", 2);
    Objeto* b = Delante("B", 2.5f);
    Cuadros(1);
    // Both buttons are tried with empty hands first; the later count of two events relies on these
    // taps adding none.
    for (glm::vec2 boton : {glm::vec2{-400, 200}, glm::vec2{-400, -200}}) Tocar(boton);
    EXPECT_TRUE(Eventos("item_dropped").empty());

    // The eye stays put from here on, so both distances are measured from one point.
    const glm::vec3 ojo = camaraObj->transform().position();
    a->accion_general();
    // The first object must leave the hand before the second is taken. This order also makes A the
    // first event and B the second.
    Tocar({-400, -200});
    b->accion_general();
    Tocar({-400, 200});
    const auto e = Eventos("item_dropped");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]["item"], "A");
    EXPECT_EQ(e[0]["thrown"], false);
    EXPECT_EQ(e[1]["item"], "B");
    EXPECT_EQ(e[1]["thrown"], true);
    EXPECT_FALSE(cartera->contiene_algo());

    // Half a second later the dropped one is still under the eye, the thrown one well ahead of it.
    Segundos(0.5f);
    const auto lejos = [&](const Objeto* o) {
        const glm::vec3 d = o->transform().position() - ojo;
        // Only the distance along the floor counts. Both objects fall, and including the drop
        // would make the one at the feet look far away too.
        return glm::length(glm::vec2(d.x, d.z));
    };
    EXPECT_LT(lejos(a), 0.3f);
    EXPECT_GT(lejos(b), 1.0f);

    // A held bone is let go by the drop button.
    TomarHueso();
    // The earlier drop was of an ordinary object; the bone sits in its own slot of cartera, so it
    // is tried separately.
    Tocar({-400, -200});
    EXPECT_FALSE(cartera->contiene_algo());
}

}  // namespace
}  // namespace noche::pruebas
