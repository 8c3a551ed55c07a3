// The wake-up notice (its text in each language and its timing to the frame) and the music's fade.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/ui/Text.h"
#include "game/CentroDeDatos.h"
#include "game/Pruebas.h"
#include "game/ManagerIdioma.h"
#include "pursuer/AvisoPsicopataDespierte.h"
#include "pursuer/Musica.h"
#include "pursuer/Psicopata.h"

namespace noche {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

constexpr float kFrame = 1 / 60.0f;

// The notice on a canvas, its label switched off, and a pursuer that only lends its knock-out time (its
// object is off, so it runs none of its own logic).
struct MundoAviso {
    explicit MundoAviso(std::optional<std::string> idioma = std::nullopt, float dormir = 20.0f,
                        bool conPsicopata = true) {
        if (idioma) {
            datos.Centro().GuardarString("i", *idioma);
            world.CreateGameObject("ManagerIdioma")->AddComponent<ManagerIdioma>();
        }
        if (conPsicopata) {
            GameObject* cuerpo = world.CreateGameObject("Psicopata");
            cuerpo->SetActive(false);
            cuerpo->AddComponent<Psicopata>()->tiempoDormir = dormir;
        }
        GameObject* etiqueta = world.CreateGameObject("Texto");
        texto = etiqueta->AddComponent<engine::Text>();
        etiqueta->SetActive(false);
        aviso = world.CreateGameObject("Canvas")->AddComponent<AvisoPsicopataDespierte>();
        aviso->texto = texto;
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    bool Visible() const { return texto->gameObject().activeSelf(); }

    pruebas::DatosTemporales datos;
    pruebas::MundoConDatos world{datos};
    engine::Text* texto = nullptr;
    AvisoPsicopataDespierte* aviso = nullptr;
};

struct Aviso : ::testing::Test, MundoAviso {};

TEST(AvisoTexto, ReadsTheWholeKnockOutTimeInTheCurrentLanguage) {
    struct Caso {
        std::optional<std::string> idioma;
        float dormir;
        std::string texto;
    };
    for (const Caso& c : {
             Caso{std::nullopt, 20.0f, "You have 20 seconds until the psychopath wakes up"},
             Caso{"en", 12.5f, "You have 12.5 seconds until the psychopath wakes up"},
             Caso{"es", 20.0f, "Tienes 20 segundos antes de que el psicópata despierte"},
             Caso{"es", 7.3f, "Tienes 7.3 segundos antes de que el psicópata despierte"},
         }) {
        SCOPED_TRACE(c.texto);
        MundoAviso m(c.idioma, c.dormir);
        m.aviso->Activar();
        EXPECT_EQ(m.texto->text, c.texto);
        EXPECT_TRUE(m.Visible());
    }
}

TEST_F(Aviso, ShowsTransparentForTwoSecondsOpaqueForFourThenFadesAndHides) {
    aviso->Activar();
    EXPECT_EQ(texto->color, glm::vec4(0, 0, 0, 0));
    Frames(119);
    EXPECT_EQ(texto->color, glm::vec4(0, 0, 0, 0));
    Frames(1);  // 2 s
    EXPECT_EQ(texto->color, glm::vec4(1, 1, 1, 1));
    Frames(239);
    EXPECT_EQ(texto->color, glm::vec4(1, 1, 1, 1));
    Frames(1);  // 6 s: each frame takes 3 × 1/60 of the way to transparent white
    EXPECT_FLOAT_EQ(texto->color.a, 0.95f);
    EXPECT_EQ(glm::vec3(texto->color), glm::vec3(1, 1, 1));
    // 0.95^44 is still above 0.1, 0.95^45 is not: the label goes off on the frame after the 45th step.
    Frames(44);
    EXPECT_LE(texto->color.a, 0.1f);
    EXPECT_TRUE(Visible());
    Frames(1);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(aviso->gameObject().activeSelf());
}

TEST(AvisoSinPsicopata, ShowsNothing) {
    MundoAviso m(std::nullopt, 20.0f, false);
    m.aviso->Activar();
    m.Frames(400);
    EXPECT_FALSE(m.Visible());
    EXPECT_TRUE(m.texto->text.empty());
}

// A looping second of sound, so "still playing" means something on the silent backend.
struct MusicaTest : ::testing::Test {
    static void SetUpTestSuite() {
        archivo =
            new fs::path(fs::temp_directory_path() / ("noche_musica_" + std::to_string(::getpid()) + ".wav"));
        engine::AudioData d;
        d.samples.assign(44100, 1000);
        const auto wav = engine::EncodeWav(d);
        ASSERT_TRUE(engine::WriteFileAtomically(*archivo, std::span<const std::byte>(wav)));
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove(*archivo, ec);
        delete archivo;
    }
    MusicaTest() {
        GameObject* g = world.CreateGameObject("Musica");
        fuente = g->AddComponent<engine::AudioSource>();
        fuente->setPlayOnAwake(false);
        fuente->setClip(&pista);
        fuente->setLoop(true);
        musica = g->AddComponent<Musica>();
        musica->fuente = fuente;
        world.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    static inline fs::path* archivo = nullptr;
    engine::World world;
    engine::AudioSystem audio{world};
    engine::AudioClip pista{"pista", *archivo};
    engine::AudioSource* fuente = nullptr;
    Musica* musica = nullptr;
};

TEST_F(MusicaTest, FadesToSilenceInTwoSecondsAndKeepsPlaying) {
    EXPECT_EQ(servicio<Musica>(world), musica);
    fuente->Play();
    ASSERT_TRUE(musica->CallOperation("DesvanecerMusica"));
    Frames(59);  // the first step is taken when the fade starts
    EXPECT_NEAR(fuente->volume(), 0.5f, 1e-4f);
    Frames(58);
    EXPECT_GT(fuente->volume(), 0.0f);
    Frames(3);
    EXPECT_EQ(fuente->volume(), 0.0f);
    EXPECT_TRUE(fuente->isPlaying());
}

TEST_F(MusicaTest, MusicAlreadySilentEndsTheFadeAtOnce) {
    fuente->setVolume(0.0f);
    // The exit door starts the routine itself.
    servicio<Musica>(world)->StartCoroutine(servicio<Musica>(world)->Desvanecer());
    fuente->setVolume(1.0f);
    Frames(10);
    EXPECT_EQ(fuente->volume(), 1.0f);
}

}  // namespace
}  // namespace noche
