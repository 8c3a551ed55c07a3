// The notice before a ghost-mode game: its text in each language and its fades at 60 frames a second.
#include <gtest/gtest.h>

#include <string>

#include "ads/AvisoGhostModeAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ManagerIdioma.h"
#include "game/Pruebas.h"

namespace noche::pruebas {
namespace {

struct Aviso {
    explicit Aviso(const char* idioma) : world(datos) {
        if (idioma) {
            manager = world.CreateGameObject("ManagerIdioma")->AddComponent<ManagerIdioma>();
            world.Step(1.0f / 60.0f);
            if (std::string(idioma) == "es") manager->Español();
        }
        engine::GameObject* etiqueta = world.CreateGameObject("Aviso");
        texto = etiqueta->AddComponent<engine::Text>();
        texto->text = "sin tocar";
        etiqueta->SetActive(false);
        aviso = world.CreateGameObject("Notice")->AddComponent<AvisoGhostModeAd>();
        aviso->texto = texto;
        world.Step(1.0f / 60.0f);
    }

    DatosTemporales datos;
    MundoConDatos world;
    ManagerIdioma* manager = nullptr;
    engine::Text* texto = nullptr;
    AvisoGhostModeAd* aviso = nullptr;
};

TEST(AvisoGhostModeAd, SpeaksTheCurrentLanguageAndEnglishWithoutAManager) {
    const struct {
        const char* idioma;
        const char* texto;
    } casos[] = {{nullptr, "When playing ghost mode, you will be shown an ad in 5 seconds."},
                 {"en", "When playing ghost mode, you will be shown an ad in 5 seconds."},
                 {"es", "Al jugar en modo fantasma, se te mostrará un anuncio en 5 segundos."}};
    for (const auto& c : casos) {
        Aviso a(c.idioma);
        a.aviso->Activar();
        EXPECT_TRUE(a.texto->gameObject().activeSelf()) << (c.idioma ? c.idioma : "none");
        EXPECT_EQ(a.texto->text, c.texto);
        // From transparent black, already one frame's step into the fade.
        EXPECT_LT(a.texto->color.a, 0.02f);
        EXPECT_LT(a.texto->color.r, 0.02f);
    }
}

// Each frame the fade-in closes 1.25 % of what is left until 0.9 (about 3 s), holds 1 s, then fades out
// by the whole frame time until 0.1 (about 2.2 s) and hides.
TEST(AvisoGhostModeAd, FadesInInAboutThreeSecondsAndOutInAboutTwoAtSixtyFps) {
    Aviso a(nullptr);
    a.aviso->Activar();
    const double inicio = a.world.time().timeAsDouble();
    double opaco = -1.0, oculto = -1.0;
    for (int frame = 0; frame < 60 * 10 && oculto < 0.0; ++frame) {
        a.world.Step(1.0f / 60.0f);
        const double t = a.world.time().timeAsDouble() - inicio;
        if (opaco < 0.0 && a.texto->color.a >= 0.9f) opaco = t;
        if (!a.texto->gameObject().activeSelf()) oculto = t;
    }
    EXPECT_NEAR(opaco, 3.05, 0.05);
    EXPECT_NEAR(oculto - opaco - 1.0, 2.2, 0.05);
    EXPECT_GT(a.texto->color.r, 0.95f);  // white on the way in and out
}

}  // namespace
}  // namespace noche::pruebas
