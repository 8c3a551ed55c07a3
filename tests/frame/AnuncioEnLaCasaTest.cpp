// The menu's ads layer goes with the player into the house, and a ghost-mode game's interstitial may be
// open there (the opening skipped before it came up): a steady frame with it on screen asks the heap for
// nothing either.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "LaCasa.h"
#include "ads/AnunciosCaseros.h"
#include "ads/MediationManager.h"
#include "engine/render/backends/NullRenderer.h"
#include "game/Servicio.h"
#include "memoria/ContadorDePedidos.h"

namespace {

struct ConDibujoNulo {
    engine::NullRenderer backend{{1280, 720}};
};
struct Casa : ConDibujoNulo, noche::banco::LaCasa {
    Casa() : LaCasa(backend) {}
};

TEST(CuadroEstable, LaCasaConUnAnuncioAbiertoNoPideMemoria) {
    Casa casa;
    ASSERT_TRUE(casa.ok) << casa.message;
    std::string error;
    ASSERT_TRUE(casa.world.scenes().LoadSceneNow("Menu", engine::LoadSceneMode::Single, &error)) << error;
    casa.Pasar(3.0f);
    const auto* manager = noche::servicio<noche::MediationManager>(casa.world);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->anunciosCaseros, nullptr);
    ASSERT_TRUE(manager->anunciosCaseros->mostrando()) << "the first menu's interstitial never came up";
    ASSERT_TRUE(casa.Cargar()) << casa.message;
    // The eyes open, the close button shows; what comes once has come.
    casa.Pasar(8.0f);
    ASSERT_TRUE(manager->anunciosCaseros->mostrando());

    const std::uint64_t antes = pedidos::Cuenta();
    casa.Pasar(5.0f);
    EXPECT_EQ(pedidos::Cuenta() - antes, 0u) << "heap allocations over 300 frames with an ad open";
}

}  // namespace
