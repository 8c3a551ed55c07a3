// The player's settings: each one loads when shown, does what it says and is on disk after a change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/io/StoredSettings.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/CentroDeDatos.h"
#include "game/Pruebas.h"
#include "menu/EstadoMenu.h"
#include "menu/Sensibilidad.h"
#include "menu/graphicsSettings.h"
#include "menu/setGameQuality.h"
#include "menu/stopMusik.h"
#include "player/FP_CameraLook.h"

namespace noche {
namespace {

using engine::GameObject;

struct Sensibilidades : ::testing::Test {
    // Declared before world, which is built from it: members are created in this order and
    // destroyed in reverse, so the data outlives the world using it.
    pruebas::DatosTemporales datos;
    pruebas::MundoConDatos world{datos};

    // A positive propia is written after AddComponent, so it replaces whatever the component took
    // from the store. With 0 the component keeps the value it started with.
    FP_CameraLook* Camara(float propia) {
        auto* look = world.CreateGameObject("Jugador")->AddComponent<FP_CameraLook>();
        if (propia > 0.0f) look->LookSensitivity = propia;
        return look;
    }
    // The slider waits hidden, as in a closed options panel.
    engine::Slider* Deslizador() {
        GameObject* g = world.CreateGameObject("Sensibilidad");
        // Hidden before the components are added, so Sensibilidad does its loading when a test
        // shows the object, with the range and the callback already in place.
        g->SetActive(false);
        auto* slider = g->AddComponent<engine::Slider>();
        slider->minValue = 1.0f;
        slider->maxValue = 10.0f;
        g->AddComponent<Sensibilidad>();
        // This call carries a change from the slider to the component: SetValue leads to
        // AsignarValor, which updates the camera look and the store.
        slider->onValueChanged.calls.push_back(engine::UiCall::To(g, "AsignarValor"));
        return slider;
    }
};

// Follows the value "s" through a first run. Nothing is stored, so showing the slider takes 3 from
// the camera look and stores it; moving the slider to 7.5 must then reach both the look and the
// store.
TEST_F(Sensibilidades, AFirstRunShowsAndStoresTheCameraLooksOwnValueAndChangesTurnTheLook) {
    FP_CameraLook* look = Camara(3.0f);
    engine::Slider* slider = Deslizador();
    // A key that was never written reads as 0, which is how a first run is recognised here.
    EXPECT_EQ(datos.Centro().CargarFloat("s"), 0.0f);
    slider->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(slider->value, 3.0f);
    EXPECT_FLOAT_EQ(datos.Centro().CargarFloat("s"), 3.0f);

    slider->SetValue(7.5f);
    EXPECT_FLOAT_EQ(look->LookSensitivity, 7.5f);
    EXPECT_FLOAT_EQ(datos.Centro().CargarFloat("s"), 7.5f);

    // The next night's look starts with it, before any options panel is opened.
    pruebas::MundoConDatos otra{datos};
    // A second world on the same data stands for the next night. No frame is run, so the look must
    // take 7.5 while it is being added.
    auto* siguiente = otra.CreateGameObject("Jugador")->AddComponent<FP_CameraLook>();
    EXPECT_FLOAT_EQ(siguiente->LookSensitivity, 7.5f);
}

// With no stored value and no camera look in the world to ask, the constant is what gets shown,
// and it is stored just as a camera's own value would be.
TEST_F(Sensibilidades, WithoutACameraTheMenuShowsTheLooksBuiltInValue) {
    engine::Slider* slider = Deslizador();
    slider->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(slider->value, FP_CameraLook::kLookSensitivityInicial);
    EXPECT_FLOAT_EQ(datos.Centro().CargarFloat("s"), FP_CameraLook::kLookSensitivityInicial);
}

TEST_F(Sensibilidades, AStoredValueIsShownAndTakenByTheLook) {
    datos.Centro().GuardarFloat("s", 2.0f);
    // The test gives the look no value of its own, so a 2 found in it can only have come from the
    // store.
    FP_CameraLook* look = Camara(0.0f);
    engine::Slider* slider = Deslizador();
    slider->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(slider->value, 2.0f);
    EXPECT_FLOAT_EQ(look->LookSensitivity, 2.0f);
}

struct Calidad : ::testing::Test {
    pruebas::DatosTemporales datos;
    // The quality level is static and outlives each test's world, so it is put back to 1 for
    // whichever test runs next.
    ~Calidad() override { engine::QualitySettings::SetQualityLevel(1); }
};

TEST_F(Calidad, StoredValuesAndLevelsMapBothWays) {
    // Stored 1 is the lowest level and 0 the middle one, so a first run reads medium.
    const int pares[][2] = {{0, 1}, {1, 0}, {2, 2}};
    // Each pair is checked in both directions, so the two functions must be inverses: stored 1
    // gives level 0, and level 0 is stored as 1.
    for (const auto& [guardado, nivel] : pares) {
        EXPECT_EQ(graphicsSettings::NivelGuardado(guardado), nivel);
        EXPECT_EQ(graphicsSettings::GuardadoDelNivel(nivel), guardado);
    }
    // A number outside the table gives -1 and not a default level, which lets the caller leave the
    // quality alone.
    EXPECT_EQ(graphicsSettings::NivelGuardado(7), -1);
}

TEST_F(Calidad, TheMenusListStartsAtMediumWithItsWarningStoresAPickAndTheNextSceneAppliesIt) {
    pruebas::MundoConEscenas m;
    // The data is handed over before the scene loads, so the menu's components find it when they
    // start.
    datos.Dar(m.world);
    ASSERT_TRUE(m.Cargar("Menu"));
    m.world.Step(1 / 60.f);
    m.world.FindObjectOfType<EstadoMenu>()->Opciones();
    m.world.Step(1 / 60.f);
    auto* lista = m.world.Find("Calidad")->GetComponent<engine::Dropdown>();
    GameObject* medio = m.world.FindIncludingInactive("Aviso Calidad Media");
    GameObject* alto = m.world.FindIncludingInactive("Aviso Calidad Alta");
    EXPECT_EQ(lista->value, 1);
    EXPECT_TRUE(medio->activeSelf());
    EXPECT_FALSE(alto->activeSelf());
    // Showing the list must not count as a choice: the key stays absent until the player picks
    // something.
    EXPECT_FALSE(datos.Releidos().HasKey("graphSettings"));

    lista->Pick(2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(alto->activeSelf());
    EXPECT_FALSE(medio->activeSelf());
    lista->Pick(0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(alto->activeSelf() || medio->activeSelf());
    // Level 0 is stored as 1, following the table above. The default of -1 would reveal a key that
    // was never written.
    EXPECT_EQ(datos.Releidos().GetInt("graphSettings", -1), 1);

    // Moves the level away from the picked 0, so finding 0 again proves that setGameQuality read
    // and applied the stored value.
    engine::QualitySettings::SetQualityLevel(1);
    pruebas::MundoConDatos casa{datos};
    casa.CreateGameObject("Calidad")->AddComponent<setGameQuality>();
    casa.Step(1 / 60.f);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

TEST_F(Calidad, AnUnknownStoredValueLeavesTheLevelAsItIs) {
    datos.directorio().Settings().SetInt("graphSettings", 9);
    // Level 2 and not the usual 1, so that falling back to medium for the unknown 9 would be
    // noticed.
    engine::QualitySettings::SetQualityLevel(2);
    pruebas::MundoConDatos casa{datos};
    casa.CreateGameObject("Calidad")->AddComponent<setGameQuality>();
    casa.Step(1 / 60.f);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

// Switches the music off in the menu, loads the menu again and switches it back on, checking the
// source, the toggle and the stored number at each stage.
TEST(Musica, SwitchedOffInTheMenuItStaysSilentThereAndInTheNextScene) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    datos.Dar(m.world);
    engine::AudioSystem audio{m.world};
    ASSERT_TRUE(m.Cargar("Menu"));
    m.world.Step(1 / 60.f);
    auto* musica = m.world.Find("Musica Menu")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(musica->isPlaying());
    m.world.FindObjectOfType<EstadoMenu>()->Opciones();
    m.world.Step(1 / 60.f);
    auto* toggle = m.world.Find("Musica")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->isOn);
    toggle->SetIsOn(false);
    EXPECT_FALSE(musica->isPlaying());
    // The stored number runs opposite to the toggle: 1 means music off, 0 means music on.
    EXPECT_EQ(datos.Releidos().GetInt("musikOnOff", -1), 1);

    // The menu again: the music stays off and the switch shows it.
    ASSERT_TRUE(m.Cargar("Menu"));
    m.world.Step(1 / 60.f);
    // Looked up again because the earlier pointer belongs to the menu that was loaded first; the
    // toggle is fetched anew below for the same reason.
    musica = m.world.Find("Musica Menu")->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(musica->isPlaying());
    m.world.FindObjectOfType<EstadoMenu>()->Opciones();
    m.world.Step(1 / 60.f);
    toggle = m.world.Find("Musica")->GetComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->isOn);
    toggle->SetIsOn(true);
    EXPECT_TRUE(musica->isPlaying());
    EXPECT_EQ(datos.Releidos().GetInt("musikOnOff", -1), 0);
}

TEST(Musica, AGameScenesMusicFollowsTheStoredSwitch) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    datos.Dar(m.world);
    engine::AudioSystem audio{m.world};
    ASSERT_TRUE(m.Cargar("Menu"));  // for its clip
    // The menu's source supplies a real music clip for the sources built by hand below.
    engine::AudioClip* pista = m.world.Find("Musica Menu")->GetComponent<engine::AudioSource>()->clip();
    for (const int guardado : {1, 0}) {
        datos.directorio().Settings().SetInt("musikOnOff", guardado);
        GameObject* g = m.world.CreateGameObject("Musica Casa");
        auto* fuente = g->AddComponent<engine::AudioSource>();
        fuente->setClip(pista);
        fuente->setLoop(true);
        // Already playing before stopMusik is added, so with 1 stored the component has to stop
        // running music, and with 0 it has to leave it alone.
        fuente->Play();
        auto* stop = g->AddComponent<stopMusik>();
        m.world.Step(1 / 60.f);
        EXPECT_EQ(fuente->isPlaying(), guardado == 0) << guardado;
        // Run from both starting states: turnOff must end in silence with 1 stored, even when the
        // music was already off.
        stop->turnOff();
        EXPECT_FALSE(fuente->isPlaying());
        EXPECT_EQ(datos.Releidos().GetInt("musikOnOff", -1), 1);
        m.world.Destroy(g);
    }
}

// Music off holds in every scene of the game: no source with a music clip plays there.
TEST(Musica, SwitchedOffNoSceneOfTheGamePlaysMusic) {
    // The scene names come from the project's own list, so a scene added there is covered without
    // touching this test.
    std::ifstream in(std::filesystem::path(NOCHE_ASSETS_DIR) / "project" / "scenes.json");
    const auto escenas = nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
    // The second pass, with music on, is the control: it shows that these sources do play when
    // allowed, so silence in the first pass means something.
    for (const int guardado : {1, 0}) {
        int musicas = 0;
        for (const std::string& escena : escenas) {
            // Fresh data and a fresh world for each scene, so nothing kept from one scene can
            // affect the next.
            pruebas::DatosTemporales datos;
            datos.directorio().Settings().SetInt("musikOnOff", guardado);
            pruebas::MundoConEscenas m;
            datos.Dar(m.world);
            engine::AudioSystem audio{m.world};
            ASSERT_TRUE(m.Cargar(escena));
            m.world.StepSeconds(0.5f);
            for (const engine::AudioSource* s : m.world.FindObjectsOfType<engine::AudioSource>()) {
                const engine::AudioClip* clip = s->clip();
                // Music is recognised by the clip's name prefix. Sources without a clip and other
                // sounds are left out of the count.
                if (!clip || !clip->name().starts_with("musica_")) continue;
                ++musicas;
                EXPECT_EQ(s->isPlaying(), guardado == 0) << escena << ": " << clip->name();
            }
        }
        // Without a minimum, the test would pass even if no clip matched the prefix.
        EXPECT_GE(musicas, 4) << "the menu, the opening, the house and the lost night have music";
    }
}

}  // namespace
}  // namespace noche
