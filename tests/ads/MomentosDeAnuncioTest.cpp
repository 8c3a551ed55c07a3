// Which moment of the game shows which interstitial: the first menu, the menu after a night (left from the
// pause panel, escaped or lost) and 5 s into a ghost-mode game from the menu; none during a night, and
// never two within the 3-minute gap.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AvisoGhostModeAd.h"
#include "ads/MundoAnuncios.h"
#include "engine/ui/Text.h"

namespace noche::pruebas {
namespace {

using Textos = std::vector<std::string>;

// A moment in the life of a run: a scene loaded in place of the others, or an event of the night.
struct Paso {
    std::string escena;  // "" for the event below
    std::function<void(engine::World&)> evento;
};
Paso Escena(std::string nombre) {
    return {std::move(nombre), {}};
}
const Paso kPerdida{"", [](engine::World& w) { w.events().Emit(JuegoPerdido{6}); }};
const Paso kEscapada{"", [](engine::World& w) { w.events().Emit(SalidaAbierta{}); }};

struct Caso {
    const char* nombre;
    std::vector<Paso> pasos;
    Textos mostrados;  // after the first menu's
};

// The player closes every ad at once and the gap is off, so each moment stands by itself.
TEST(MomentosDeAnuncio, EachMomentShowsItsPlacementAndANightShowsNone) {
    const std::vector<Caso> casos = {
        {"PauseToMenu", {Escena("EscenaPatio"), Escena("Scene"), Escena("Menu")}, {"BACKTOMENU"}},
        {"Escape",
         {Escena("EscenaPatio"), Escena("Scene"), kEscapada, Escena("EscenaSalida"), Escena("Menu")},
         {"DAYOVER"}},
        {"Loss", {Escena("Scene"), kPerdida, Escena("EscenaMenu"), Escena("Menu")}, {"GAMEOVER"}},
        {"TwoNights",
         {Escena("Scene"), kPerdida, Escena("EscenaMenu"), Escena("Menu"), Escena("Scene"), Escena("Menu")},
         {"GAMEOVER", "BACKTOMENU"}},
        {"MenuAgainWithoutANight", {Escena("Menu")}, {}},
        {"ANightThatGoesOn", {Escena("EscenaPatio"), Escena("Scene"), kPerdida, kEscapada}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        MundoAnuncios m;
        MomentosDeAnuncio& momentos = m.Momentos();
        momentos.intervaloMinimo = 0.0f;
        m.world.StepSeconds(0.5f);
        ASSERT_EQ(m.prueba.mostrados, Textos{"STARTUP"});
        m.prueba.Cerrar();
        for (const Paso& p : caso.pasos) {
            if (p.evento)
                p.evento(m.world);
            else
                momentos.EscenaCargada(p.escena);
            // The ad of a menu waits for its load; anywhere else nothing shows, however long the scene.
            const std::size_t antes = m.prueba.mostrados.size();
            m.world.StepSeconds(1.0f);
            if (p.escena != "Menu") {
                EXPECT_EQ(m.prueba.mostrados.size(), antes) << p.escena;
            }
            m.prueba.Cerrar();
        }
        Textos esperados{"STARTUP"};
        esperados.insert(esperados.end(), caso.mostrados.begin(), caso.mostrados.end());
        EXPECT_EQ(m.prueba.mostrados, esperados);
    }
}

// A menu's moment waits in its own menu for the ad to load, and is dropped when the menu goes.
TEST(MomentosDeAnuncio, AMenusAdWaitsForItsLoadOnlyInThatMenu) {
    MundoAnuncios m;
    m.prueba.llena = false;
    MomentosDeAnuncio& momentos = m.Momentos();
    m.world.StepSeconds(3.0f);
    EXPECT_EQ(momentos.pendiente(), PlacementName::STARTUP);
    m.prueba.listo = true;
    m.world.Step(1.0f / 60.0f);
    EXPECT_EQ(m.prueba.mostrados, Textos{"STARTUP"});

    m.prueba.Cerrar();
    m.prueba.listo = false;
    m.world.StepSeconds(200.0f);
    momentos.EscenaCargada("Scene");
    momentos.EscenaCargada("Menu");
    m.world.StepSeconds(1.0f);
    EXPECT_EQ(momentos.pendiente(), PlacementName::BACKTOMENU);
    momentos.EscenaCargada("EscenaPatio");
    m.prueba.listo = true;
    m.world.StepSeconds(1.0f);
    EXPECT_EQ(m.prueba.mostrados, Textos{"STARTUP"});
}

// Never two within three minutes of real time: a moment inside the gap is dropped, not kept for later.
TEST(MomentosDeAnuncio, AtMostOneInterstitialEveryThreeMinutes) {
    MundoAnuncios m;
    MomentosDeAnuncio& momentos = m.Momentos();
    EXPECT_EQ(momentos.intervaloMinimo, 180.0f);
    m.world.Step(1.0f / 60.0f);
    ASSERT_EQ(m.prueba.mostrados, Textos{"STARTUP"});
    m.prueba.Cerrar();
    // A stopped game clock does not stretch the gap.
    m.world.time().setTimeScale(0.0f);
    m.world.StepSeconds(170.0f);
    momentos.EscenaCargada("Scene");
    momentos.EscenaCargada("Menu");
    m.world.StepSeconds(20.0f);
    EXPECT_EQ(m.prueba.mostrados, Textos{"STARTUP"});
    EXPECT_EQ(momentos.pendiente(), PlacementName::NONE);
    momentos.EscenaCargada("Scene");
    momentos.EscenaCargada("Menu");
    m.world.Step(1.0f / 60.0f);
    EXPECT_EQ(m.prueba.mostrados, (Textos{"STARTUP", "BACKTOMENU"}));
}

// The SDK's names come from the scene's table; a moment it does not list goes by its own name.
TEST(MomentosDeAnuncio, PlacementsGoByTheNamesOfTheTable) {
    MundoAnuncios m;
    MomentosDeAnuncio& momentos = m.Momentos();
    momentos.placements = {{PlacementName::STARTUP, "Startup"}, {PlacementName::GAMEOVER, "Game_Over"}};
    EXPECT_EQ(momentos.ClaveDe(PlacementName::GAMEOVER), "Game_Over");
    EXPECT_EQ(momentos.ClaveDe(PlacementName::DAYOVER), "DAYOVER");
    m.world.Step(1.0f / 60.0f);
    EXPECT_EQ(m.prueba.mostrados, Textos{"Startup"});
}

// The ghost-mode game: set up in the menu, it shows the notice at once and its ad 5 s later (of real time).
struct Fantasma {
    Fantasma() {
        engine::GameObject* etiqueta = m.world.CreateGameObject("Aviso");
        texto = etiqueta->AddComponent<engine::Text>();
        aviso = m.objeto->AddComponent<AvisoGhostModeAd>();
        aviso->texto = texto;
        etiqueta->SetActive(false);
        m.Momentos().aviso = aviso;
        avisos = m.world.events().On<AvisoDeAnuncio>([this](const AvisoDeAnuncio&) { ++notados; });
    }
    void Jugar() { m.world.events().Emit(ModoDeJuego{4, false, true, true, std::nullopt}); }

    MundoAnuncios m;
    engine::Text* texto = nullptr;
    AvisoGhostModeAd* aviso = nullptr;
    int notados = 0;
    engine::Subscription avisos;
};

TEST(MomentosDeAnuncio, AGhostModeGameFromTheMenuShowsTheNoticeAndItsAdFiveSecondsLater) {
    Fantasma f;
    f.m.prueba.llena = false;  // the first menu's ad is not loaded yet when play is pressed
    f.m.world.Step(1.0f / 60.0f);
    f.Jugar();
    EXPECT_EQ(f.notados, 1);
    EXPECT_TRUE(f.texto->gameObject().activeSelf());
    EXPECT_EQ(f.m.Momentos().pendiente(), PlacementName::NONE);
    f.m.prueba.listo = true;
    f.m.world.scenes().CreateScene("EscenaPatio");  // the opening follows; the wait goes on
    f.m.world.StepSeconds(4.9f);
    EXPECT_TRUE(f.m.prueba.mostrados.empty());
    f.m.world.StepSeconds(0.2f);
    EXPECT_EQ(f.m.prueba.mostrados, Textos{"GHOSTMODE"});
}

TEST(MomentosDeAnuncio, NoGhostNoticeOutsideTheMenuNorInsideTheGap) {
    {
        Fantasma f;
        f.m.world.Step(1.0f / 60.0f);  // the first menu's ad shows at once
        f.m.prueba.Cerrar();
        f.Jugar();
        f.m.world.StepSeconds(6.0f);
        EXPECT_EQ(f.notados, 0);
        EXPECT_EQ(f.m.prueba.mostrados, Textos{"STARTUP"});
    }
    {
        Fantasma f;
        f.m.prueba.llena = false;
        f.m.world.Step(1.0f / 60.0f);
        f.m.world.scenes().CreateScene("Scene");  // the game set up anywhere but the menu
        f.m.Momentos().EscenaCargada("Scene");
        f.m.prueba.listo = true;
        f.Jugar();
        f.m.world.StepSeconds(6.0f);
        EXPECT_EQ(f.notados, 0);
        EXPECT_TRUE(f.m.prueba.mostrados.empty());
    }
}

}  // namespace
}  // namespace noche::pruebas
