// The wrapper around the ads SDK: how it starts, its one reload after each close, the key it refuses, and
// the two backends of its own (the null one and the house's interstitials).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AnunciosCaseros.h"
#include "ads/MundoAnuncios.h"
#include "engine/core/Log.h"

namespace noche::pruebas {
namespace {

class ModoDePrueba : public ::testing::TestWithParam<bool> {};

// The integration check and adapter debugging come only with test mode; either way one load is asked for.
TEST_P(ModoDePrueba, StartInitialisesOnceAndLoadsOneInterstitial) {
    MundoAnuncios m("5e0c1a7d", GetParam());
    m.world.Step(1.0f / 60.0f);
    EXPECT_TRUE(m.manager->activo());
    EXPECT_EQ(m.prueba.inits, 1);
    EXPECT_EQ(m.prueba.validaciones, GetParam() ? 1 : 0);
    EXPECT_EQ(m.prueba.depuraciones, GetParam() ? 1 : 0);
    EXPECT_EQ(m.prueba.cargas, 1);
    ASSERT_GE(m.eventos.size(), 3u);
    EXPECT_EQ(m.eventos[0].first, QueAnuncio::Init);
    EXPECT_EQ(m.eventos[1].first, QueAnuncio::Listo);  // the test SDK fills inside the load
    EXPECT_EQ(m.eventos[2].first, QueAnuncio::CargaPedida);
    EXPECT_TRUE(m.manager->isInterstitialReady());
}
INSTANTIATE_TEST_SUITE_P(Anuncios, ModoDePrueba, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "ConTestMode" : "SinTestMode"; });

// Every close asks for exactly one new load; failures to load or show ask for none.
TEST(MediationManager, EachClosedInterstitialRequestsExactlyOneLoad) {
    MundoAnuncios m;
    m.world.Step(1.0f / 60.0f);
    for (int i = 0; i < 3; ++i) {
        m.manager->ShowInterstitial("Startup");
        m.prueba.Cerrar();
        EXPECT_EQ(m.prueba.cargas, 2 + i);
    }
    EXPECT_EQ(m.Cuantos(QueAnuncio::Cerrado), 3);
    EXPECT_EQ(m.eventos.back(), std::make_pair(QueAnuncio::CargaPedida, std::string()));

    m.manager->ShowInterstitial("Day_Over");  // shown; then a second show with nothing loaded fails
    m.manager->ShowInterstitial("Day_Over");
    EXPECT_EQ(m.eventos.back(), std::make_pair(QueAnuncio::Fallido, std::string("Day_Over")));
    m.prueba.llena = false;
    m.prueba.Cerrar();
    EXPECT_EQ(m.prueba.cargas, 5);
    m.world.StepSeconds(2.0f);
    EXPECT_EQ(m.prueba.cargas, 5);
    EXPECT_FALSE(m.manager->isInterstitialReady());
}

// The key must be 8 lowercase hexadecimal characters: anything else says so in one line and the ads stay off.
TEST(MediationManager, ARefusedKeyKeepsTheAdsOffWithOneConsoleLine) {
    for (const char* clave : {"", "5E0C1A7D", "5e0c1a7", "5e0c1a7d0", "5e0c1a7g", " 5e0c1a7"}) {
        engine::LogCapture consola;
        MundoAnuncios m(clave);
        m.world.StepSeconds(1.0f);
        m.manager->ShowInterstitial("Startup");
        EXPECT_FALSE(m.manager->activo()) << clave;
        EXPECT_EQ(m.prueba.inits + m.prueba.cargas, 0) << clave;
        EXPECT_TRUE(m.prueba.mostrados.empty()) << clave;
        EXPECT_TRUE(m.eventos.empty()) << clave;
        ASSERT_EQ(consola.Lines().size(), 1u) << clave;
        EXPECT_NE(consola.Lines()[0].find("ads stay off"), std::string::npos) << consola.Lines()[0];
    }
}

// Without the house's ads the wrapper falls back on the null backend: every load fails, nothing shows,
// and nothing is asked for again.
TEST(MediationManager, TheNullBackendNeverFills) {
    MundoAnuncios m("5e0c1a7d", false, false);
    m.world.StepSeconds(10.0f);
    EXPECT_TRUE(m.manager->activo());
    EXPECT_FALSE(m.manager->isInterstitialReady());
    EXPECT_FALSE(m.manager->isRewardedReady());
    m.manager->ShowInterstitial("Startup");
    m.manager->ShowRewardedVideo("Startup");
    EXPECT_EQ(m.Cuantos(QueAnuncio::CargaPedida), 1);
    EXPECT_EQ(m.Cuantos(QueAnuncio::Listo), 0);
    EXPECT_EQ(m.Cuantos(QueAnuncio::Mostrado), 0);
    EXPECT_EQ(m.Cuantos(QueAnuncio::Fallido), 3);
}

// The house's interstitials: a load fills after its delay; the panel shows one promotion and offers its
// close only after its wait, and closing it brings the next load.
struct CasaDeAnuncios {
    CasaDeAnuncios() {
        engine::GameObject* lienzo = m.world.CreateGameObject("Lienzo");
        casera = lienzo->AddComponent<AnunciosCaseros>();
        panel = m.world.CreateGameObject("Panel");
        panel->transform().SetParent(&lienzo->transform());
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* p = m.world.CreateGameObject("Promocion " + std::to_string(i));
            p->transform().SetParent(&panel->transform());
            casera->promociones.push_back(p);
        }
        cerrar = m.world.CreateGameObject("Cerrar");
        cerrar->transform().SetParent(&panel->transform());
        casera->panel = panel;
        casera->botonCerrar = cerrar;
        panel->SetActive(false);
        m.manager->UsarSdk(*casera);
    }
    int PromocionesVisibles() const {
        int n = 0;
        for (auto* p : casera->promociones) n += p->activeSelf() ? 1 : 0;
        return n;
    }

