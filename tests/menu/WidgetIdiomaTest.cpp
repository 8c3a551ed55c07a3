// The language widgets of the menu: the pair of language buttons, the drop-down list and the objects
// that exist once per language, over the real language manager and a temporary data store.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/CentroDeDatos.h"
#include "game/Pruebas.h"
#include "game/Sonidos.h"
#include "menu/ActivacionPorIdioma.h"
#include "menu/BotonIdioma.h"
#include "menu/IdiomaSeleccion.h"
#include "game/ManagerIdioma.h"
#include "game/UI_Traducir.h"

namespace noche {
namespace {

using engine::GameObject;

// Builds a small menu in a world over a temporary store, then checks that the widgets, the
// translated label and the stored language agree. Abrir comes first in the tests, since it creates
// the label, the audio source and the language manager the widgets work with. Botones extends this
// fixture with the linked pair of buttons, and BotonesAlAbrir runs it once per starting language.
// The list and the per-language objects need only the base fixture.
struct Menu : ::testing::Test {
    // Declared before the world, which is built from it and so is also destroyed before it.
    pruebas::DatosTemporales datos;
    pruebas::MundoConDatos world{datos};
    engine::AudioClip click{"seleccionar"};
    engine::AudioSource* fuente = nullptr;
    engine::Text* etiqueta = nullptr;

    // The stored language, then the menu: a sound bank, its audio source and one translated label.
    void Abrir(std::optional<std::string> guardado) {
        // With nullopt nothing is written, and the menu opens as on a first run.
        if (guardado) datos.Centro().GuardarString("i", guardado);
        auto* banco = world.CreateGameObject("Sonidos")->AddComponent<Sonidos>();
        banco->seleccionar = &click;
        GameObject* menu = world.CreateGameObject("Menu");
        fuente = menu->AddComponent<engine::AudioSource>();
        GameObject* jugar = world.CreateGameObject("Jugar");
        etiqueta = jugar->AddComponent<engine::Text>();
        auto* t = jugar->AddComponent<UI_Traducir>();
        t->TextoIngles = "Play";
        // The two sizes differ, 30 against 26, so the font size alone tells which translation was
        // applied.
        t->tamaño_Ing = 30;
        t->TextoEspañol = "Jugar";
        t->tamaño_Esp = 26;
        // Added last, when the stored language and the label are already in place.
        world.CreateGameObject("ManagerIdioma")->AddComponent<ManagerIdioma>();
    }
    GameObject* Hijo(GameObject* padre, const std::string& nombre) {
        GameObject* g = world.CreateGameObject(nombre);
        g->transform().SetParent(&padre->transform(), false);
        return g;
    }
    void Frame() { world.Step(1 / 60.f); }
};

struct Botones : Menu {
    // Null until Crear has run.
    BotonIdioma* ingles = nullptr;
    BotonIdioma* espanol = nullptr;

