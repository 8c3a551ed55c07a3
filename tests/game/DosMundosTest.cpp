// Two nights in one process: each world has its own exit door, wallet, hands, hour and language, and
// what one does never reaches the other.

#include <gtest/gtest.h>

#include "escape/PuertaFinal.h"
#include "game/EstadoEscena.h"
#include "game/EstadoJuego.h"
#include "game/Pruebas.h"
#include "game/Sonidos.h"
#include "game/UI_Canvas.h"
#include "items/Cartera.h"
#include "items/Martillo.h"
#include "items/ObjetosEnMano.h"
#include "game/ManagerIdioma.h"

namespace noche {
namespace {

constexpr float kCuadro = 1 / 60.f;

TEST(DosMundos, TwoHousesSideBySideKeepTheirOwnDoorWalletHandsHourAndLanguage) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas a, b;
    datos.Dar(a.world);
    datos.Dar(b.world);
    for (pruebas::MundoConEscenas* m : {&a, &b}) {
        // From the menu, so each world keeps its own settings and language manager into the house.
        ASSERT_TRUE(m->Cargar("Menu"));
        m->world.Step(kCuadro);
        ASSERT_TRUE(m->Cargar("Scene"));
        m->world.StepSeconds(0.5f);
    }
    const auto distintos = [&](auto* enA, auto* enB, const char* que) {
        EXPECT_NE(enA, nullptr) << que;
        EXPECT_NE(enB, nullptr) << que;
        EXPECT_NE(enA, enB) << que;
    };
    distintos(servicio<EstadoJuego>(a.world), servicio<EstadoJuego>(b.world), "EstadoJuego");
    distintos(servicio<EstadoEscena>(a.world), servicio<EstadoEscena>(b.world), "EstadoEscena");
    distintos(servicio<Sonidos>(a.world), servicio<Sonidos>(b.world), "Sonidos");
    distintos(servicio<UI_Canvas>(a.world), servicio<UI_Canvas>(b.world), "UI_Canvas");
    distintos(servicio<ManagerIdioma>(a.world), servicio<ManagerIdioma>(b.world), "ManagerIdioma");
    PuertaFinal* puertaA = servicio<PuertaFinal>(a.world);
    PuertaFinal* puertaB = servicio<PuertaFinal>(b.world);
    Cartera* carteraA = servicio<Cartera>(a.world);
    Cartera* carteraB = servicio<Cartera>(b.world);
    ASSERT_TRUE(puertaA && puertaB && carteraA && carteraB);
    engine::GameObject* manoA = ObjetosEnMano::modelo(a.world, ObjetosEnMano::pinza);
    engine::GameObject* manoB = ObjetosEnMano::modelo(b.world, ObjetosEnMano::pinza);
    ASSERT_TRUE(manoA && manoB && manoA != manoB);
    Martillo* martilloA = a.world.FindObjectOfType<Martillo>();
    ASSERT_NE(martilloA, nullptr);

    // Both hold a model up; then in A a lock yields, the hammer is taken, the hands are emptied, an hour
    // passes and the language turns to Spanish.
    ObjetosEnMano::activar_elemento(manoA, "");
    ObjetosEnMano::activar_elemento(manoB, "");
    contar_traba(a.world, "madera");
    martilloA->accion_general();
    ObjetosEnMano::vaciar_manos(a.world);
    servicio<EstadoEscena>(a.world)->SumarHora();
    servicio<ManagerIdioma>(a.world)->EstablecerIdioma(1);
    for (int i = 0; i < 12; ++i) {
        a.world.Step(kCuadro);
        b.world.Step(kCuadro);
    }

    EXPECT_EQ(puertaA->trabas_desbloqueadas, 1);
    EXPECT_EQ(carteraA->objeto_en_mano, martilloA);
    EXPECT_FALSE(manoA->activeSelf());
    EXPECT_EQ(servicio<EstadoEscena>(a.world)->ObtenerHora(), 1);
    EXPECT_EQ(servicio<ManagerIdioma>(a.world)->idioma, "es");

    EXPECT_EQ(puertaB->trabas_desbloqueadas, 0);
    EXPECT_FALSE(carteraB->contiene_algo());
    EXPECT_TRUE(manoB->activeSelf());
    EXPECT_EQ(servicio<EstadoEscena>(b.world)->ObtenerHora(), 0);
    EXPECT_EQ(servicio<ManagerIdioma>(b.world)->idioma, "en");
}

// A world without a kind of service answers null for it, whatever another world has.
TEST(DosMundos, AServiceIsFoundOnlyInItsOwnWorld) {
    engine::World a, b;
    auto* sonidos = a.CreateGameObject("Sonidos")->AddComponent<Sonidos>();
    EXPECT_EQ(servicio<Sonidos>(a), sonidos);
    EXPECT_EQ(servicio<Sonidos>(b), nullptr);
    // A second bank in the same world takes over, and the first going away leaves it in place.
    auto* otro = a.CreateGameObject("Sonidos 2")->AddComponent<Sonidos>();
    EXPECT_EQ(servicio<Sonidos>(a), otro);
    a.Destroy(&sonidos->gameObject());
    a.Step(kCuadro);
    EXPECT_EQ(servicio<Sonidos>(a), otro);
    a.Destroy(&otro->gameObject());
    a.Step(kCuadro);
    EXPECT_EQ(servicio<Sonidos>(a), nullptr);
}

}  // namespace
}  // namespace noche
