// The ads layer as the menu brings it: one for the whole run, however often the menu comes back.
#include <gtest/gtest.h>

#include "ads/AnunciosCaseros.h"
#include "ads/MediationManager.h"
#include "engine/core/Events.h"
#include "game/Eventos.h"
#include "game/Pruebas.h"

namespace noche::pruebas {
namespace {

TEST(CapaDeAnuncios, TheMenusAdsLayerLastsTheRunAndAReloadedMenuAddsNoSecond) {
    DatosTemporales datos;
    MundoConEscenas m;
    datos.Dar(m.world);
    int inits = 0, mostrados = 0;
    engine::Subscription s = m.world.events().On<Anuncio>([&](const Anuncio& a) {
        inits += a.que == QueAnuncio::Init ? 1 : 0;
        mostrados += a.que == QueAnuncio::Mostrado ? 1 : 0;
    });
    ASSERT_TRUE(m.Cargar("Menu"));
    m.world.StepSeconds(2.5f);
    MediationManager* manager = servicio<MediationManager>(m.world);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->anunciosCaseros, nullptr);
    EXPECT_TRUE(manager->activo());
    EXPECT_EQ(mostrados, 1);  // the first menu's
    EXPECT_TRUE(manager->anunciosCaseros->mostrando());
    m.world.StepSeconds(4.0f);
    manager->anunciosCaseros->Cerrar();
    EXPECT_FALSE(manager->anunciosCaseros->mostrando());

    ASSERT_TRUE(m.Cargar("Menu"));
    m.world.StepSeconds(3.0f);
    EXPECT_EQ(servicio<MediationManager>(m.world), manager);
    EXPECT_EQ(m.world.FindObjectsOfType<MediationManager>(true).size(), 1u);
    EXPECT_EQ(m.world.FindObjectsOfType<AnunciosCaseros>(true).size(), 1u);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(mostrados, 1);  // a menu again without a night shows nothing
    EXPECT_TRUE(manager->isInterstitialReady());
}

}  // namespace
}  // namespace noche::pruebas
