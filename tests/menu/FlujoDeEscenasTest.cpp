// Start-up and the language manager travelling from the menu into the house.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/EstadoJuego.h"
#include "game/Pruebas.h"
#include "game/ManagerIdioma.h"

namespace noche {
namespace {

// The loading scene is active straight after Cargar and gives way to the menu within two frames.
// By then both services must exist, since the menu relies on them.
TEST(FlujoDeEscenas, TheLoaderHandsOverToTheMenu) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    datos.Dar(m.world);
    ASSERT_TRUE(m.Cargar("Cargador"));
    EXPECT_EQ(m.Activa(), "Cargador");
    m.world.Step(1 / 60.f);
    m.world.Step(1 / 60.f);
    EXPECT_EQ(m.Activa(), "Menu");
    EXPECT_NE(servicio<EstadoJuego>(m.world), nullptr);
    EXPECT_NE(servicio<ManagerIdioma>(m.world), nullptr);
}

TEST(FlujoDeEscenas, TheMenusManagerIsKeptInTheHouseWithItsLanguageAndTable) {
    pruebas::DatosTemporales datos;
    pruebas::MundoConEscenas m;
    datos.Dar(m.world);
    ASSERT_TRUE(m.Cargar("Menu"));
    m.world.Step(1 / 60.f);
    ManagerIdioma* primero = servicio<ManagerIdioma>(m.world);
    ASSERT_NE(primero, nullptr);
    EXPECT_EQ(primero->idioma, "en");
    engine::GameObject* jugar = m.world.Find("Canvas/Jugar/Texto");
    ASSERT_NE(jugar, nullptr);
    EXPECT_EQ(jugar->GetComponent<engine::Text>()->text, "PLAY");
    // Index 1 is Spanish. No frame is run before the label is read again, so the switch has to
    // translate it within the call.
    primero->EstablecerIdioma(1);
    EXPECT_EQ(jugar->GetComponent<engine::Text>()->text, "JUGAR");

    ASSERT_TRUE(m.Cargar("Scene"));
    m.world.StepSeconds(0.1f);
    // Comparing pointers shows that the very same object crossed into the house, not a new one
    // with equal contents. The count below rules out a second manager left beside it.
    EXPECT_EQ(servicio<ManagerIdioma>(m.world), primero);
    EXPECT_EQ(m.world.FindObjectsOfType<ManagerIdioma>(true).size(), 1u);
    EXPECT_EQ(primero->idioma, "es");
    // Keys that the carried table must be able to answer in both languages; the key is added to
    // the message so a failure names the missing entry.
    for (const char* key : {"Pinza", "Martillo", "Tenaza", "Codigo", "LlaveOxidada", "Soplete", "LlaveRoja",
                            "LlaveAzul", "CajaDeMadera", "Soga", "CandadoRojo", "CandadoAzul", "TrabaMadera",
                            "TrabaElectricidad", "Tubo", "PuertaFinal"}) {
        const ElementoTraducido* e = primero->ObtenerTraduccion(key);
        ASSERT_NE(e, nullptr) << key;
        EXPECT_FALSE(e->español.empty() || e->ingles.empty()) << key;
    }
    // The house's own labels join the list and translate when shown.
    engine::GameObject* fin = m.world.FindIncludingInactive("Texto Game Over");
    ASSERT_NE(fin, nullptr);
    // The parent is what gets switched on, as when the panel opens. The label must translate
    // itself on being shown, with no frame in between.
    fin->transform().parent()->gameObject().SetActive(true);
    EXPECT_EQ(fin->GetComponent<engine::Text>()->text, "Fin del juego");
}

}  // namespace
}  // namespace noche
