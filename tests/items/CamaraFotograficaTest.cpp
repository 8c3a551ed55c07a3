// The photo camera: two taps in a frame make one photo; the photo is the frame without the interface,
// a whole 24-bit PNG as "shared img.png" in the data directory; a photo that cannot be written, or taken
// where nothing draws, says so once and leaves the camera ready for the next.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataDirectory.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/render/backends/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "game/Eventos.h"
#include "game/UI_Canvas.h"
#include "items/CamaraFotografica.h"

namespace noche::pruebas {
namespace {

namespace fs = std::filesystem;

// A blue room under a HUD that covers the whole screen in red, the photo camera held (its object off,
// as in hand), drawn by `renderer`.
struct Fotografo {
    explicit Fotografo(engine::Renderer& renderer)
        : dir(fs::temp_directory_path() / ("noche-foto-" + std::to_string(::getpid()))), datos(dir), render(renderer) {
        fs::remove_all(dir);
        engine::RenderAssets::Configure(NOCHE_ASSETS_DIR);
        engine::ConfigureUiAssets(NOCHE_ASSETS_DIR);
        world.services().Provide(datos);
        world.AddSubsystem(&render);
        ui.emplace(world, render);
        auto* cam = world.CreateGameObject("Camara")->AddComponent<engine::Camera>();
        cam->backgroundColor = {0.1f, 0.2f, 0.9f, 1.0f};
        engine::GameObject* hud = world.CreateGameObject("Controles");
        canvas = hud->AddComponent<engine::Canvas>();
        hud->AddComponent<UI_Canvas>();
        engine::GameObject* tapa = world.CreateGameObject("Tapa");
        tapa->transform().SetParent(&hud->transform(), false);
        auto* rect = tapa->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        tapa->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
        engine::GameObject* objeto = world.CreateGameObject("Camara Fotografica");
        objeto->SetActive(false);
        camara = objeto->AddComponent<CamaraFotografica>();
        suscripcion = world.events().On<FotoTomada>(
            [this](const FotoTomada& e) { fotos.push_back({std::string(e.ruta), e.ok}); });
    }
    ~Fotografo() {
        world.RemoveSubsystem(&render);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path Archivo() const { return dir / "shared img.png"; }

    struct Foto {
        std::string ruta;
        bool ok;
    };
    fs::path dir;
    engine::DataDirectory datos;
    engine::World world;
    engine::RenderSystem render;
    std::optional<engine::UiRenderer> ui;
    engine::Canvas* canvas = nullptr;
    CamaraFotografica* camara = nullptr;
    std::vector<Foto> fotos;
    engine::Subscription suscripcion;
};

struct CamaraFotograficaGL : ::testing::Test {
    void SetUp() override {
        gl = engine::GLRenderer::Create({.size = {160, 90}, .offscreen = true}, &porQueNo);
        if (!gl) GTEST_SKIP() << "no offscreen GL context: " << porQueNo;
        f.emplace(*gl);
    }
    void TearDown() override { f.reset(); }
    std::string porQueNo;
    std::unique_ptr<engine::GLRenderer> gl;
    std::optional<Fotografo> f;
};

TEST_F(CamaraFotograficaGL, TwoTapsInAFrameMakeOnePhotoOfTheFrameWithoutTheInterface) {
    f->world.Step(1 / 60.0f);
    f->camara->TomarFotografia();
    f->camara->TomarFotografia();
    EXPECT_TRUE(f->camara->fotografiando_ahora());
    f->world.StepSeconds(0.2f);
    ASSERT_EQ(f->fotos.size(), 1u);
    EXPECT_TRUE(f->fotos[0].ok);
    EXPECT_EQ(fs::path(f->fotos[0].ruta), f->Archivo());
    EXPECT_FALSE(f->camara->fotografiando_ahora());
    EXPECT_TRUE(f->canvas->enabled());  // the interface is back

    std::ifstream in(f->Archivo(), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], 2);  // PNG colour type 2: RGB, no alpha
    engine::Texture2D foto;
    ASSERT_TRUE(foto.LoadImage(bytes));
    EXPECT_EQ(foto.width(), 160);
    EXPECT_EQ(foto.height(), 90);
    int sala = 0;
    for (int y = 0; y < foto.height(); ++y)
        for (int x = 0; x < foto.width(); ++x) {
            const glm::vec4 p = foto.GetPixel(x, y);
            sala += p.b > 0.8f && p.r < 0.2f;
        }
    EXPECT_EQ(sala, foto.width() * foto.height());  // the room, and nothing of the red HUD over it
    // The next frame shows the HUD again.
    engine::Texture2D pantalla;
    ASSERT_TRUE(f->render.CaptureScreen(pantalla));
    EXPECT_GT(pantalla.GetPixel(80, 45).r, 0.9f);
}

TEST_F(CamaraFotograficaGL, APhotoThatCannotBeWrittenSaysSoAndTheNextOneIsTaken) {
    fs::create_directories(f->Archivo() / "ocupado");  // a folder where the photo would go
    engine::LogCapture log;
    f->world.Step(1 / 60.0f);
    f->camara->TomarFotografia();
    f->world.StepSeconds(0.2f);
    ASSERT_EQ(f->fotos.size(), 1u);
    EXPECT_FALSE(f->fotos[0].ok);
    EXPECT_FALSE(f->camara->fotografiando_ahora());
    EXPECT_TRUE(f->canvas->enabled());
    EXPECT_TRUE(log.Contains("shared img.png not taken"));
    fs::remove_all(f->Archivo());
    f->camara->TomarFotografia();
    f->world.StepSeconds(0.2f);
    ASSERT_EQ(f->fotos.size(), 2u);
    EXPECT_TRUE(f->fotos[1].ok);
    EXPECT_TRUE(fs::is_regular_file(f->Archivo()));
}

// Where nothing draws there is no picture to keep: the photo is refused, not written black.
TEST(CamaraFotografica, WithoutAPictureThePhotoFailsAndTheCameraStaysReady) {
    engine::NullRenderer nulo({160, 90});
    Fotografo f(nulo);
    engine::LogCapture log;
    f.world.Step(1 / 60.0f);
    for (int vez = 1; vez <= 2; ++vez) {
        f.camara->TomarFotografia();
        f.world.StepSeconds(0.2f);
        ASSERT_EQ(f.fotos.size(), static_cast<std::size_t>(vez));
        EXPECT_FALSE(f.fotos.back().ok);
        EXPECT_FALSE(f.camara->fotografiando_ahora());
    }
    EXPECT_TRUE(log.Contains("nothing draws in this run"));
    EXPECT_FALSE(fs::exists(f.Archivo()));
    EXPECT_TRUE(f.canvas->enabled());
}

}  // namespace
}  // namespace noche::pruebas