    MundoAnuncios m;
    AnunciosCaseros* casera = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* cerrar = nullptr;
};

TEST(AnunciosCaseros, FillAfterTheirDelayAndCloseOnlyAfterTheWait) {
    CasaDeAnuncios c;
    c.m.world.StepSeconds(1.4f);
    EXPECT_FALSE(c.m.manager->isInterstitialReady());
    c.m.world.StepSeconds(0.2f);
    ASSERT_TRUE(c.m.manager->isInterstitialReady());

    engine::Random antes = c.m.world.random();
    c.m.manager->ShowInterstitial("Startup");
    // Which promotion shows is drawn apart: the world's numbers (where the tools lie) stay where they were.
    EXPECT_EQ(c.m.world.random().Range(0, 1 << 30), antes.Range(0, 1 << 30));
    EXPECT_TRUE(c.panel->activeSelf());
    EXPECT_EQ(c.m.world.time().timeScale(), 0.0f);  // the game stands still under it
    EXPECT_EQ(c.PromocionesVisibles(), 1);
    EXPECT_FALSE(c.cerrar->activeSelf());
    EXPECT_FALSE(c.m.manager->isInterstitialReady());
    c.m.world.StepSeconds(3.5f);
    c.casera->Cerrar();  // Escape before the close shows does nothing
    EXPECT_TRUE(c.panel->activeSelf());
    EXPECT_FALSE(c.cerrar->activeSelf());
    c.m.world.StepSeconds(0.6f);
    EXPECT_TRUE(c.cerrar->activeSelf());
    c.casera->Cerrar();
    EXPECT_FALSE(c.panel->activeSelf());
    EXPECT_EQ(c.m.world.time().timeScale(), 1.0f);
    EXPECT_EQ(c.m.Cuantos(QueAnuncio::Cerrado), 1);
    EXPECT_EQ(c.m.Cuantos(QueAnuncio::CargaPedida), 2);
    c.m.world.StepSeconds(1.6f);
    EXPECT_TRUE(c.m.manager->isInterstitialReady());

    // Over the pause panel it leaves the clock as it found it: stopped.
    c.m.world.time().setTimeScale(0.0f);
    c.m.manager->ShowInterstitial("Ghost_Mode");
    c.m.world.StepSeconds(4.1f);
    c.casera->Cerrar();
    EXPECT_FALSE(c.casera->mostrando());
    EXPECT_EQ(c.m.world.time().timeScale(), 0.0f);
}

TEST(AnunciosCaseros, WithoutFillALoadFailsAndAFailingVideoSaysSo) {
    CasaDeAnuncios c;
    c.casera->llena = false;
    c.casera->videoFalla = true;
    c.m.world.StepSeconds(3.0f);
    EXPECT_FALSE(c.m.manager->isInterstitialReady());
    EXPECT_EQ(c.m.Cuantos(QueAnuncio::Fallido), 1);
    EXPECT_FALSE(c.m.manager->isRewardedReady());
    c.m.manager->ShowRewardedVideo("Ghost_Mode");
    EXPECT_EQ(c.m.Cuantos(QueAnuncio::Fallido), 2);
    c.m.manager->ShowInterstitial("Startup");
    EXPECT_FALSE(c.panel->activeSelf());
    EXPECT_EQ(c.m.Cuantos(QueAnuncio::Fallido), 3);
}

}  // namespace
}  // namespace noche::pruebas
