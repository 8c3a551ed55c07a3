// The menu scene as the player meets it: the difficulty table, the extra-locks label, play, the press
// animation of the main play button and the outside pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RegistroDeEventos.h"
#include "engine/app/EventLog.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menu/AdministradorCodigo.h"
#include "game/EstadoJuego.h"
#include "game/Pruebas.h"
#include "menu/EstadoMenu.h"
#include "game/ManagerIdioma.h"
#include "menu/SubscribeButton.h"

namespace noche {
namespace {

using engine::GameObject;

struct Escena {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    // These pointers stay null when the scene fails to load, so tests check one of them with
    // ASSERT_NE before going on.
    EstadoMenu* menu = nullptr;
    engine::Dropdown* lista = nullptr;
    engine::Toggle* bloqueos = nullptr;
    engine::Text* etiqueta = nullptr;

    // Returns early on a failed load, because a gtest ASSERT can't be used in a constructor. The
    // frame comes before the lookups so the menu's first-frame work is done when a test starts.
    Escena() {
        datos.Dar(m.world);
        if (!m.Cargar("Menu")) return;
        Frame();
        menu = m.world.FindObjectOfType<EstadoMenu>();
        lista = Objeto("Dificultad")->GetComponent<engine::Dropdown>();
        bloqueos = Objeto("BloqueosAdicionales")->GetComponent<engine::Toggle>();
        etiqueta = Objeto("Bloqueos en la Puerta")->GetComponent<engine::Text>();
    }
    GameObject* Objeto(const char* nombre) {
        GameObject* g = m.world.FindIncludingInactive(nombre);
        // EXPECT and not ASSERT, since the function returns a value. A wrong name is reported with
        // its text, and the caller receives null.
        EXPECT_NE(g, nullptr) << nombre;
        return g;
    }
    void Frame() { m.world.Step(1 / 60.f); }
    // Presses a button through the pointer event it would receive from the player, so the scene's
    // own wiring is tested and not just the handler.
    int Tocar(const char* nombre) {
        engine::PointerEvent e;
        e.target = Objeto(nombre);
        return engine::SendTap(*e.target, e);
    }
    bool Carpeta() { return Objeto("Carpeta")->activeSelf(); }
};

struct Caso {
    int indice;
    // The state the test gives the extra-locks toggle, which Extreme overrides.
    bool adicionales;
    const char* nombre;
    bool crujen;
    bool fantasma;
    // Locks expected in the door, with the extra one already counted when it applies.
    int candados;
};

class TablaDelMenu : public ::testing::TestWithParam<Caso> {};

// Takes one row through the whole chain: list and toggle set the mode, the label states the lock
// count in both languages, and pressing play copies everything into EstadoJuego.
TEST_P(TablaDelMenu, TheChosenEntryGivesTheModeTheLockCountAndItsLabelInBothLanguages) {
    const Caso& c = GetParam();
    Escena menu;
    ASSERT_NE(menu.menu, nullptr);
    EXPECT_EQ(menu.menu->dificultadCheck, menu.lista);  // the active selector registered its list
    // Both controls are set before the folder opens, because opening it is what makes Extreme
    // force the toggle.
    menu.lista->SetValue(c.indice);
    menu.bloqueos->SetIsOn(c.adicionales);
    menu.menu->OpenPlayMenu();
    menu.Frame();
    EXPECT_EQ(menu.lista->captionText->text, c.nombre);
    EXPECT_EQ(menu.menu->CalcularBloqueos(), c.candados);
    EXPECT_EQ(menu.menu->PisosCrujen(), c.crujen);
    EXPECT_EQ(menu.menu->ModoFantasma(), c.fantasma);
    const std::string n = std::to_string(c.candados);
    EXPECT_EQ(menu.etiqueta->text, n + " locks in the door.");
    EXPECT_EQ(menu.etiqueta->fontSize, 22);
    servicio<ManagerIdioma>(menu.m.world)->EstablecerIdioma(1);
    menu.Frame();
    EXPECT_EQ(menu.etiqueta->text, n + " bloqueos en la puerta.");

    menu.Tocar("JugarCarpeta");
    // Read right after the press with no frame run, so play must write the state within the press
    // itself.
    const EstadoJuego* estado = servicio<EstadoJuego>(menu.m.world);
    ASSERT_NE(estado, nullptr);
    // Works because the enum's values follow the order of the list: entry 0 is the hardest and
    // entry 4 is practice.
    EXPECT_EQ(static_cast<int>(estado->dificultad), c.indice);
    // Extrema holds the toggle on while the folder shows it.
    EXPECT_EQ(estado->bloqueosAdicionales, c.adicionales || c.indice == 0);
    EXPECT_EQ(estado->pisosCrujen, c.crujen);
    EXPECT_EQ(estado->modoFantasma, c.fantasma);
    EXPECT_FALSE(estado->codigoEnEscena.has_value());
}

// The toggle adds one lock, for example Normal goes from 4 to 5 and Hard from 5 to 6. Extreme
// gives 6 in both rows because its toggle is forced on. Floors creak in Extreme, Hard and
// Practice, and the ghost mode belongs to Practice alone.
INSTANTIATE_TEST_SUITE_P(
    MenuPrincipal, TablaDelMenu,
    ::testing::Values(Caso{0, false, "Extreme", true, false, 6}, Caso{0, true, "Extreme", true, false, 6},
                      Caso{1, false, "Hard", true, false, 5}, Caso{1, true, "Hard", true, false, 6},
                      Caso{2, false, "Normal", false, false, 4}, Caso{2, true, "Normal", false, false, 5},
                      Caso{3, false, "Easy", false, false, 3}, Caso{3, true, "Easy", false, false, 4},
                      Caso{4, false, "Practice", true, true, 5}, Caso{4, true, "Practice", true, true, 6}));

// The valid entries are 0 to 4, so 5 and -1 are the nearest values outside on either side; the
// toggle makes no difference to the -1 they give.
TEST(MenuPrincipal, AnIndexOutsideTheListHasNoLockCount) {
    EXPECT_EQ(EstadoMenu::CalcularBloqueos(5, false), -1);
    EXPECT_EQ(EstadoMenu::CalcularBloqueos(-1, true), -1);
}

TEST(MenuPrincipal, TheListShowsTheDifficultiesInTheMenusOrderInEitherLanguage) {
    Escena menu;
    ASSERT_NE(menu.lista, nullptr);
    menu.menu->OpenPlayMenu();
    menu.Frame();
    EXPECT_EQ(menu.lista->options,
              (std::vector<std::string>{"Extreme", "Hard", "Normal", "Easy", "Practice"}));
    // The list starts on Hard, and the language switch below must keep that entry while its text
    // changes to "Difícil".
    EXPECT_EQ(menu.lista->value, 1);
    EXPECT_TRUE(menu.Objeto("Pestaña Dificil")->activeSelf());
    servicio<ManagerIdioma>(menu.m.world)->EstablecerIdioma(1);
    menu.Frame();
    // Entry 4 is not a literal translation: it reads "Practice" in English and "Fantasma" in
    // Spanish. Code that depends on the choice therefore has to use the index and not the text.
    EXPECT_EQ(menu.lista->options,
              (std::vector<std::string>{"Extrema", "Difícil", "Normal", "Fácil", "Fantasma"}));
    EXPECT_EQ(menu.lista->captionText->text, "Difícil");
    // The picture and the tab follow the list, in Spanish too.
    menu.lista->Pick(4);
    menu.Frame();
    EXPECT_TRUE(menu.Objeto("Cuadro Fantasma")->activeSelf());
    EXPECT_FALSE(menu.Objeto("Cuadro Difícil")->activeSelf());
    EXPECT_TRUE(menu.Objeto("Pestaña Practica")->activeSelf());
    EXPECT_FALSE(menu.Objeto("Pestaña Dificil")->activeSelf());
}

// Opening the folder on entry 0 switches the toggle on and locks it; closing the folder restores
// the player's own choice. The second half shows that on another difficulty nothing is restored
// over what the player picks while it is open.
TEST(MenuPrincipal, ExtremaForcesTheToggleOnAndTheHiddenLabelGivesItBack) {
    Escena menu;
    ASSERT_NE(menu.menu, nullptr);
    menu.lista->SetValue(0);
    menu.bloqueos->SetIsOn(false);
    menu.menu->OpenPlayMenu();
    EXPECT_TRUE(menu.bloqueos->isOn);
    EXPECT_FALSE(menu.bloqueos->interactable);
    menu.menu->ClosePlayMenu();
    EXPECT_FALSE(menu.bloqueos->isOn);

    // Another difficulty gives the toggle back to the player, and what they choose then is kept.
    menu.lista->SetValue(2);
    menu.menu->OpenPlayMenu();
    EXPECT_TRUE(menu.bloqueos->interactable);
    EXPECT_FALSE(menu.bloqueos->isOn);
    menu.bloqueos->SetIsOn(true);
    menu.menu->ClosePlayMenu();
    EXPECT_TRUE(menu.bloqueos->isOn);
}

// The counterpart of the test above: leaving must restore the remembered state, not simply switch
// the toggle off.
TEST(MenuPrincipal, AToggleAlreadyOnStaysOnWhenExtremaIsLeft) {
    Escena menu;
    ASSERT_NE(menu.menu, nullptr);
    menu.lista->SetValue(0);
    menu.bloqueos->SetIsOn(true);
    menu.menu->OpenPlayMenu();
    menu.menu->ClosePlayMenu();
    EXPECT_TRUE(menu.bloqueos->isOn);
}

TEST(MenuPrincipal, PlayWritesTheModeLogsItAndLoadsTheOpeningWithTheAcceptedCode) {
    // The process id in the name keeps test processes running at the same time from writing to one
    // file.
    const auto log =
        std::filesystem::temp_directory_path() / ("noche-menu-" + std::to_string(::getpid()) + ".jsonl");
    ASSERT_TRUE(engine::EventLog::Open(log));
    {
        // Lives in its own block, so the scene is gone before the log is closed and read.
        Escena menu;
        RegistrarEventos(menu.m.world);
        ASSERT_NE(menu.menu, nullptr);
        menu.Tocar("Jugar");
        // The folder opens a moment after the press, once the button's animation has run.
        menu.m.world.StepSeconds(0.3f);
        EXPECT_TRUE(menu.Carpeta());
        menu.lista->Pick(2);
        menu.Tocar("Codigo");
        ASSERT_TRUE(menu.Objeto("Cartel Codigo")->activeSelf());
        auto* campo = menu.Objeto("Campo")->GetComponent<engine::InputField>();
        // Typed in lower case on purpose: accepting it must produce "LUNA", and that form must
        // reach both the game state and the log.
        campo->text = "luna";
        menu.Tocar("Aceptar");
        EXPECT_FALSE(menu.Objeto("Cartel Codigo")->activeSelf());
        EXPECT_EQ(menu.Objeto("Codigo Aceptado")->GetComponent<engine::Text>()->text, "LUNA");

        menu.Tocar("JugarCarpeta");
        // The loading sign has to be visible before the frame that changes the scene; the change
        // itself comes with the next Frame.
        EXPECT_TRUE(menu.Objeto("Cargando")->activeSelf());
        menu.Frame();
        EXPECT_EQ(menu.m.Activa(), "EscenaPatio");
        ASSERT_NE(servicio<EstadoJuego>(menu.m.world), nullptr);
        EXPECT_EQ(servicio<EstadoJuego>(menu.m.world)->dificultad, EstadoJuego::Dificultad::Normal);
        EXPECT_EQ(servicio<EstadoJuego>(menu.m.world)->codigoEnEscena, std::optional<std::string>("LUNA"));
    }
    // Closed before the file is read back, so what was written is complete on disk.
    engine::EventLog::Close();
    std::vector<std::string> settings;
    std::ifstream in(log);
    for (std::string l; std::getline(in, l);)
        if (l.find("\"ev\":\"settings\"") != std::string::npos) settings.push_back(l);
    std::filesystem::remove(log);
    // One press of play must log the settings exactly once.
    ASSERT_EQ(settings.size(), 1u);
    // The fields are matched as raw text, so the log has to keep its compact form without a space
    // after the colon.
    for (const char* campo :
         {"\"dificultad\":\"Normal\"", "\"bloqueosAdicionales\":false", "\"pisosCrujen\":false",
          "\"modoFantasma\":false", "\"codigoEnEscena\":\"LUNA\""})
        EXPECT_NE(settings[0].find(campo), std::string::npos) << campo << " in " << settings[0];
}

// Two presses inside the jolt used to take the displaced place as the button's own.
TEST(MenuPrincipal, TwoQuickPressesLeaveTheMainPlayButtonWhereItStood) {
    Escena menu;
    ASSERT_NE(menu.menu, nullptr);
    GameObject* jugar = menu.Objeto("Jugar");
    // The resting place, noted before the first press. Every later position is measured against
    // it.
    const glm::vec3 antes = jugar->transform().position();
    menu.Tocar("Jugar");
    EXPECT_FLOAT_EQ(jugar->transform().position().x, antes.x + 10.0f);
    EXPECT_FLOAT_EQ(jugar->transform().position().y, antes.y + 5.0f);
    menu.m.world.StepSeconds(0.05f);
    menu.Tocar("Jugar");
    // Pressed again after 0.05 s, while still displaced. The jolt must start from the resting
    // place: 10 to the right of it, not 20.
    EXPECT_FLOAT_EQ(jugar->transform().position().x, antes.x + 10.0f);
    menu.m.world.StepSeconds(0.05f);
    menu.Tocar("Jugar");
    // Long enough for the last jolt to end, after which the button is back in place and the folder
    // is open.
    menu.m.world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(jugar->transform().position().x, antes.x);
    EXPECT_FLOAT_EQ(jugar->transform().position().y, antes.y);
    EXPECT_TRUE(menu.Carpeta());
}

TEST(MenuPrincipal, OptionsOpenAMomentAfterTheirButtonAndCloseWithBack) {
    Escena menu;
    ASSERT_NE(menu.menu, nullptr);
    GameObject* opciones = menu.Objeto("Opciones Panel");
    menu.Tocar("Opciones");
    // Still closed at 0.1 s and open at 0.25 s in total, so the delay is tested without fixing its
    // exact length. Closing has no such delay.
    menu.m.world.StepSeconds(0.1f);
    EXPECT_FALSE(opciones->activeSelf());
    menu.m.world.StepSeconds(0.15f);
    EXPECT_TRUE(opciones->activeSelf());
    menu.menu->DesactivarOpciones();
    EXPECT_FALSE(opciones->activeSelf());
}

struct Paginas : ::testing::Test {
    // Addresses handed to the opener, in the order they were requested.
    std::vector<std::string> abiertas;
    void SetUp() override {
        // Stands in for the system's browser: it records the address and reports success, so no
        // page is really opened during the tests.
        engine::Links::SetOpener([this](const std::string& url) {
            abiertas.push_back(url);
            return true;
        });
    }
    // The opener is static and captures this fixture, so it has to be replaced before the fixture
    // is destroyed.
    void TearDown() override { engine::Links::SetOpener({}); }
};

// Showing the page buttons used to open their pages at once.
TEST_F(Paginas, APageOpensOnlyWhenItsButtonIsPressed) {
    Escena menu;
    ASSERT_NE(menu.menu, nullptr);
    menu.menu->Opciones();
    // Time for the options and their page buttons to appear, and for anything that opens by itself
    // to be recorded.
    menu.m.world.StepSeconds(0.5f);
    EXPECT_TRUE(abiertas.empty());
    menu.Tocar("Pagina Group");
    menu.Tocar("Pagina Privacy");
    menu.Tocar("Enlace Channel");
    ASSERT_EQ(abiertas.size(), 3u);
    // The expected addresses are read from the scene's components, so changing a link there
    // doesn't break the test. The button named "Enlace Channel" leads to twitter_url.
    EXPECT_EQ(abiertas[0], menu.Objeto("Pagina Group")->GetComponent<SubscribeButton>()->url);
    EXPECT_EQ(abiertas[1], menu.menu->privacy_policy_url);
    EXPECT_EQ(abiertas[2], menu.menu->twitter_url);
    for (const std::string& url : abiertas) EXPECT_TRUE(engine::Links::IsWebAddress(url)) << url;
}

// Covers a local file address and an empty one, each through a different handler. Neither may
// reach the opener.
TEST_F(Paginas, ALinkSetToSomethingElseThanAWebAddressIsNotOpened) {
    Escena menu;
    ASSERT_NE(menu.menu, nullptr);
    menu.menu->instagram_url = "file:///etc/passwd";
    menu.menu->OnClickInstagram();
    menu.menu->privacy_policy_url.clear();
    menu.menu->OnClickPrivacyPolicy();
    EXPECT_TRUE(abiertas.empty());
}

}  // namespace
}  // namespace noche
