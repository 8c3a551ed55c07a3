// The pursuer's body: the knock-out and the recovery, grabbing and dragging a bone, and the body prefab.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/geometric.hpp>

#include "MundoPsicopata.h"
#include "engine/app/AssetKinds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "items/Cartera.h"
#include "player/FP_Controller.h"
#include "items/DispararRigidbody.h"
#include "pursuer/DragRigidbody.h"
#include "items/Hueso.h"
#include "game/Layers.h"

namespace noche::pruebas {
namespace {

int FramesDe(float s) {
    return static_cast<int>(std::lround(s * MundoPsicopata::kFps));
}

// Two bones under the pursuer (an arm that can be grabbed, a chest that cannot), the knife, the wallet,
// the player's movement controller and a main camera looking at the arm.
struct UnCuerpo : ::testing::Test, MundoPsicopata {
    engine::Material difuso, transparente;
    Cartera* cartera = nullptr;
    FP_Controller* controlador = nullptr;
    DragRigidbody* arrastre = nullptr;
    Hueso* brazo = nullptr;
    Hueso* pecho = nullptr;
    engine::MeshRenderer* cuchillo = nullptr;

    static constexpr glm::vec3 kBrazo{0.6f, 1.2f, 0.0f};

    UnCuerpo() {
        cartera = world.CreateGameObject("Cartera")->AddComponent<Cartera>();
        // Only its walking speed matters here.
        engine::GameObject* c = world.CreateGameObject("Controlador");
        c->SetActive(false);
        controlador = c->AddComponent<FP_Controller>();
        controlador->walkSpeed = 6.5f;
        engine::GameObject* camara = world.CreateGameObject("Camara");
        camara->setTag("MainCamera");
        camara->transform().setPosition(kBrazo + glm::vec3(0, 0, -2));

        antesDeDespertar = [this](engine::GameObject& g) {
            arrastre = g.AddComponent<DragRigidbody>();
            arrastre->setEnabled(false);
            brazo = NuevoHueso(g, "Brazo", kBrazo, Hueso::Tipo::Agarrable);
            pecho = NuevoHueso(g, "Pecho", {0, 1.2f, 0}, Hueso::Tipo::No_Agarrable);
            engine::GameObject* k = world.CreateGameObject("Cuchillo");
            k->transform().SetParent(&g.transform(), false);
            cuchillo = k->AddComponent<engine::MeshRenderer>();
            cuchillo->materials = {&difuso};
            psicopata->psicopata_difuso = &difuso;
            psicopata->psicopata_transparente = &transparente;
        };
    }

