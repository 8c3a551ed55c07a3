// Traps and hazards: how long each one holds the player, what frees them early, the mine's countdowns,
// the brick's blows and the spawners that must not fill the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MundoHogar.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "household/BearTraps.h"
#include "household/Bricks.h"
#include "household/Hazards.h"

namespace noche::pruebas {
namespace {

struct MundoDeTrampas : MundoHogar {
    engine::CharacterController* mover = nullptr;
    std::vector<std::string> trampas;  // "name:what" of every trap event
    engine::Subscription oidoTrampas;

    MundoDeTrampas() {
        jugador->transform().setPosition({0, 1, 0});
        mover = jugador->AddComponent<engine::CharacterController>();
        oidoTrampas = world.events().On<Trampa>([this](const Trampa& e) {
            const char* que = e.que == QueTrampa::Atrapado ? "caught" : e.que == QueTrampa::Liberado ? "freed" : "exploded";
            trampas.push_back(std::string(e.trampa) + ":" + que);
        });
    }
    engine::GameObject* Objeto(const std::string& nombre, glm::vec3 p = {}) {
        engine::GameObject* g = world.CreateGameObject(nombre);
        g->transform().setPosition(p);
        return g;
    }
    // A template and its copies share a tag of their own; the template stays on so they count alike.
    engine::GameObject* Molde(const std::string& tag) {
        engine::GameObject* g = Objeto(tag);
        g->setTag(tag);
        return g;
    }
    int Copias(const std::string& tag) { return static_cast<int>(world.FindGameObjectsWithTag(tag).size()); }
};

// Each hold freezes the player's mover for its own time, not a frame less, then gives it back.
TEST(Trampas, CadaTrampaSujetaAlJugadorSuTiempo) {
    struct Caso {
        const char* nombre;
        float sujeta;
        std::function<void(MundoDeTrampas&, engine::GameObject&)> poner;
    };
    const Caso casos[] = {
        {"BearTrapScript", 3.0f,
         [](MundoDeTrampas& w, engine::GameObject& g) {
             auto* t = g.AddComponent<BearTrapScript>();
             t->characterController = w.mover;
             t->bloodScreen = w.Objeto("Sangre");
             t->bloodScreen->SetActive(false);
         }},
        {"BearTrapActivate", 5.0f,
         [](MundoDeTrampas& w, engine::GameObject& g) { g.AddComponent<BearTrapActivate>()->characterController = w.mover; }},
        {"CantMove", 9.0f,
         [](MundoDeTrampas& w, engine::GameObject& g) { g.AddComponent<CantMove>()->characterController = w.mover; }},
        {"CharacterScript", 2.0f,
         [](MundoDeTrampas& w, engine::GameObject& g) { g.AddComponent<CharacterScript>()->characterController = w.mover; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MundoDeTrampas w;
        engine::GameObject* trampa = w.Objeto(c.nombre);
        c.poner(w, *trampa);
        w.Frames(1);
        auto* b = trampa->GetComponent<engine::Behaviour>();
        b->OnTriggerEnter(*w.Objeto("Piedra")->AddComponent<engine::SphereCollider>());  // not the player
        EXPECT_TRUE(w.mover->enabled());
        b->OnTriggerEnter(*w.mover);
        EXPECT_FALSE(w.mover->enabled());
        w.Segundos(c.sujeta - 0.1f);
        EXPECT_FALSE(w.mover->enabled());
        b->OnTriggerEnter(*w.mover);  // stepping in again while held does not start a second hold
        w.Segundos(0.2f);
        EXPECT_TRUE(w.mover->enabled());
        w.Segundos(c.sujeta);
        EXPECT_TRUE(w.mover->enabled());
        if (std::string(c.nombre) != "CharacterScript") {
            EXPECT_EQ(w.trampas, (std::vector<std::string>{std::string(c.nombre) + ":caught",
                                                           std::string(c.nombre) + ":freed"}));
        }
    }
}

// A thrown box springs a trap harmlessly: a player held by another trap goes free at once, the sprung
// trap is gone 2 s later, and a trap that has bitten ignores what comes after.
TEST(Trampas, UnObjetoArrojadoLiberaYRetiraLaTrampa) {
    MundoDeTrampas w;
    auto poner = [&](const std::string& nombre) {
        auto* t = w.Objeto(nombre)->AddComponent<BearTrapScript>();
        t->characterController = w.mover;
        t->bloodScreen = w.Objeto("Sangre");
        t->triggerTrap = w.Objeto("Disparador");
        t->trapUnActivated = w.Molde(nombre + "Entero");
        return t;
    };
    BearTrapScript* muerde = poner("Cepo");
    BearTrapScript* salta = poner("Otro");
    w.Frames(1);
    muerde->OnTriggerEnter(*w.mover);
    ASSERT_FALSE(w.mover->enabled());
    w.Segundos(1);
    engine::Collider* ladrillo = w.Objeto("Ladrillo")->AddComponent<engine::BoxCollider>();
    muerde->OnTriggerEnter(*ladrillo);  // it has bitten already
    EXPECT_FALSE(w.mover->enabled());
    salta->OnTriggerEnter(*ladrillo);
    EXPECT_TRUE(w.mover->enabled());
    EXPECT_FALSE(salta->bloodScreen->activeSelf());
    EXPECT_FALSE(salta->triggerTrap->activeSelf());
    w.Segundos(1.9f);
    EXPECT_EQ(w.Copias("OtroEntero"), 1);
    w.Segundos(0.2f);
    EXPECT_EQ(w.Copias("OtroEntero"), 0);
    w.Segundos(3);  // the biting trap lets go on time, with nobody left in it
    EXPECT_EQ(w.Copias("CepoEntero"), 0);
    EXPECT_EQ(w.trampas, (std::vector<std::string>{"Cepo:caught", "Otro:freed"}));
}

// The 9 s hold ends with its object: switched off or unloaded mid-hold, the player is not left frozen
// and nothing resumes afterwards.
TEST(Trampas, LaEsperaDeNueveSegundosSeCancelaConSuObjeto) {
    for (const bool destruir : {false, true}) {
        SCOPED_TRACE(destruir ? "destroyed" : "switched off");
        MundoDeTrampas w;
        engine::GameObject* g = w.Objeto("Pegajoso");
        auto* t = g->AddComponent<CantMove>();
        t->characterController = w.mover;
        w.Frames(1);
        t->OnTriggerEnter(*w.mover);
        w.Segundos(4);
        if (destruir) {
            w.world.Destroy(g);
        } else {
            g->SetActive(false);
        }
        w.Frames(1);
        EXPECT_TRUE(w.mover->enabled());
        w.mover->setEnabled(false);  // something else holds the player now: the old wait must not undo it
        w.Segundos(6);
        EXPECT_FALSE(w.mover->enabled());
        EXPECT_EQ(w.trampas, std::vector<std::string>{"Pegajoso:caught"});
    }
}

// Five traps at 3, 6, 9, 12 and 15 s, and starting the routine again lays no more.
TEST(Trampas, ElSembradorDeCeposPoneCincoYNoMas) {
    MundoDeTrampas w;
    engine::GameObject* molde = w.Molde("Cepo");
    auto* s = w.Objeto("Sembrador")->AddComponent<BearTrapSpawner>();
    s->bearTrapPrefab = molde;
    s->spawnPoint = w.Punto("Aqui", {2, 0, 3});
    w.Frames(1);
    s->StartCoroutine(s->SpawnBearTraps());  // a second start while the first runs
    const float marcas[] = {3, 6, 9, 12, 15};
    float t = 1.0f / MundoHogar::kFps;
    for (int i = 0; i < 5; ++i) {
        w.Segundos(marcas[i] - 0.1f - t);
        EXPECT_EQ(s->spawned(), i) << marcas[i];
        w.Segundos(0.2f);
        EXPECT_EQ(s->spawned(), i + 1) << marcas[i];
        t = marcas[i] + 0.1f;
    }
    s->StartCoroutine(s->SpawnBearTraps());
    w.Segundos(20);
    EXPECT_EQ(s->spawned(), 5);
    EXPECT_EQ(w.Copias("Cepo") - 1, 5);
}

// A mine waits 59 s under the first enemy, then only 5 s under the next.
TEST(Trampas, LaMinaTardaCincuentaYNueveLaPrimeraVezYLuegoCinco) {
    MundoDeTrampas w;
    engine::GameObject* enemigo = w.Enemigo("Vorla", {5, 0, 5}, [](engine::GameObject&) {});
    auto* mina = w.Objeto("Mina")->AddComponent<MineEffect>();
    mina->explodeObject = w.Objeto("Explosion");
    w.Frames(1);
    mina->OnTriggerEnter(*w.mover);  // the player walks over it harmlessly
    EXPECT_FALSE(mina->isActivated);
    engine::Collider* hueso = enemigo->GetComponentInChildren<engine::Collider>();
    for (const float espera : {59.0f, 5.0f}) {
        SCOPED_TRACE(espera);
        w.trampas.clear();
        mina->OnTriggerEnter(*hueso);
        EXPECT_FALSE(mina->explodeObject->activeSelf());
        w.Segundos(espera - 0.1f);
        EXPECT_TRUE(w.trampas.empty());
        w.Segundos(0.2f);
        EXPECT_TRUE(mina->explodeObject->activeSelf());
        EXPECT_EQ(w.trampas, std::vector<std::string>{"Mina:exploded"});
    }
}

// The brick near the grandparent: he is swapped for a ragdoll once, and the old woman shows 30 s later.
TEST(Trampas, ElLadrilloTumbaAlAbueloUnaVez) {
    MundoDeTrampas w;
    engine::GameObject* abuelo = w.Objeto("Abuelo", {0, 0, 10});
    engine::GameObject* muneco = w.Molde("Muneco");
    engine::GameObject* vorla = w.Objeto("Vorla");
    vorla->SetActive(false);
    engine::GameObject* ladrillo = w.Objeto("Ladrillo", {0, 1, 0});
    auto* b = ladrillo->AddComponent<BrickScript>();
    b->grandparent = abuelo;
    b->ragdoll = muneco;
    b->position = &abuelo->transform();
    b->vorlaActive = vorla;
    w.Frames(5);
    EXPECT_TRUE(abuelo->activeSelf());
    ladrillo->transform().setPosition({0, 1, 8});  // within 3 m
    w.Frames(10);
    EXPECT_FALSE(abuelo->activeSelf());
    EXPECT_EQ(w.Copias("Muneco") - 1, 1);
    w.Segundos(29.7f);
    EXPECT_FALSE(vorla->activeSelf());
    w.Segundos(0.2f);
    EXPECT_TRUE(vorla->activeSelf());
}

// A brick lingering near its point breaks on consecutive frames until the limit, then stops.
TEST(Trampas, ElLadrilloQueSeRompeParaEnElLimite) {
    MundoDeTrampas w;
    engine::GameObject* trozo = w.Molde("Trozo");
    engine::GameObject* ladrillo = w.Objeto("Ladrillo");
    auto* b = ladrillo->AddComponent<Brick2>();
    b->point = w.Punto("Blanco", {0, 0, 2});
    b->part1 = trozo;
    b->brickOff = ladrillo->AddComponent<engine::MeshRenderer>();
    w.Frames(30);
    EXPECT_EQ(b->spawnCount, 10);
    EXPECT_EQ(w.Copias("Trozo") - 1, 10);
    EXPECT_FALSE(b->brickOff->enabled());
}

// Fired every frame, a spawner stops at its cap and only refills as its copies go.
TEST(Trampas, LosGeneradoresNoPasanDeSuTope) {
    MundoDeTrampas w;
    engine::GameObject* molde = w.Molde("Copia");
    auto* o = w.Objeto("Generador")->AddComponent<ObjectSpawner>();
    o->prefabToSpawn = molde;
    o->spawnInterval = 0.0f;
    o->destroyDelay = 1.0f;
    o->maxAlive = 8;
    auto* s = w.Objeto("Sembrador")->AddComponent<SpawnTrap>();
    s->objectToSpawn = molde;
    s->spawnInterval = 0.0f;
    s->spawnRadius = 2.0f;
    s->maxAlive = 4;
    w.Segundos(0.5f);
    EXPECT_EQ(o->alive(), 8u);
    EXPECT_EQ(s->alive(), 4u);
    EXPECT_EQ(w.Copias("Copia") - 1, 12);
    w.Segundos(1.0f);  // the first eight went after their second and new ones took their place
    EXPECT_EQ(o->alive(), 8u);
    EXPECT_EQ(w.Copias("Copia") - 1, 12);
    w.world.Destroy(&s->gameObject());  // copies outliving their spawner must not call back into it
    w.Segundos(0.5f);
    for (auto* g : w.world.FindGameObjectsWithTag("Copia"))
        if (g != molde) w.world.Destroy(g);
    w.Frames(2);
}

}  // namespace
}  // namespace noche::pruebas
