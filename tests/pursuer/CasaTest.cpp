// The pursuer's house "Scene", built by the real loader and run headless.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/AssetKinds.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/SceneFile.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/EstadoEscena.h"
#include "items/Elemento.h"
#include "items/ObjetosEnMano.h"
#include "pursuer/EstadoPatrulla.h"
#include "pursuer/Psicopata.h"
#include "game/Layers.h"

namespace noche::pruebas {
namespace {

// Loads the whole house from the asset folder for each test and checks that its data fits what the
// game code expects. The tests look up the scene's own components, then compare them with the
// navigation mesh, the animator controllers and the layers. Only the pursuer's test lets time run;
// the others inspect the scene as loaded. SetUp must finish first, because the tests rely on the
// loaded scene and on the subsystems attached to its world.
struct CasaCargada : ::testing::Test {
    // The source and the input are in place before the scene loads, and the navigation cache is
    // turned off before it too. A failed ASSERT here ends the setup and the test body does not
    // run, so the tests need not check the loading again.
    void SetUp() override {
        navigation.useCache = false;
        std::string error;
        ASSERT_TRUE(engine::ConfigureAssetKinds(NOCHE_ASSETS_DIR, &error)) << error;
        ASSERT_TRUE(files.LoadProject(&error)) << error;
        world.scenes().SetSource(&files);
        world.AddSubsystem(&input);
        ASSERT_TRUE(world.scenes().LoadSceneNow("Scene", engine::LoadSceneMode::Single, &error)) << error;
    }
    // The input is declared last and so destroyed first; it has to leave the world before that.
    void TearDown() override { world.RemoveSubsystem(&input); }