    // The buttons start hidden, as in a settings panel opened later.
    void Crear() {
        GameObject* panel = world.CreateGameObject("Panel");
        // Hidden before the buttons are added, so the frame below passes with the panel closed.
        panel->SetActive(false);
        ingles = Boton(panel, "Ingles", BotonIdioma::Idioma::Ingles);
        espanol = Boton(panel, "Español", BotonIdioma::Idioma::Español);
        // Linked only now because each needs the other to exist.
        ingles->botonContrario = espanol;
        espanol->botonContrario = ingles;
        Frame();
        // No frame follows, so the marks have to be right as soon as the panel is shown.
        panel->SetActive(true);
    }
    BotonIdioma* Boton(GameObject* panel, const std::string& nombre, BotonIdioma::Idioma idioma) {
        GameObject* g = Hijo(panel, nombre);
        auto* b = g->AddComponent<BotonIdioma>();
        b->idioma = idioma;
        b->estadoMenu = fuente;
        b->checkOn = Hijo(g, "On");
        b->checkOff = Hijo(g, "Off");
        return b;
    }
    // Not the opposite of Desmarcado: with both marks on, or both off, the two return false. A
    // half-switched button therefore fails whichever is expected.
    static bool Marcado(const BotonIdioma* b) {
        return b->checkOn->activeSelf() && !b->checkOff->activeSelf();
    }
    static bool Desmarcado(const BotonIdioma* b) {
        return !b->checkOn->activeSelf() && b->checkOff->activeSelf();
    }
    // Sends the tap straight to the button's object and runs no frame, so the checks after it see
    // only what the press itself did.
    void Pulsar(BotonIdioma* b) {
        engine::PointerEvent e;
        e.target = &b->gameObject();
        engine::SendTap(b->gameObject(), e);
    }
};

// One starting case: the stored code, if there is one, and whether Spanish should be the marked
// language.
struct Inicio {
    std::optional<std::string> guardado;
    bool espanol;
};
class BotonesAlAbrir : public Botones, public ::testing::WithParamInterface<Inicio> {};

TEST_P(BotonesAlAbrir, TheStoredLanguagesButtonIsMarkedWhenShown) {
    Abrir(GetParam().guardado);
    Crear();
    EXPECT_TRUE(Marcado(GetParam().espanol ? espanol : ingles));
    EXPECT_TRUE(Desmarcado(GetParam().espanol ? ingles : espanol));
    EXPECT_EQ(etiqueta->text, GetParam().espanol ? "Jugar" : "Play");
}

// Nothing stored must behave like "en": the English button marked and the label reading "Play".
INSTANTIATE_TEST_SUITE_P(Idioma, BotonesAlAbrir,
                         ::testing::Values(Inicio{std::nullopt, false}, Inicio{"es", true},
                                           Inicio{"en", false}));

TEST_F(Botones, PressingTheOtherLanguageRetranslatesTheLabelsAndClicks) {
    Abrir("en");
    Crear();
    Pulsar(espanol);
    EXPECT_EQ(etiqueta->text, "Jugar");
    EXPECT_EQ(etiqueta->fontSize, 26);
    EXPECT_TRUE(Marcado(espanol));
    EXPECT_TRUE(Desmarcado(ingles));
    // Compared by address, so it must be the sound bank's own clip.
    EXPECT_EQ(fuente->clip(), &click);
    EXPECT_FLOAT_EQ(fuente->volume(), 0.25f);
    // The choice must also reach the store under "i", the key Abrir fills.
    EXPECT_EQ(datos.Centro().CargarString("i"), std::optional<std::string>("es"));

    // Pressing back proves the link works in both directions.
    Pulsar(ingles);
    EXPECT_EQ(etiqueta->text, "Play");
    EXPECT_TRUE(Marcado(ingles));
    EXPECT_TRUE(Desmarcado(espanol));
}

TEST_F(Menu, TheListShowsTheLanguageAndAPickSwitchesIt) {
    Abrir("es");
    GameObject* lista = world.CreateGameObject("Idioma");
    auto* dropdown = lista->AddComponent<engine::Dropdown>();
    lista->AddComponent<IdiomaSeleccion>();
    // Bound in the scene as the list's change event.
    dropdown->onValueChanged.calls.push_back(engine::UiCall::To(lista, "CambiarIdioma"));
    Frame();
    // The list's index stands for the language: 0 is English, 1 is Spanish.
    EXPECT_EQ(dropdown->value, 1);
    ASSERT_EQ(dropdown->options.size(), 2u);
    EXPECT_EQ(dropdown->options[0], "English");
    EXPECT_EQ(etiqueta->text, "Jugar");

    // Goes through the bound change event, so the manager and the label must follow without
    // another frame.
    dropdown->Pick(0);
    EXPECT_EQ(servicio<ManagerIdioma>(world)->idioma, "en");
    EXPECT_EQ(etiqueta->text, "Play");
}

TEST_F(Menu, EachLanguagesObjectShowsOnlyInItsLanguage) {
    Abrir(std::nullopt);
    // The component sits on the parent and the child is returned, because it is the child that
    // gets shown or hidden.
    auto porIdioma = [&](const std::string& nombre, ActivacionPorIdioma::Idioma idioma) {
        GameObject* g = world.CreateGameObject(nombre);
        g->AddComponent<ActivacionPorIdioma>()->idioma = idioma;
        return Hijo(g, "Cartel");
    };
    GameObject* en = porIdioma("Cartel en", ActivacionPorIdioma::Idioma::Ingles);
    GameObject* es = porIdioma("Cartel es", ActivacionPorIdioma::Idioma::Español);
    Frame();
    Frame();
    EXPECT_TRUE(en->activeSelf());
    EXPECT_FALSE(es->activeSelf());
    // Index 1 is Spanish here too; one frame later the two objects must have swapped.
    servicio<ManagerIdioma>(world)->EstablecerIdioma(1);
    Frame();
    EXPECT_FALSE(en->activeSelf());
    EXPECT_TRUE(es->activeSelf());
}

}  // namespace
}  // namespace noche
