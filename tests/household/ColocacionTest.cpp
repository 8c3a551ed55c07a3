// Where the household enemies start, and the armed man's shots.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MundoHogar.h"
#include "household/EnemySpawns.h"
#include "household/Tobrik17AIShoot.h"
#include "household/VorlaSpawns.h"

namespace noche::pruebas {
namespace {

float Plano(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// An enemy walking the mesh is put at its spawn point and stays there (its agent does not pull it back),
// the old woman at one of hers; with none listed she stays where the scene put her.
TEST(Colocacion, LosEnemigosEmpiezanEnSuPuntoYSinPuntosDondeEstan) {
    MundoHogar w;
    engine::GameObject* e = w.Enemigo(
        "Enemigo", {0, 0, 0}, [](engine::GameObject&) {}, 2.0f);
    auto* spawn = w.world.CreateGameObject("Spawn")->AddComponent<EnemySpawns>();
    spawn->enemy = e;
    spawn->spawnPoint = w.Punto("Aqui", {6, 0, -3});
    engine::GameObject* vieja = w.Enemigo("Vorla", {-5, 0, 5}, [](engine::GameObject&) {});
    auto* sinPuntos = w.world.CreateGameObject("SinPuntos")->AddComponent<VorlaSpawns>();
    sinPuntos->vorlaObject = vieja;
    w.Frames(10);
    EXPECT_LT(Plano(e->transform().position(), {6, 0, -3}), 0.01f);
    EXPECT_LT(Plano(vieja->transform().position(), {-5, 0, 5}), 0.01f);

    auto* conPuntos = w.world.CreateGameObject("ConPuntos")->AddComponent<VorlaSpawns>();
    conPuntos->vorlaObject = vieja;
    conPuntos->spawnPoints = {w.Punto("P1", {8, 0, 8}), w.Punto("P2", {-8, 0, -8})};
    w.Frames(2);
    const glm::vec3 p = vieja->transform().position();
    EXPECT_TRUE(Plano(p, {8, 0, 8}) < 0.01f || Plano(p, {-8, 0, -8}) < 0.01f);
}

// Each frame the player is within a metre asks for one projectile 2 s later.
TEST(Colocacion, ElHombreArmadoDisparaDosSegundosDespuesDeCadaCuadroCerca) {
    MundoHogar w;
    w.jugador->AddComponent<engine::CapsuleCollider>();
    w.jugador->transform().setPosition({0, 1, 5});
    engine::GameObject* bala = w.world.CreateGameObject("Bala");
    bala->SetActive(false);
    engine::GameObject* tobrik = w.Enemigo("Tobrik", {0, 0, 0}, [](engine::GameObject&) {});
    auto* tiro = tobrik->AddComponent<Tobrik17AIShoot>();
    tiro->jugadorLayer.value = mascara::Jugador;
    tiro->animator = tobrik->GetComponent<engine::Animator>();
    tiro->prefabToSpawn = bala;
    auto balas = [&] {
        int n = 0;
        for (engine::GameObject* g : w.world.objects())
            if (g && g != bala && g->name().starts_with("Bala")) ++n;
        return n;
    };
    w.Frames(2);
    EXPECT_FALSE(tiro->jugadorDetected);
    w.jugador->transform().setPosition({0, 1, 0.5f});
    w.Frames(3);
    EXPECT_TRUE(tiro->jugadorDetected);
    EXPECT_TRUE(tiro->animator->GetBool("Shoot"));
    w.jugador->transform().setPosition({0, 1, 5});
    w.Segundos(1.9f);
    EXPECT_EQ(balas(), 0);
    w.Segundos(0.2f);
    EXPECT_EQ(balas(), 3);

    // At 240 frames a second, a second within reach asks for no more than 60 shots.
    w.jugador->transform().setPosition({0, 1, 0.5f});
    for (int i = 0; i < 240; ++i) w.world.Step(1.0f / 240.0f);
    w.jugador->transform().setPosition({0, 1, 5});
    w.Segundos(2.5f);
    EXPECT_GE(balas(), 3 + 59);
    EXPECT_LE(balas(), 3 + 61);
}

}  // namespace
}  // namespace noche::pruebas
