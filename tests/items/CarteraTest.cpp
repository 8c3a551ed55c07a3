// What the player carries, and the in-hand models.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MundoObjetos.h"
#include "items/Arma.h"
#include "items/Hueso.h"

namespace noche::pruebas {
namespace {

// A bottle of one of the three kinds: taking it shows its own model, as the real bottles do.
class BotellaDePrueba : public Objeto {
public:
    // Picks both the model and the animation state. With 2, the enum value is botella_1 + 2 - 1,
    // which is botella_2, and the state is "E_Botella_2". The sum relies on the three bottle
    // entries following one another in Modelo, and the cast checks nothing, so keep this between 1
    // and 3.
    int tipo = 1;
    void accion_general() override {
        Objeto::accion_general();
        ObjetosEnMano::activar_elemento(
            ObjetosEnMano::modelo(world(),
                                  static_cast<ObjetosEnMano::Modelo>(ObjetosEnMano::botella_1 + tipo - 1)),
            "E_Botella_" + std::to_string(tipo));
    }
};

using EnMano = MundoObjetos;

// One row: the three flags say which slots of the wallet are filled, the rest what it must then
// answer. `nombre` becomes the end of the test's name, so it must be unique and free of spaces.
struct Contenido {
    const char* nombre;
    bool objeto, arma, hueso;
    const char* primero;             // what obtener_contenido gives, "" for nothing
    bool esObjeto, esArma, esHueso;  // contiene<Objeto>, contiene<Arma>, contiene<Hueso>
};

class Contenidos : public MundoObjetos, public ::testing::WithParamInterface<Contenido> {};

TEST_P(Contenidos, WhatIsCarriedAndOfWhichKind) {
    const Contenido& c = GetParam();
    Objeto* objeto = Nuevo("Objeto", {1, 0.1f, 1});
    Arma* arma = Nuevo<Arma>("Arma", {2, 0.1f, 1});
    Hueso* hueso = Nuevo<Hueso>("Hueso", {3, 0.1f, 1}, "Hueso");
    // All three items exist in every row; only the filled slots differ. Writing the slots directly
    // skips the taking, so an object and a weapon can be held together.
    if (c.objeto) cartera->objeto_en_mano = objeto;
    if (c.arma) cartera->arma_en_mano = arma;
    if (c.hueso) cartera->hueso_en_mano = hueso;

    EXPECT_EQ(cartera->contiene_algo(), c.objeto || c.arma || c.hueso);
    Elemento* e = cartera->obtener_contenido();
    // An empty hand gives null, which is compared as "". In the ArmaAntesQueHueso row the content
    // is "Arma", yet contiene<Hueso> must still be true: the kind is asked of every slot, not just
    // of the first one filled.
    EXPECT_EQ(e ? e->gameObject().name() : std::string(), c.primero);
    EXPECT_EQ(cartera->contiene<Objeto>(), c.esObjeto);
    EXPECT_EQ(cartera->contiene<Arma>(), c.esArma);
    EXPECT_EQ(cartera->contiene<Hueso>(), c.esHueso);
    EXPECT_EQ(LlevaEnMano<Objeto>(world), c.esObjeto);
}

INSTANTIATE_TEST_SUITE_P(
    Cartera, Contenidos,
    ::testing::Values(Contenido{"Nada", false, false, false, "", false, false, false},
                      Contenido{"SoloUnHueso", false, false, true, "Hueso", false, false, true},
                      Contenido{"UnObjeto", true, false, false, "Objeto", true, false, false},
                      // A weapon is an object too.
                      Contenido{"UnArma", false, true, false, "Arma", true, true, false},
                      Contenido{"ObjetoAntesQueArma", true, true, false, "Objeto", true, true, false},
                      Contenido{"ArmaAntesQueHueso", false, true, true, "Arma", true, true, true}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(EnMano, WithoutAWalletNothingIsInHand) {
    world.Destroy(&cartera->gameObject());
    // The wallet gets a frame to go away before it is looked up; LlevaEnMano must then answer
    // false without a wallet to ask.
    Cuadros(1);
    EXPECT_EQ(servicio<Cartera>(world), nullptr);
    EXPECT_FALSE(LlevaEnMano<Objeto>(world));
}

TEST_F(EnMano, ASecondBottleShowsOnlyItsOwnModel) {
    auto* una = Nuevo<BotellaDePrueba>("Botella 1", {1, 0.1f, 2});
    auto* otra = Nuevo<BotellaDePrueba>("Botella 2", {-1, 0.1f, 2});
    otra->tipo = 2;
    Cuadros(1);
    EXPECT_TRUE(ModelosVisibles().empty());  // none at the start

    una->accion_general();
    EXPECT_EQ(ModelosVisibles(), std::vector<std::string>{"botella_1"});
    otra->accion_general();
    EXPECT_EQ(ModelosVisibles(), std::vector<std::string>{"botella_2"});
    // Taking the second bottle dropped the first, which is now falling.
    EXPECT_TRUE(una->enVuelo());

    otra->accion_secundaria(true);
    EXPECT_TRUE(ModelosVisibles().empty());
}

}  // namespace
}  // namespace noche::pruebas
