// The screen's looks: the VHS pass's values per image (its shader, the jitter by the offset's sign, the
// rare roll of a still picture, the noise walk), its quality gate, the blood of a capture fading in 19
// single-precision steps every time it shows, and the real passes drawn by an offscreen GL context
// (skipped where none can be made).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/BloodScreen_Timer.h"
#include "effects/TV_Effect.h"
#include "effects/VHSCanvasControl.h"
#include "effects/VHS_Effect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/ui/Image.h"

namespace noche::pruebas {
namespace {

// A camera carrying the VHS pass over the scene's material and noise.
struct CamaraConVHS {
    explicit CamaraConVHS(std::uint32_t seed = 1, float desfase = 0.076f) : world(seed) {
        engine::RenderAssets::Configure(NOCHE_ASSETS_DIR);
        material.emplace(engine::Shader::Find("Hidden/VHS"));
        objeto = world.CreateGameObject("Camara");
        objeto->SetActive(false);
        camara = objeto->AddComponent<engine::Camera>();
        vhs = objeto->AddComponent<VHS_Effect>();
        vhs->_VHS_Material = &*material;
        vhs->_VHSNoise = &ruido;
        vhs->_verticalOffset = desfase;
        objeto->SetActive(true);
    }
    float Valor(const char* propiedad) const { return vhs->material()->GetFloat(propiedad); }

