// The household pistol: its cartridges, the click when empty, what its shot kills, and its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MundoHogar.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "household/Gun.h"
#include "household/RodGun.h"
#include "household/RodGunDefect.h"

namespace noche::pruebas {
namespace {

// The gun 5 m in front of the origin, aiming at it (+z), and the camera that sounds it.
struct ConPistola : MundoHogar {
    engine::Input input;
    engine::AudioSystem audio{world};
    engine::AudioClip disparo{"disparo"}, clic{"clic"};
    std::vector<std::string> sonidos;
    Gun* gun = nullptr;
    engine::Text* contador = nullptr;

    explicit ConPistola(int cartuchos) {
        world.AddSubsystem(&input);
        audio.SetOnSoundStarted([this](const engine::AudioClip* c, float, glm::vec3, bool) {
            sonidos.push_back(c ? c->name() : "?");
        });
        engine::GameObject* camara = world.CreateGameObject("Camara");
        camara->setTag("MainCamera");
        camara->AddComponent<engine::AudioSource>();
        contador = world.CreateGameObject("Contador")->AddComponent<engine::Text>();
        engine::GameObject* g = world.CreateGameObject("Pistola");
        g->transform().setPosition({0, 1, -5});
        gun = g->AddComponent<Gun>();
        gun->myClip = &disparo;
        gun->myClip1 = &clic;
        gun->quantityPatron = cartuchos;
        gun->patronCounter = contador;
    }
    ~ConPistola() { world.RemoveSubsystem(&input); }
    void Tocar() {
        sonidos.clear();
        input.SetMouseButton(0, true);
        Frames(1);
        input.SetMouseButton(0, false);
        Frames(1);
    }
};

TEST(Gun, CadaToqueGastaUnCartuchoYSinCartuchosSoloHaceClic) {
    struct Caso {
        int cartuchos;
        std::vector<std::string> suena;
        const char* queda;
    };
    // The last cartridge fires and clicks at once.
    for (const Caso& c :
         {Caso{5, {"disparo"}, "4"}, Caso{1, {"disparo", "clic"}, "0"}, Caso{0, {"clic"}, "0"}}) {
        SCOPED_TRACE(std::to_string(c.cartuchos) + " cartridges");
        ConPistola w(c.cartuchos);
        w.Frames(1);
        EXPECT_EQ(w.contador->text, std::to_string(c.cartuchos));
        w.Tocar();
        EXPECT_EQ(w.sonidos, c.suena);
        EXPECT_EQ(w.contador->text, c.queda);
        if (c.cartuchos == 1) {
            w.Tocar();
            EXPECT_EQ(w.sonidos, std::vector<std::string>{"clic"});
            EXPECT_EQ(w.gun->quantityPatron, 0);
        }
    }
}

// A shot kills a body tagged "Enemy" of any brain of the family, through the volumes that start the hunts,
// within 10 m; other bodies and further ones stay as they are.
TEST(Gun, ElDisparoMataAlEnemigoAlQueDa) {
    struct Caso {
        const char* nombre;
        ChaseBrain* (*poner)(engine::GameObject&);
        float lejos;  // how far beyond the gun's 5 m the enemy stands
        bool muere;
    };
    auto enemy = [](engine::GameObject& g) -> ChaseBrain* { return g.AddComponent<Enemy>(); };
    auto abuelo = [](engine::GameObject& g) -> ChaseBrain* { return g.AddComponent<GrandpaEnemyAI>(); };
    auto dormido = [](engine::GameObject& g) -> ChaseBrain* { return g.AddComponent<GrandpaAI>(); };
    const Caso casos[] = {
        {"Enemy", enemy, 0, true},
        {"GrandpaEnemyAI", abuelo, 0, true},
        {"GrandpaAI (its own tag)", dormido, 0, false},
        {"Enemy beyond 10 m", enemy, 5.5f, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ConPistola w(5);
        ChaseBrain* cerebro = nullptr;
        w.Enemigo("Enemigo", {0, 0, c.lejos}, [&](engine::GameObject& g) {
            cerebro = c.poner(g);
            cerebro->target = &w.jugador->transform();
        });
        engine::GameObject* vol = w.world.CreateGameObject("Musica del cuarto");
        vol->transform().setPosition({0, 1, -2});
        auto* caja = vol->AddComponent<engine::BoxCollider>();
        caja->setSize({3, 3, 1});
        caja->setIsTrigger(true);
        w.Frames(1);
        w.Tocar();
        EXPECT_EQ(cerebro->dead(), c.muere);
    }
}

TEST(Gun, ElBotonSeVeConLaPistolaYElDefectoLaTrabaCincoSegundos) {
    MundoHogar w;
    engine::GameObject* pistola = w.world.CreateGameObject("Pistola");
    engine::GameObject* boton = w.world.CreateGameObject("Boton");
    auto* rod = w.world.CreateGameObject("Rod")->AddComponent<RodGun>();
    rod->gun = pistola;
    rod->shootBtn = boton;
    pistola->SetActive(false);
    w.Frames(1);
    EXPECT_FALSE(boton->activeSelf());
    pistola->SetActive(true);
    w.Frames(1);
    EXPECT_TRUE(boton->activeSelf());

    auto* fallo = w.world.CreateGameObject("Fallo")->AddComponent<RodGunDefect>();
    fallo->objectToDisable = pistola;
    fallo->button = w.world.CreateGameObject("Trabar")->AddComponent<engine::Button>();
    w.Frames(1);
    fallo->button->onClick.Invoke();
    EXPECT_FALSE(pistola->activeSelf());
    w.Segundos(4.0f);
    fallo->button->onClick.Invoke();  // ignored: still jammed, and the 5 s do not start again
    w.Segundos(1.1f);
    EXPECT_TRUE(pistola->activeSelf());
    EXPECT_FALSE(fallo->jammed());
}

}  // namespace
}  // namespace noche::pruebas
