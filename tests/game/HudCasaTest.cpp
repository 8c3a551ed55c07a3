// The house's HUD as a player meets it: the eyes opening over the controls, the labels and the names of
// things in the chosen language, the blood of a capture going away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/CentroDeDatos.h"
#include "game/Pruebas.h"
#include "game/UI_Canvas.h"
#include "items/Cartera.h"
#include "items/Martillo.h"
#include "menu/BotonIdioma.h"
#include "game/UI_Traducir.h"
#include "menu/UI_TraducirOpciones.h"
#include "game/Camara.h"
#include "player/Controlador.h"
#include "player/Jugador.h"

namespace noche::pruebas {
namespace {

// The house with physics (the view ray needs it) and fingers on its HUD, in the language stored
// before it loads.
struct Casa : MundoConEscenas {
    DatosTemporales datos;
    engine::PhysicsWorld physics{world};
    engine::Input input;
    std::optional<engine::EventSystem> events;
    static constexpr glm::vec2 kPantalla{1280, 720};

    explicit Casa(const char* idioma = nullptr) {
        datos.Dar(world);
        if (idioma) datos.Centro().GuardarString("i", std::string(idioma));
        input.setScreenSize(kPantalla);
        world.AddSubsystem(&input);
        events.emplace(world);
        Cargar("Scene");
    }
    ~Casa() {
        events.reset();
        world.RemoveSubsystem(&input);
    }
    void Segundos(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) Cuadro();
    }
    // One frame; the layout is what drawing would leave for the fingers to find.
    void Cuadro() {
        engine::Canvas::UpdateAllLayouts(world, kPantalla);
        world.Step(1 / 60.0f);
    }
    // A finger down and up on the middle of a HUD object, as a player presses it.
    void Tocar(const engine::GameObject& boton) {
        engine::Canvas::UpdateAllLayouts(world, kPantalla);
        const auto c = engine::WorldCornersOf(boton);
        const glm::vec2 p{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        input.TouchDown(1, p);
        Cuadro();
        input.TouchUp(1, p);
        Cuadro();
    }
};

// ---- drawing order -----------------------------------------------------------------------------------

// Where each object of the interface comes in the drawing, back to front: canvases by sort order, each
// one's objects parents first, earlier siblings first.
std::map<const engine::GameObject*, int> OrdenDeDibujo(const engine::World& world) {
    std::map<const engine::GameObject*, int> orden;
    int n = 0;
    auto walk = [&](auto&& self, const engine::GameObject& g) -> void {
        orden[&g] = n++;
        for (const engine::Transform* c : g.transform().children()) self(self, c->gameObject());
    };
    for (const engine::Canvas* c : engine::Canvas::RootCanvases(world)) walk(walk, c->gameObject());
    return orden;
}

// Full-screen cards cover every control of the HUD: nothing drawn for a control comes after them.
TEST(HudCasa, FullScreenCardsDrawOverEveryControl) {
    Casa casa;
    casa.Segundos(0.1f);
    ASSERT_NE(servicio<UI_Canvas>(casa.world), nullptr);
    const UI_Canvas& ui = *servicio<UI_Canvas>(casa.world);
    const auto orden = OrdenDeDibujo(casa.world);

    // Everything drawn under the HUD's hub: the controls, the pointer, the blood, the pause card.
    int ultimoControl = -1;
    std::string cual;
    for (const auto* g : ui.gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        ASSERT_TRUE(orden.count(&g->gameObject())) << g->gameObject().name() << " is on no canvas";
        if (orden.at(&g->gameObject()) > ultimoControl) {
            ultimoControl = orden.at(&g->gameObject());
            cual = g->gameObject().name();
        }
    }
    for (engine::GameObject* control : {ui.joystick, ui.mano, ui.dejar_caer})
        ASSERT_TRUE(control->transform().IsChildOf(ui.transform())) << control->name();
    for (engine::GameObject* tarjeta :
         {ui.parpado, ui.hora, ui.game_over, ui.desvanecer, ui.pantalla_negra, ui.cartel_fin}) {
        ASSERT_TRUE(orden.count(tarjeta)) << tarjeta->name() << " is on no canvas";
        EXPECT_GT(orden.at(tarjeta), ultimoControl) << tarjeta->name() << " is drawn under " << cual;
    }
}

// The eyes open like eyelids: two lids, one from the top and one from the bottom, closed over the
// middle at first, parting symmetrically, and gone once the eyes are open.
TEST(HudCasa, TheEyesOpenWithTwoLidsPartingFromTheMiddle) {
    Casa casa;
    casa.Segundos(0.1f);
    engine::GameObject* parpado = servicio<UI_Canvas>(casa.world)->parpado;
    ASSERT_TRUE(parpado->activeInHierarchy());
    engine::Transform* arriba = parpado->transform().Find("Superior");
    engine::Transform* abajo = parpado->transform().Find("Inferior");
    ASSERT_NE(arriba, nullptr);
    ASSERT_NE(abajo, nullptr);
    const glm::vec2 pantalla{1280, 720};
    // The lower edge of the upper lid and the upper edge of the lower one, in screen pixels.
    const auto bordes = [&] {
        engine::Canvas::UpdateAllLayouts(casa.world, pantalla);
        const auto a = engine::WorldCornersOf(arriba->gameObject());
        const auto b = engine::WorldCornersOf(abajo->gameObject());
        return std::pair{std::min(a[0].y, a[1].y), std::max(b[0].y, b[1].y)};
    };
    auto [sup, inf] = bordes();
    EXPECT_LT(sup, pantalla.y / 2);  // closed: each lid reaches past the middle
    EXPECT_GT(inf, pantalla.y / 2);

    float abierto = 0.0f;
    for (int i = 0; i < 5; ++i) {
        casa.Segundos(1.0f);
        std::tie(sup, inf) = bordes();
        EXPECT_NEAR(sup - pantalla.y / 2, pantalla.y / 2 - inf, 1.0f) << "at " << i + 1.1 << " s";
        abierto = std::max(abierto, sup - inf);
    }
    EXPECT_GT(abierto, 0.3f * pantalla.y) << "the eyes never opened";
    casa.Segundos(1.0f);
    EXPECT_FALSE(parpado->activeInHierarchy());
}

// ---- languages ---------------------------------------------------------------------------------------

// Letters of the two languages (ASCII and the accented Latin ones); symbols such as a list's arrow are not.
bool TieneLetras(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (std::isalpha(c)) return true;
            ++i;
            continue;
        }
        const int largo = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        char32_t cp = c & (0x7F >> largo);
        for (int k = 1; k < largo && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        if (cp >= 0xC0 && cp <= 0x24F) return true;
        i += static_cast<std::size_t>(largo);
    }
    return false;
}

// Texts that follow the language without a label of their own: the caption of a translated list, and a
// language button's name of its language, which reads the same in both.
bool SigueAlIdiomaPorSuCuenta(const engine::Text& t) {
    const engine::Transform* padre = t.transform().parent();
    if (!padre) return false;
    return padre->gameObject().GetComponent<UI_TraducirOpciones>() ||
           padre->gameObject().GetComponent<BotonIdioma>();
}

class HudIdioma : public ::testing::TestWithParam<const char*> {};

// Every label with words on it follows the language, the cards shown later too; a label in one language
// only (as the run and jump buttons once were) fails here.
TEST_P(HudIdioma, EveryLabelReadsInTheChosenLanguage) {
    const std::string idioma = GetParam();
    Casa casa(idioma.c_str());
    casa.Segundos(0.1f);
    UI_Canvas& ui = *servicio<UI_Canvas>(casa.world);
    ui.estado_ui_de_movimiento(true);  // shown before the eyes open, so the drop button is there too
    for (engine::GameObject* tarjeta : {ui.game_over, ui.cartel_fin, ui.cartel_configuracion})
        tarjeta->SetActive(true);
    casa.Segundos(0.1f);

    int traducidos = 0;
    for (const engine::Text* t : casa.world.FindObjectsOfType<engine::Text>(true)) {
        const auto* u = t->GetComponent<UI_Traducir>();
        if (!u) {
            if (SigueAlIdiomaPorSuCuenta(*t)) continue;
            EXPECT_FALSE(TieneLetras(t->text))
                << t->gameObject().name() << " reads \"" << t->text << "\" in every language";
            continue;
        }
        if (!t->gameObject().activeInHierarchy()) continue;
        ++traducidos;
        EXPECT_EQ(t->text, idioma == "es" ? u->TextoEspañol : u->TextoIngles) << t->gameObject().name();
    }
    EXPECT_GE(traducidos, 6);  // run, jump, drop, pause, game over, the end
}

// The element under the pointer is named, in the language of the night.
TEST_P(HudIdioma, TheElementUnderThePointerIsNamed) {
    const std::string idioma = GetParam();
    Casa casa(idioma.c_str());
    casa.Segundos(7.0f);  // the eyes are open and the controls back
    ASSERT_NE(servicio<Controlador>(casa.world), nullptr);
    ASSERT_NE(servicio<Controlador>(casa.world)->texto_seleccion, nullptr);
    const auto martillos = casa.world.FindObjectsOfType<Martillo>();
    ASSERT_FALSE(martillos.empty());
    Martillo* m = martillos.front();
    const auto* camara = casa.world.FindObjectOfType<Camara>();
    ASSERT_NE(camara, nullptr);

    // Held still a metre ahead of the eye, big enough that the head's sway cannot miss it.
    m->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
    m->GetComponent<engine::BoxCollider>()->setSize(glm::vec3(0.4f));
    for (int i = 0; i < 5; ++i) {
        m->transform().setPosition(camara->transform().position() + camara->transform().forward());
        casa.Segundos(1 / 60.0f);
    }
    EXPECT_TRUE(servicio<Controlador>(casa.world)->puntero->activeSelf());
    EXPECT_EQ(servicio<Controlador>(casa.world)->texto_seleccion->text,
              idioma == "es" ? "Martillo" : "Hammer");
}

INSTANTIATE_TEST_SUITE_P(HudCasa, HudIdioma, ::testing::Values("en", "es"),
                         [](const auto& i) { return std::string(i.param); });

// ---- dropping and throwing ---------------------------------------------------------------------------

// Pressed with a finger on the house's own HUD: the drop button lets the hammer fall at the feet, the
// throw button (there as soon as something is in hand) sends it forward.
TEST(HudCasa, TheDropButtonDropsAtTheFeetAndTheThrowButtonThrowsForward) {
    Casa casa;
    casa.Segundos(7.0f);
    const auto martillos = casa.world.FindObjectsOfType<Martillo>();
    ASSERT_FALSE(martillos.empty());
    Martillo* m = martillos.front();
    ASSERT_NE(servicio<Cartera>(casa.world), nullptr);
    engine::GameObject* soltar = servicio<UI_Canvas>(casa.world)->dejar_caer;
    engine::GameObject* arrojar = nullptr;
    for (auto* t : servicio<UI_Canvas>(casa.world)->transform().children())
        if (t->gameObject().name() == "Boton Arrojar") arrojar = &t->gameObject();
    ASSERT_NE(arrojar, nullptr);
    const auto* imagenArrojar = arrojar->GetComponent<engine::Image>();
    ASSERT_NE(imagenArrojar, nullptr);
    EXPECT_FALSE(imagenArrojar->enabled());

    // The speed along the floor the hammer leaves the hand with.
    const auto rapidez = [&] {
        const glm::vec3 v = m->GetComponent<engine::Rigidbody>()->velocity();
        return glm::length(glm::vec2(v.x, v.z));
    };
    m->accion_general();
    casa.Cuadro();
    ASSERT_EQ(servicio<Cartera>(casa.world)->objeto_en_mano, m);
    casa.Tocar(*soltar);
    EXPECT_FALSE(servicio<Cartera>(casa.world)->contiene_algo());
    EXPECT_LT(rapidez(), 0.5f);

    m->accion_general();
    casa.Cuadro();
    EXPECT_TRUE(imagenArrojar->enabled());
    casa.Tocar(*arrojar);
    EXPECT_FALSE(servicio<Cartera>(casa.world)->contiene_algo());
    EXPECT_GT(rapidez(), 3.0f);
    EXPECT_FALSE(imagenArrojar->enabled());
}

// ---- a capture ---------------------------------------------------------------------------------------

// The blood shown when the player comes round after a capture goes away by itself a few seconds later,
// and comes back (and goes again) with the next capture.
TEST(HudCasa, TheBloodOfACaptureFadesAway) {
    Casa casa;
    casa.Segundos(7.0f);
    auto* jugador = casa.world.FindObjectOfType<Jugador>();
    ASSERT_NE(jugador, nullptr);
    engine::GameObject* sangre = servicio<UI_Canvas>(casa.world)->sangreEstatica;
    for (int captura = 1; captura <= 2; ++captura) {
        SCOPED_TRACE(captura);
        jugador->morir(true);
        casa.Segundos(4.1f);  // back in the locked room
        EXPECT_TRUE(sangre->activeInHierarchy());
        casa.Segundos(6.0f);
        EXPECT_FALSE(sangre->activeInHierarchy());
        casa.Segundos(10.0f);
        EXPECT_FALSE(sangre->activeInHierarchy());
    }
}

}  // namespace
}  // namespace noche::pruebas