    engine::World world;
    std::optional<engine::Material> material;
    engine::Texture2D ruido{4, 4, glm::vec4(0.5f)};
    engine::GameObject* objeto = nullptr;
    engine::Camera* camara = nullptr;
    VHS_Effect* vhs = nullptr;
};

TEST(VHS_Effect, ScanLinesPickTheShaderWithLinesAndHandItTheirValues) {
    CamaraConVHS c;
    c.vhs->PrepararMaterial();
    EXPECT_EQ(c.vhs->material()->shader()->name(), "Hidden/VHS");
    c.vhs->_scan = true;
    c.vhs->_adjustLines = 3;
    c.vhs->_scanLinesColor = {0.1f, 0.2f, 0.3f, 0.4f};
    c.vhs->PrepararMaterial();
    EXPECT_EQ(c.vhs->material()->shader()->name(), "Hidden/VHSwithLines");
    EXPECT_EQ(c.vhs->material()->GetColor("_ScanLinesColor"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(c.Valor("_ScanLines"), 3.0f);
    // The rest of the pass's values, whichever shader.
    EXPECT_EQ(c.vhs->material()->GetTexture("_SecondaryTex"), &c.ruido);
    EXPECT_FLOAT_EQ(c.Valor("_Intensity"), 0.713f);
    EXPECT_FLOAT_EQ(c.Valor("_OffsetColor"), 0.0108f);
    EXPECT_FLOAT_EQ(c.Valor("_OffsetDistortion"), 1210.0f);
    c.vhs->_scan = false;
    c.vhs->PrepararMaterial();
    EXPECT_EQ(c.vhs->material()->shader()->name(), "Hidden/VHS");
    // The scene's material is left as it was: the pass draws with a copy of its own.
    EXPECT_EQ(c.material->GetFloat("_OffsetDistortion"), 0.0f);
    EXPECT_EQ(c.material->GetFloat("_OffsetNoiseX"), 0.0f);
}

// The picture jumps by up to the offset, in the offset's direction, every image; the first enabled image
// starts at the offset itself.
TEST(VHS_Effect, TheJitterFollowsTheSignOfTheOffset) {
    for (const float v : {0.05f, -0.05f}) {
        SCOPED_TRACE(v);
        CamaraConVHS c(1, v);
        EXPECT_EQ(c.Valor("_OffsetPosY"), v);
        float lo = 1, hi = -1;
        for (int i = 0; i < 400; ++i) {
            c.vhs->PrepararMaterial();
            lo = std::min(lo, c.Valor("_OffsetPosY"));
            hi = std::max(hi, c.Valor("_OffsetPosY"));
        }
        EXPECT_GE(lo, std::min(v, 0.0f));
        EXPECT_LE(hi, std::max(v, 0.0f));
        EXPECT_GT(hi - lo, 0.04f);  // spread over the whole range, not stuck at one end
    }
}

// At zero the picture holds still but for a rare roll, about one image in 150, of up to half the screen;
// the slider setting zero at run time holds it from the next image on.
TEST(VHS_Effect, AStillPictureRollsAboutOnceIn150Images) {
    CamaraConVHS c;
    c.vhs->PrepararMaterial();
    VHSCanvasControl* control = c.world.CreateGameObject("Deslizador")->AddComponent<VHSCanvasControl>();
    control->_vhs = c.vhs;
    control->VerticalOffset(0.0f);
    int saltos = 0;
    const int imagenes = 30000;
    for (int i = 0; i < imagenes; ++i) {
        c.vhs->PrepararMaterial();
        const float y = c.Valor("_OffsetPosY");
        ASSERT_LE(std::abs(y), 0.5f);
        saltos += y != 0.0f;
    }
    EXPECT_GT(saltos, imagenes / 150 / 2);
    EXPECT_LT(saltos, imagenes / 150 * 2);
}

// The noise's vertical place walks: each image moves it by at most 0.03 from where the last left it, so
// over many images it wanders beyond one step; the horizontal one is drawn afresh in [0, 0.6].
TEST(VHS_Effect, TheNoiseWalksAndTheSameSeedWalksTheSameWay) {
    auto camino = [](std::uint32_t seed) {
        CamaraConVHS c(seed);
        std::vector<float> ys;
        float antes = c.Valor("_OffsetNoiseY");
        for (int i = 0; i < 2000; ++i) {
            c.vhs->PrepararMaterial();
            const float y = c.Valor("_OffsetNoiseY");
            EXPECT_LE(std::abs(y - antes), 0.03f + 1e-6f);
            const float x = c.Valor("_OffsetNoiseX");
            EXPECT_GE(x, 0.0f);
            EXPECT_LE(x, 0.6f);
            antes = y;
            ys.push_back(y);
        }
        return ys;
    };
    const std::vector<float> a = camino(3);
    const auto [lo, hi] = std::minmax_element(a.begin(), a.end());
    EXPECT_GT(*hi - *lo, 0.1f);
    EXPECT_EQ(a, camino(3));
    EXPECT_NE(a, camino(4));
}

// The pass is on the camera only at the quality levels that want it, and follows a change of level.
TEST(VHS_Effect, ThePassRunsFromItsLowestLevelUp) {
    const int antes = engine::QualitySettings::GetQualityLevel();
    CamaraConVHS c;
    c.vhs->nivelMinimo = 1;
    engine::QualitySettings::SetQualityLevel(0);
    c.world.Step(1 / 60.0f);
    EXPECT_FALSE(c.camara->hasImageEffects());
    engine::QualitySettings::SetQualityLevel(1);
    c.world.Step(1 / 60.0f);
    EXPECT_TRUE(c.camara->hasImageEffects());
    c.vhs->setEnabled(false);
    EXPECT_FALSE(c.camara->hasImageEffects());
    engine::QualitySettings::SetQualityLevel(antes);
}

// ---- the blood of a capture ---------------------------------------------------------------------------

// Each showing fades from opaque in 19 decrements of 0.05 (one every tenth of a second of physics steps,
// which in single precision is six steps of 0.02) and hides itself: single precision takes the 19th to
// 0.0499998, under the 0.05 that hides it. A later showing starts from opaque again.
TEST(BloodScreen_Timer, EveryShowingFadesFromOpaqueIn19Decrements) {
    engine::World world;
    engine::GameObject* sangre = world.CreateGameObject("Sangre Estatica");
    sangre->SetActive(false);
    auto* imagen = sangre->AddComponent<engine::Image>();
    imagen->color = {0.5f, 0.0f, 0.0f, 0.25f};
    auto* timer = sangre->AddComponent<BloodScreen_Timer>();
    const float paso = world.time().fixedDeltaTime();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        sangre->SetActive(true);
        EXPECT_EQ(imagen->color.a, 1.0f);
        EXPECT_EQ(imagen->color.r, 0.5f);  // the colour stays, only its alpha fades
        float segundos = 0;
        float minimo = 1;
        while (sangre->activeSelf() && segundos < 60) {
            world.Step(paso);
            segundos += paso;
            if (sangre->activeSelf()) minimo = std::min(minimo, imagen->color.a);
        }
        EXPECT_FALSE(sangre->activeSelf());
        EXPECT_EQ(timer->decrementos(), 19);
        EXPECT_GE(segundos, 1.9f);
        EXPECT_LE(segundos, 2.4f);
        EXPECT_NEAR(minimo, 0.1f, 0.01f);
        world.StepSeconds(3.0f);  // some while later, the next capture
    }
}

// ---- the passes on a real picture -------------------------------------------------------------------

struct PasadasEnGL : ::testing::Test {
    static void SetUpTestSuite() {
        engine::RenderAssets::Configure(NOCHE_ASSETS_DIR);
        gl = engine::GLRenderer::Create({.size = {160, 90}, .offscreen = true}, &porQueNo).release();
    }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        if (!gl) GTEST_SKIP() << "no offscreen GL context: " << porQueNo;
        gl->SetScreenSize({160, 90});
        render = std::make_unique<engine::RenderSystem>(*gl);
        world.AddSubsystem(render.get());
        objeto = world.CreateGameObject("Camara");
        objeto->SetActive(false);
        camara = objeto->AddComponent<engine::Camera>();
        camara->backgroundColor = {0.5f, 0.5f, 0.5f, 1.0f};
    }
    void TearDown() override {
        if (render) world.RemoveSubsystem(render.get());
    }
    engine::Texture2D Imagen() {
        world.Step(1 / 60.0f);
        engine::Texture2D shot;
        std::string error;
        EXPECT_TRUE(render->CaptureScreen(shot, &error)) << error;
        return shot;
    }
    static bool Magenta(const engine::Texture2D& t) {
        const glm::vec4 p = t.GetPixel(t.width() / 2, t.height() / 2);
        return p.r > 0.9f && p.g < 0.1f && p.b > 0.9f;
    }

    static inline engine::GLRenderer* gl = nullptr;
    static inline std::string porQueNo;
    engine::World world;
    std::unique_ptr<engine::RenderSystem> render;
    engine::GameObject* objeto = nullptr;
    engine::Camera* camara = nullptr;
};

// Through the real shader with everything but the scan lines at zero, a grey picture comes out grey with
// one row in two of the lines' colour; with noise and colour drift it differs, and never as the error shader.
TEST_F(PasadasEnGL, TheVHSPassDrawsScanLinesAndTapeNoise) {
    const int antes = engine::QualitySettings::GetQualityLevel();
    engine::QualitySettings::SetQualityLevel(2);  // the full resolution, so rows are the screen's
    engine::Material material(engine::Shader::Find("Hidden/VHS"));
    auto* ruido = dynamic_cast<engine::Texture2D*>(engine::Assets::Get("Texture2D", "ruido_vhs"));
    ASSERT_NE(ruido, nullptr);
    auto* vhs = objeto->AddComponent<VHS_Effect>();
    vhs->_VHS_Material = &material;
    vhs->_VHSNoise = ruido;
    vhs->_textureIntensity = 0;
    vhs->_verticalOffset = 0.0001f;
    vhs->offsetColor = 0;
    vhs->_OffsetDistortion = 0;
    vhs->_scan = true;
    vhs->_adjustLines = 2;
    vhs->_scanLinesColor = {0, 0, 0, 1};
    objeto->SetActive(true);
    engine::Texture2D lineas = Imagen();
    ASSERT_FALSE(Magenta(lineas));
    int oscuras = 0, grises = 0;
    for (int y = 10; y < 80; ++y) {
        const float g = lineas.GetPixel(80, y).g;
        oscuras += g < 0.05f;
        grises += std::abs(g - 0.5f) < 0.03f;
    }
    EXPECT_NEAR(oscuras, 35, 3);
    EXPECT_NEAR(grises, 35, 3);

    vhs->_scan = false;
    vhs->_textureIntensity = 1;
    vhs->offsetColor = 0.02f;
    engine::Texture2D cinta = Imagen();
    ASSERT_FALSE(Magenta(cinta));
    int distintos = 0;
    for (int y = 0; y < cinta.height(); ++y)
        for (int x = 0; x < cinta.width(); ++x) distintos += std::abs(cinta.GetPixel(x, y).g - 0.5f) > 0.02f;
    EXPECT_GT(distintos, cinta.width() * cinta.height() / 4);
    engine::QualitySettings::SetQualityLevel(antes);
}

// The old television keeps the middle of a flat picture as it is and blacks out beyond its curved glass.
TEST_F(PasadasEnGL, TheTVPassCurvesTheScreen) {
    engine::Material material(engine::Shader::Find("Hidden/TV"));
    auto* tv = objeto->AddComponent<TV_Effect>();
    tv->_TV_Material = &material;
    tv->_hardScan = 0;
    tv->_resolution = 1;
    objeto->SetActive(true);
    engine::Texture2D imagen = Imagen();
    ASSERT_FALSE(Magenta(imagen));
    EXPECT_NEAR(imagen.GetPixel(80, 45).g, 0.5f, 0.02f);
    EXPECT_LT(imagen.GetPixel(0, 0).g, 0.02f);
}

}  // namespace
}  // namespace noche::pruebas
