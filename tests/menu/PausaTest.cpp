// The house's pause panel and the watchers that move between scenes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/input/Pointer.h"
#include "game/Pruebas.h"
#include "game/UI_Canvas.h"
#include "menu/BackToMenu.h"
#include "menu/IntroSkip.h"

namespace noche {
namespace {

// Steps whole scenes by hand and checks what pausing and scene changes do to them. One test loads
// the game scene, runs a coroutine timer beside the pause panel and taps the panel's buttons by
// object name, reading the time scale and the timer after each move. The other builds a bare scene
// holding one trigger object and one watcher. Both hand the temporary data store to the world
// before a scene is loaded or created.
constexpr float kCuadro = 1 / 60.f;

// The flag turns true only once the wait has run out, so it shows whether the world's clock moved
// on.
struct Reloj : engine::Behaviour {
    bool listo = false;
    engine::Routine Esperar(float s) {
        co_await engine::WaitForSeconds(s);
        listo = true;
    }
};

// Also finds hidden objects, such as the panel's contents before it opens. A missing one fails the
// test without stopping it and comes back null, so callers check before dereferencing.
engine::GameObject* Buscar(engine::World& w, const char* nombre) {
    engine::GameObject* g = w.FindIncludingInactive(nombre);
    EXPECT_NE(g, nullptr) << nombre;
    return g;
}

void Tocar(engine::World& w, const char* nombre) {
    // Unlike Buscar this uses the plain lookup. A failed assertion leaves only this helper; the
    // calling test runs on.
    engine::GameObject* g = w.Find(nombre);
    ASSERT_NE(g, nullptr) << nombre << " is not showing";
    EXPECT_GE(engine::SendTap(*g, {}), 1) << nombre;
}

TEST(Pausa, ThePanelStopsARunningTimerUntilItClosesAndAsksBeforeLeaving) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    datos.Dar(m.world);
    ASSERT_TRUE(m.Cargar("Scene"));
    m.world.Step(kCuadro);
    ASSERT_NE(servicio<UI_Canvas>(m.world), nullptr);
    engine::GameObject* panel = servicio<UI_Canvas>(m.world)->cartel_configuracion;
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Buscar(m.world, "Pausa"), nullptr) << "the HUD's pause button";
    engine::GameObject* contenido = Buscar(m.world, "Contenido");
    engine::GameObject* seguro = Buscar(m.world, "Seguro");
    ASSERT_TRUE(contenido && seguro);
    EXPECT_FALSE(panel->activeSelf());

    auto* reloj = m.world.CreateGameObject("Reloj")->AddComponent<Reloj>();
    // Seven seconds are split around the pause: 3.0 before it, 3.9 after it gives 6.9 and not
    // ready, 0.2 more gives 7.1 and ready. The ten paused seconds must add nothing.
    reloj->StartCoroutine(reloj->Esperar(7.0f));
    m.world.StepSeconds(3.0f);

    // The pause button's own component shows the panel; here the panel is shown as it would.
    panel->SetActive(true);
    m.world.StepSeconds(10.0f);
    EXPECT_EQ(m.world.time().timeScale(), 0.0f);
    EXPECT_FALSE(reloj->listo);

    // Back to the menu asks first, and the game stays paused while it asks; "no" goes back.
    Tocar(m.world, "Menu Principal");
    EXPECT_TRUE(seguro->activeSelf());
    EXPECT_FALSE(contenido->activeSelf());
    m.world.StepSeconds(1.0f);
    EXPECT_EQ(m.world.time().timeScale(), 0.0f);
    Tocar(m.world, "No");
    EXPECT_FALSE(seguro->activeSelf());
    EXPECT_TRUE(contenido->activeSelf());

    Tocar(m.world, "Continuar");
    EXPECT_FALSE(panel->activeSelf());
    m.world.StepSeconds(3.9f);
    EXPECT_EQ(m.world.time().timeScale(), 1.0f);
    EXPECT_FALSE(reloj->listo);
    m.world.StepSeconds(0.2f);
    EXPECT_TRUE(reloj->listo);

    // Leaving from the panel: the menu does not inherit the stopped clock.
    panel->SetActive(true);
    m.world.Step(kCuadro);
    Tocar(m.world, "Menu Principal");
    Tocar(m.world, "Si");
    m.world.Step(kCuadro);
    EXPECT_EQ(m.Activa(), "Menu");
    EXPECT_EQ(m.world.time().timeScale(), 1.0f);
}

// A watcher loads its scene in the frame its trigger shows, the first frame included.
TEST(Pausa, AWatcherLoadsItsSceneAsSoonAsItsTriggerIsActive) {
    struct Caso {
        const char* tipo;
        const char* escena;
    };
    for (const Caso& c : {Caso{"BackToMenu", "Menu"}, Caso{"IntroSkip", "Scene"}}) {
        for (const bool alPrincipio : {true, false}) {
            SCOPED_TRACE(std::string(c.tipo) + (alPrincipio ? " shown at the start" : " shown later"));
            pruebas::DatosTemporales datos;
            pruebas::MundoConEscenas m;
            datos.Dar(m.world);
            m.world.scenes().CreateScene("Vigilancia");
            engine::GameObject* disparador = m.world.CreateGameObject("Disparador");
            // Set before the watcher exists, so its first frame already sees the trigger in the
            // state under test.
            disparador->SetActive(alPrincipio);
            engine::GameObject* vigia = m.world.CreateGameObject("Vigia");
            // The two watchers are separate types, so the case's name picks which one to add.
            if (std::string(c.tipo) == "BackToMenu")
                vigia->AddComponent<BackToMenu>()->triggerObject = disparador;
            else
                vigia->AddComponent<IntroSkip>()->triggerObject = disparador;
            m.world.Step(kCuadro);
            if (!alPrincipio) {
                // A hidden trigger must hold the scene for a full second; a watcher that loaded
                // regardless would fail here.
                m.world.StepSeconds(1.0f);
                EXPECT_EQ(m.Activa(), "Vigilancia");
                disparador->SetActive(true);
                m.world.Step(kCuadro);
            }
            EXPECT_EQ(m.Activa(), c.escena);
        }
    }
}

}  // namespace
}  // namespace noche