    Hueso* NuevoHueso(engine::GameObject& padre, const std::string& nombre, glm::vec3 local,
                      Hueso::Tipo tipo) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->setTag("Hueso");
        g->setLayer(capa::Hueso);
        g->transform().SetParent(&padre.transform(), false);
        g->transform().setLocalPosition(local);
        g->transform().setLocalEulerAngles({0, 0, 30});
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
        g->AddComponent<engine::SphereCollider>()->setRadius(0.15f);
        g->AddComponent<DispararRigidbody>();
        auto* h = g->AddComponent<Hueso>();
        h->tipo = tipo;
        return h;
    }
};

TEST_F(UnCuerpo, ElDesmayoDuraTiempoDormirSeDesvaneceAlFinalYSeLevantaEnElPuntoMasLejano) {
    Montar({5, 1.01f, -15});  // waypoint A is the farther one from the player
    Frames(1);
    psicopata->despertar();
    Frames(30);
    ASSERT_TRUE(En(patrulla));

    brazo->aplicar_fuerza({0, 0, 1});
    EXPECT_TRUE(psicopata->desmayado);
    EXPECT_FALSE(agente->enabled());
    EXPECT_TRUE(arrastre->enabled());
    for (Hueso* h : {brazo, pecho}) EXPECT_FALSE(h->cuerpo()->isKinematic()) << h->name();
    EXPECT_NEAR(brazo->cuerpo()->velocity().z, 1.7f, 1e-4f);

    // tiempoDormir is 10: the last 3 s fade the body out.
    EXPECT_EQ(FramesHasta([&] { return cuchillo->sharedMaterial() == &transparente; }, 10), FramesDe(7));
    Frames(FramesDe(1.5f));
    EXPECT_NEAR(transparente.color().a, 0.5f, 0.05f);
    EXPECT_EQ(FramesHasta([&] { return !psicopata->desmayado; }, 5), FramesDe(1.5f));
    EXPECT_LT(glm::distance(cuerpo->transform().position(), puntoA->position()), 0.1f);
    Frames(2);  // the fade's last physics step puts the usual material back
    EXPECT_EQ(cuchillo->sharedMaterial(), &difuso);
    EXPECT_TRUE(agente->enabled());
    EXPECT_FALSE(arrastre->enabled());
    for (Hueso* h : {brazo, pecho}) {
        SCOPED_TRACE(h->name());
        EXPECT_TRUE(h->cuerpo()->isKinematic());
        EXPECT_NEAR(h->transform().localEulerAngles().z, 30.0f, 1e-3f);
    }
    EXPECT_LT(glm::distance(brazo->transform().localPosition(), kBrazo), 1e-4f);
}

TEST_F(UnCuerpo, SoloUnHuesoAgarrableSeOfreceYSeSueltaEnElFotogramaEnQueSeLevanta) {
    Montar();
    Frames(2);
    EXPECT_EQ(brazo->accion, Elemento::Accion::SinAccion);
    EXPECT_EQ(pecho->accion, Elemento::Accion::SinAccion);

    psicopata->ragdoll(true);
    Frames(1);
    EXPECT_EQ(brazo->accion, Elemento::Accion::Agarrar);
    EXPECT_EQ(pecho->accion, Elemento::Accion::SinAccion);
    // Offering nothing keeps the bone where the shots reach it.
    EXPECT_EQ(pecho->gameObject().layer(), capa::Hueso);

    brazo->accion_general();
    EXPECT_EQ(cartera->hueso_en_mano, brazo);
    EXPECT_TRUE(arrastre->arrastrar);
    pecho->accion_secundaria(true);  // not the one held
    EXPECT_EQ(cartera->hueso_en_mano, brazo);

    ASSERT_GT(FramesHasta([&] { return !psicopata->desmayado || !cartera->hueso_en_mano; }, 12), 0);
    EXPECT_FALSE(psicopata->desmayado);
    EXPECT_EQ(cartera->hueso_en_mano, nullptr);
    EXPECT_FALSE(arrastre->arrastrar);
    Frames(1);
    EXPECT_EQ(brazo->accion, Elemento::Accion::SinAccion);
}

TEST_F(UnCuerpo, ArrastrandoSeCaminaAVelocidadDosYLuegoVuelveLaDeAntes) {
    Montar();
    Frames(1);
    psicopata->ragdoll(true);
    brazo->accion_general();
    Frames(1);
    ASSERT_TRUE(arrastre->esta_arrastrando);
    ASSERT_NE(arrastre->joint(), nullptr);
    EXPECT_EQ(arrastre->joint()->connectedBody, brazo->cuerpo());
    EXPECT_EQ(controlador->walkSpeed, 2.0f);
    EXPECT_EQ(brazo->cuerpo()->drag(), 10.0f);
    controlador->walkSpeed = 4.0f;  // a slow zone has its say
    Frames(1);
    EXPECT_EQ(controlador->walkSpeed, 2.0f);
    // Held a metre ahead of the camera, the arm does not fall to the floor.
    Frames(60);
    EXPECT_GT(brazo->transform().position().y, 0.6f);

    brazo->accion_secundaria(false);
    Frames(1);
    EXPECT_FALSE(arrastre->esta_arrastrando);
    EXPECT_EQ(controlador->walkSpeed, 6.5f);
    EXPECT_EQ(arrastre->joint()->connectedBody, nullptr);
    EXPECT_EQ(brazo->cuerpo()->drag(), 0.0f);
}

// A shot pulls the bone along the shot for a tenth of a second; without a wall behind nothing happens.
TEST_F(UnCuerpo, UnDisparoTiraDelHuesoUnDecimoDeSegundo) {
    Caja("Pared", {0, 1.5f, 5}, {10, 3, 0.2f});
    Montar();
    Frames(1);
    psicopata->ragdoll(true);
    auto* tiro = brazo->GetComponent<DispararRigidbody>();
    const glm::vec3 origen = kBrazo + glm::vec3(0, 0, -3);
    tiro->disparar(origen, {0, 0, -1}, 1.5f, brazo->transform().position());  // away from the wall
    EXPECT_EQ(tiro->resorte(), nullptr);

    tiro->disparar(origen, {0, 0, 1}, 1.5f, brazo->transform().position());
    ASSERT_NE(tiro->resorte(), nullptr);
    EXPECT_EQ(tiro->resorte()->connectedBody, brazo->cuerpo());
    // 1.5 past the bone, within the wall at z 4.9.
    EXPECT_NEAR(tiro->resorte()->transform().position().z, 1.5f, 1e-3f);
    Frames(FramesDe(0.1f) - 1);
    EXPECT_EQ(tiro->resorte()->connectedBody, brazo->cuerpo());
    Frames(1);
    EXPECT_EQ(tiro->resorte()->connectedBody, nullptr);
    // Farther than the wall: the pull stops at it.
    tiro->disparar(origen, {0, 0, 1}, 20.0f, brazo->transform().position());
    EXPECT_NEAR(tiro->resorte()->transform().position().z, 4.9f, 0.05f);
}

// The body prefab as the loader builds it under a pursuer: seven bones that stand still, fall together
// as a ragdoll and go back in place.
TEST(CuerpoPsicopata, ElPrefabCaeEnteroYVuelveASuSitio) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("noche_cuerpo_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directory_symlink(fs::absolute(NOCHE_ASSETS_DIR) / "prefabs", dir / "prefabs");
    fs::create_directories(dir / "project");
    for (const char* f : {"layers.json", "tags.json"})
        fs::copy_file(fs::path(NOCHE_ASSETS_DIR) / "project" / f, dir / "project" / f);
    std::ofstream(dir / "project" / "scenes.json") << R"({"scenes": ["Cuerpo"]})";
    std::ofstream(dir / "scenes" / "Cuerpo.json") << R"({"objects": [
        {"name": "Suelo", "layer": "PisoAgente", "tag": "Piso", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
        {"id": 3, "name": "Sotano", "position": [5, 0, 5]},
        {"name": "Psicopata", "components": [{"type": "Psicopata", "fields": {"tiempoDormir": 60,
           "punto_sotano": 3, "fuentePasos": 4, "fuenteExtra": 4}}],
         "children": [{"name": "Cuerpo", "prefab": "CuerpoPsicopata"},
                      {"id": 4, "name": "Voz", "components": [{"type": "AudioSource"}]}]}]})";

    std::string error;
    ASSERT_TRUE(engine::ConfigureAssetKinds(NOCHE_ASSETS_DIR, &error)) << error;
    engine::FileSceneSource files{dir};
    ASSERT_TRUE(files.LoadProject(&error)) << error;
    engine::World world;
    engine::PhysicsWorld physics{world};
    world.scenes().SetSource(&files);
    ASSERT_TRUE(world.scenes().LoadSceneNow("Cuerpo", engine::LoadSceneMode::Single, &error)) << error;
    world.Step(1.0f / 60);

    auto* psicopata = world.FindObjectOfType<Psicopata>();
    ASSERT_NE(psicopata, nullptr);
    ASSERT_EQ(psicopata->cuerpo().size(), 7u);
    EXPECT_NE(psicopata->mesh_psicopata, nullptr);
    EXPECT_NE(psicopata->mesh_cuchillo, nullptr);
    EXPECT_NE(psicopata->mesh_gancho, nullptr);
    std::vector<glm::vec3> antes;
    for (Hueso* h : psicopata->cuerpo()) {
        SCOPED_TRACE(h->name());
        EXPECT_EQ(h->gameObject().layer(), capa::Hueso);
        EXPECT_TRUE(h->CompareTag("Hueso"));
        ASSERT_NE(h->cuerpo(), nullptr);
        EXPECT_TRUE(h->cuerpo()->isKinematic());
        EXPECT_NE(h->GetComponent<DispararRigidbody>(), nullptr);
        antes.push_back(h->transform().localPosition());
    }
    world.StepSeconds(1.0f, 60);
    for (std::size_t i = 0; i < antes.size(); ++i)
        EXPECT_LT(glm::distance(psicopata->cuerpo()[i]->transform().localPosition(), antes[i]), 1e-4f);

    // A shot in the chest.
    psicopata->cuerpo()[1]->aplicar_fuerza({0, 0, 3});
    world.StepSeconds(3.0f, 60);
    const glm::vec3 pelvis = psicopata->cuerpo()[0]->transform().position();
    for (Hueso* h : psicopata->cuerpo()) {
        SCOPED_TRACE(h->name());
        const glm::vec3 p = h->transform().position();
        EXPECT_LT(p.y, 0.6f);                       // lying on the floor
        EXPECT_GT(p.y, -0.05f);                     // not through it
        EXPECT_LT(glm::distance(p, pelvis), 1.2f);  // still one body
    }
    psicopata->ragdoll(false);
    world.Step(1.0f / 60);
    for (std::size_t i = 0; i < antes.size(); ++i)
        EXPECT_LT(glm::distance(psicopata->cuerpo()[i]->transform().localPosition(), antes[i]), 1e-3f);

    fs::remove_all(dir);
}

}  // namespace
}  // namespace noche::pruebas