    // The order of these members matters. The world keeps a pointer to the file source, so the
    // source must outlive it; physics and navigation take the world by reference, so they come
    // after it and are destroyed before it.
    engine::FileSceneSource files{NOCHE_ASSETS_DIR};
    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::NavigationSystem navigation{world};
    engine::Input input;
};

TEST_F(CasaCargada, ElPerseguidorLlegaATodaLaCasaYDespiertaAPatrullar) {
    ASSERT_NE(navigation.navMesh(), nullptr);

    auto* psicopata = world.FindObjectOfType<Psicopata>();
    ASSERT_NE(psicopata, nullptr);
    auto* patrulla = psicopata->GetComponent<EstadoPatrulla>();
    ASSERT_NE(patrulla, nullptr);
    ASSERT_GE(patrulla->puntos_de_camino.size(), 2u);
    ASSERT_NE(psicopata->punto_sotano, nullptr);

    // Every waypoint (both floors) and the basement, reached through its ghost passage, lie on one mesh.
    std::vector<engine::Transform*> destinos = patrulla->puntos_de_camino;
    // The list is a copy, so adding the basement does not give the pursuer another waypoint.
    destinos.push_back(psicopata->punto_sotano);
    for (engine::Transform* t : destinos) {
        SCOPED_TRACE(t->gameObject().name());
        engine::NavMeshPath path;
        // Finding a path is not enough: the status must also be Complete, meaning that the path
        // gets all the way to the point.
        ASSERT_TRUE(navigation.CalculatePath(psicopata->transform().position(), t->position(), path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete);
    }

    // The two steps bracket the wake-up at about 40 s: no state yet at 39.9, patrolling by 40.1.
    world.StepSeconds(39.9f);
    EXPECT_EQ(psicopata->estadoActual(), nullptr);
    world.StepSeconds(0.2f);
    EXPECT_EQ(psicopata->estadoActual(), patrulla);
}

// The hands show a model by its place among the registry's children, and each plays a named state.
TEST_F(CasaCargada, LasManosEstanEnSuOrdenConSusEstados) {
    // Row i belongs to model i, so moving a model in the scene breaks the match. A row lists the
    // states that must exist, and others in the controller do not matter. The empty row, at index
    // 12, still requires a model with an animator and a controller.
    const std::vector<std::vector<std::string_view>> estados = {{"E_Bambu"},
                                                                {"E_Martillo"},
                                                                {"E_Pinza"},
                                                                {"E_Codigo"},
                                                                {"E_Llave"},
                                                                {"E_Llave"},
                                                                {"E_Llave", "BasementKey"},
                                                                {"E_Tenaza"},
                                                                {"E_Caja"},
                                                                {"E_Escopeta", "D_Escopeta"},
                                                                {"E_Agarrar"},
                                                                {"E_Soplete", "C_Soplete", "S_Soplete"},
                                                                {},
                                                                {"E_Botella_1"},
                                                                {"E_Botella_2"},
                                                                {"E_Botella_3"},
                                                                {"E_Agarrar"}};
    // This stops the test when the counts differ, since the loop uses the same index for both
    // lists.
    ASSERT_EQ(estados.size(), servicio<ObjetosEnMano>(world)->modelos.size());
    for (std::size_t i = 0; i < estados.size(); ++i) {
        engine::GameObject* modelo = servicio<ObjetosEnMano>(world)->modelos[i];
        ASSERT_NE(modelo, nullptr) << i;
        SCOPED_TRACE(modelo->name());
        auto* animator = modelo->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->runtimeAnimatorController, nullptr);
        // Only the first layer is searched, so a state that sits in another layer counts as
        // missing.
        for (std::string_view estado : estados[i])
            EXPECT_GE(animator->runtimeAnimatorController->layers.front().FindState(estado), 0) << estado;
    }
}

// Every spot the scene state may show is an element the view ray can meet.
TEST_F(CasaCargada, CadaLugarDeHerramientaEsUnElementoVisible) {
    auto* estado = world.FindObjectOfType<EstadoEscena>();
    ASSERT_NE(estado, nullptr);
    // The candidate lists and the single objects are gathered into one list so that all get the
    // same checks. An unassigned single object arrives as null and is caught by the ASSERT in the
    // loop.
    std::vector<engine::GameObject*> lugares;
    for (const auto* lista :
         {&estado->pinzas, &estado->martillos, &estado->tenazas, &estado->codigos, &estado->llavesOxidadas})
        lugares.insert(lugares.end(), lista->begin(), lista->end());
    for (engine::GameObject* g :
         {estado->soplete, estado->llaveRoja, estado->llaveAzul, estado->cajaDeMadera})
        lugares.push_back(g);
    const int elemento = capa::Elemento;
    for (engine::GameObject* g : lugares) {
        ASSERT_NE(g, nullptr);
        SCOPED_TRACE(g->name());
        EXPECT_NE(g->GetComponent<Elemento>(), nullptr);
        // The component alone is not enough; the object must also be on the element layer.
        EXPECT_EQ(g->layer(), elemento);
    }
    // These need only be assigned in the scene; neither the component nor the layer is asked of
    // them.
    for (engine::GameObject* g : {estado->electricidad, estado->madera, estado->candadoRojo,
                                  estado->candadoAzul, estado->soga, estado->tubo})
        EXPECT_NE(g, nullptr);
}

// A night means walking to whichever spot the scene state chose: every tool's three spots stand over
// the navigation mesh of their own floor, reached from the locked room and from one another.
TEST_F(CasaCargada, LosTresLugaresDeCadaHerramientaSeAlcanzanAPie) {
    ASSERT_NE(navigation.navMesh(), nullptr);
    auto* estado = world.FindObjectOfType<EstadoEscena>();
    ASSERT_NE(estado, nullptr);
    engine::GameObject* cuarto = world.Find("Cuarto Encerrado");
    ASSERT_NE(cuarto, nullptr);
    engine::NavMeshHit inicio;
    // Paths start from the walkable point within 1 of the locked room's position, as the object
    // itself need not lie on the mesh.
    ASSERT_TRUE(navigation.SamplePosition(cuarto->transform().position(), inicio, 1.0f));

    // Where a player stands to take it: the nearest walkable point below it, on its floor (a point of the
    // floor over or under it would be a spot nobody reaches).
    auto alPie = [&](engine::GameObject* g, glm::vec3& pie) {
        // The height window keeps the result on the same floor: for an object at y 1.0, a foot
        // point from -1.0 to 1.1 is accepted. When no point is found within 2, pie is left unset,
        // so callers must check the result before using it.
        const glm::vec3 p = g->transform().position();
        engine::NavMeshHit hit;
        if (!navigation.SamplePosition(p, hit, 2.0f)) return false;
        pie = hit.position;
        return pie.y <= p.y + 0.1f && pie.y >= p.y - 2.0f;
    };
    auto llega = [&](glm::vec3 desde, glm::vec3 hasta) {
        // True only for a path that reaches its end; a partial one counts as not reached.
        engine::NavMeshPath path;
        return navigation.CalculatePath(desde, hasta, path) && path.status == engine::NavMeshPathStatus::Complete;
    };
    // The table points at the scene state's own lists and copies nothing; the names only label
    // failures.
    const std::vector<std::pair<const char*, const std::vector<engine::GameObject*>*>> herramientas = {
        {"pinzas", &estado->pinzas},   {"martillos", &estado->martillos}, {"tenazas", &estado->tenazas},
        {"codigos", &estado->codigos}, {"llavesOxidadas", &estado->llavesOxidadas}};
    for (const auto& [nombre, lugares] : herramientas) {
        SCOPED_TRACE(nombre);
        ASSERT_EQ(lugares->size(), 3u);
        std::vector<glm::vec3> pies;
        for (engine::GameObject* g : *lugares) {
            ASSERT_NE(g, nullptr);
            SCOPED_TRACE(g->name());
            glm::vec3 pie;
            // An ASSERT, because pie has no value if this fails and the path check below would
            // read it.
            ASSERT_TRUE(alPie(g, pie));
            EXPECT_TRUE(llega(inicio.position, pie));
            pies.push_back(pie);
        }
        // Each pair is tried once and in one direction: for three spots, 0 to 1, 0 to 2 and 1 to
        // 2.
        for (std::size_t i = 0; i < pies.size(); ++i)
            for (std::size_t j = i + 1; j < pies.size(); ++j)
                EXPECT_TRUE(llega(pies[i], pies[j])) << (*lugares)[i]->name() << " -> " << (*lugares)[j]->name();
    }
}

}  // namespace
}  // namespace noche::pruebas
