// The pursuer's figure: the skinned model on the body prefab's bones, and its clips following what the
// pursuer does (the walk turning into a run, the stab, standing up after a knock-out).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "MundoPsicopata.h"
#include "engine/animation/Animator.h"
#include "engine/app/AssetKinds.h"
#include "engine/io/Assets.h"
#include "engine/io/SceneFile.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "items/Hueso.h"

namespace noche::pruebas {
namespace {

// Hears the knife's strike, as the house's EventosAudio does.
class Filo : public engine::Behaviour {
    NOCHE_COMPONENT(Filo)
public:
    int golpes = 0;
    void reproducir_audio(int) { ++golpes; }
};
NOCHE_REGISTER(Filo, engine::Operation("reproducir_audio", &Filo::reproducir_audio))

namespace fs = std::filesystem;

// The test world's pursuer wearing the real body prefab as "Modelo", with the game's controller.
struct UnaFigura : ::testing::Test, MundoPsicopata {
    fs::path dir = fs::temp_directory_path() / ("noche_figura_" + std::to_string(::getpid()));
    engine::FileSceneSource files{dir};
    engine::Animator* animator = nullptr;
    Filo* filo = nullptr;
    engine::GameObject* modelo = nullptr;

    UnaFigura() {
        fs::create_directories(dir / "scenes");
        fs::create_directory_symlink(fs::absolute(NOCHE_ASSETS_DIR) / "prefabs", dir / "prefabs");
        fs::create_directories(dir / "project");
        for (const char* f : {"layers.json", "tags.json"})
            fs::copy_file(fs::path(NOCHE_ASSETS_DIR) / "project" / f, dir / "project" / f);
        std::ofstream(dir / "project" / "scenes.json") << R"({"scenes": ["Figura"]})";
        std::ofstream(dir / "scenes" / "Figura.json")
            << R"({"objects": [{"name": "Modelo", "position": [30, 0, 30], "prefab": "CuerpoPsicopata"}]})";
        antesDeDespertar = [this](engine::GameObject& g) {
            std::string error;
            ASSERT_TRUE(engine::ConfigureAssetKinds(NOCHE_ASSETS_DIR, &error)) << error;
            ASSERT_TRUE(files.LoadProject(&error)) << error;
            world.scenes().SetSource(&files);
            ASSERT_TRUE(world.scenes().LoadSceneNow("Figura", engine::LoadSceneMode::Additive, &error)) << error;
            modelo = world.Find("Modelo");
            ASSERT_NE(modelo, nullptr);
            modelo->transform().SetParent(&g.transform(), false);
            modelo->transform().setLocalPosition({0, 0, 0});
            filo = g.AddComponent<Filo>();
            animator = g.AddComponent<engine::Animator>();
            animator->runtimeAnimatorController =
                dynamic_cast<engine::AnimatorController*>(engine::Assets::Get("AnimatorController", "Psicopata"));
            ASSERT_NE(animator->runtimeAnimatorController, nullptr);
        };
    }
    ~UnaFigura() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    engine::Transform& Hueso(const char* ruta) { return *modelo->transform().Find(ruta); }
    // How far an elbow is bent, in degrees.
    float Codo() { return glm::degrees(glm::angle(Hueso("Brazo Derecho/Codo Derecho").localRotation())); }
    // The most the elbow bends over `segundos`.
    float CodoMasDoblado(float segundos) {
        float mas = 0.0f;
        for (int i = 0; i < static_cast<int>(segundos * kFps); ++i) {
            Frames(1);
            mas = std::max(mas, Codo());
        }
        return mas;
    }
};

TEST_F(UnaFigura, ElModeloSeAtaALosHuesosDelCuerpoPorSusNombres) {
    Montar();
    ASSERT_FALSE(HasFatalFailure());
    auto* figura = dynamic_cast<engine::SkinnedMeshRenderer*>(psicopata->mesh_psicopata);
    ASSERT_NE(figura, nullptr);
    ASSERT_NE(figura->mesh, nullptr);
    const engine::Mesh& mesh = *figura->mesh;
    ASSERT_TRUE(mesh.isSkinned());
    EXPECT_LT(mesh.triangleCount(), 5000u);
    EXPECT_NEAR(mesh.bounds().max.y, 1.86f, 0.03f);  // a tall man, his boots on the floor
    EXPECT_NEAR(mesh.bounds().min.y, 0.0f, 0.02f);
    ASSERT_EQ(mesh.boneNames.size(), 11u);
    ASSERT_EQ(figura->bones.size(), mesh.boneNames.size());
    for (std::size_t i = 0; i < figura->bones.size(); ++i) {
        ASSERT_NE(figura->bones[i], nullptr) << mesh.boneNames[i];
        EXPECT_EQ(figura->bones[i]->name(), mesh.boneNames[i]);
    }
    // Every ragdoll bone drives the figure.
    ASSERT_EQ(psicopata->cuerpo().size(), 7u);
    for (noche::Hueso* h : psicopata->cuerpo())
        EXPECT_NE(std::find(figura->bones.begin(), figura->bones.end(), &h->transform()), figura->bones.end()) << h->name();
    // Standing as it was modelled, each bone's matrix is the body's own: the figure is drawn as made.
    for (const glm::mat4& m : figura->UpdatePalette())
        for (int c = 0; c < 4; ++c)
            EXPECT_LT(glm::length(m[c] - modelo->transform().localToWorldMatrix()[c]), 1e-4f);
    // One material a part, the eyes glowing.
    ASSERT_EQ(figura->materials.size(), mesh.submeshes.size());
    auto ojos = std::find_if(figura->materials.begin(), figura->materials.end(),
                             [](engine::Material* m) { return m && m->name == "modelos/psicopata/Ojos"; });
    ASSERT_NE(ojos, figura->materials.end());
    EXPECT_GT((*ojos)->GetColor("_EmissionColor").r, 0.5f);
    // The knife is in the right hand and goes where the forearm goes.
    ASSERT_NE(psicopata->mesh_cuchillo, nullptr);
    EXPECT_EQ(psicopata->mesh_cuchillo->transform().parent(), &Hueso("Brazo Derecho/Codo Derecho"));
    EXPECT_EQ(psicopata->mesh_cuchillo->mesh->submeshes.size(), 3u);
}

TEST_F(UnaFigura, AlPerseguirElPasoSeVuelveCarrera) {
    Montar();
    ASSERT_FALSE(HasFatalFailure());
    Frames(1);
    psicopata->despertar();
    Frames(30);
    ASSERT_TRUE(En(patrulla));
    // Patrolling at 2: a walk, the knife arm a little bent.
    EXPECT_NEAR(animator->GetFloat("Velocidad"), 2.0f, 0.1f);
    EXPECT_TRUE(animator->IsInState("Moverse"));
    EXPECT_LT(CodoMasDoblado(1.0f), 40.0f);

    psicopata->nuevo_ruido(glm::vec3(-15, 0, 15), true);
    ASSERT_TRUE(En(persecucion));
    // Speeding up to 4 the pose goes over to the run: elbows bent high.
    Frames(10);
    const float subiendo = animator->GetFloat("Velocidad");
    EXPECT_GT(subiendo, 2.0f);
    Frames(20);
    EXPECT_NEAR(animator->GetFloat("Velocidad"), 4.0f, 0.1f);
    EXPECT_GT(CodoMasDoblado(1.0f), 75.0f);
}

TEST_F(UnaFigura, ElAtaqueEntraLevantandoElCuchilloYGolpeaUnaVez) {
    Montar();
    ASSERT_FALSE(HasFatalFailure());
    Frames(10);
    const float hombro = Hueso("Brazo Derecho").localPosition().y;
    animator->SetInteger("Estado", 2);
    Frames(3);
    EXPECT_TRUE(animator->IsInTransition());
    Frames(10);
    EXPECT_TRUE(animator->IsInState("Atacar"));
    // Raised over the head before it comes down.
    EXPECT_GT(Hueso("Brazo Derecho").localPosition().y, hombro + 0.3f);
    EXPECT_EQ(filo->golpes, 0);
    Frames(12);
    EXPECT_EQ(filo->golpes, 1);
    Frames(120);
    EXPECT_EQ(filo->golpes, 1);
}

TEST_F(UnaFigura, AlVolverEnSiSeLevantaDelSueloAntesDeSeguir) {
    Montar();
    ASSERT_FALSE(HasFatalFailure());
    Frames(1);
    psicopata->despertar();
    Frames(30);
    psicopata->ragdoll(true);
    // tiempoDormir is 10.
    ASSERT_GT(FramesHasta([&] { return !psicopata->desmayado; }, 11), 0);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Levantarse"));
    EXPECT_LT(Hueso("Pelvis").localPosition().y, 0.4f);  // still lying
    EXPECT_TRUE(agente->isStopped());
    EXPECT_EQ(animator->speed, 1.0f);
    ASSERT_GT(FramesHasta([&] { return animator->IsInState("Moverse"); }, 2.5f), 0);
    EXPECT_NEAR(Hueso("Pelvis").localPosition().y, 0.95f, 0.05f);
    Frames(1);
    EXPECT_FALSE(agente->isStopped());
    // Back on the far waypoint it searches round at the search's pace, set while it was getting up.
    EXPECT_TRUE(En(alerta));
    EXPECT_EQ(animator->speed, 0.5f);
}

}  // namespace
}  // namespace noche::pruebas
