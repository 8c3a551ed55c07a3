// The automated player's walks on a small navigation mesh: two rooms joined by a doorway.
#include <gtest/gtest.h>

#include <memory>

#include <glm/mat4x4.hpp>

#include "bot/Ruta.h"
#include "engine/navigation/NavMesh.h"

namespace noche::bot {
namespace {

// Rooms x -5..0 and 0..5 (z -3..3, floor at y 0) split by a wall at x 0 with a doorway at z 1..2.2; an
// island (x 8..10) no walk reaches.
std::unique_ptr<engine::NavMesh> DosCuartos() {
    engine::NavGeometry g;
    const glm::mat4 id(1.0f);
    g.AddBox(id, {0, -0.1f, 0}, {10, 0.2f, 6}, engine::kNavAreaWalkable);
    g.AddBox(id, {9, -0.1f, 0}, {2, 0.2f, 2}, engine::kNavAreaWalkable);
    g.AddBox(id, {0, 1.5f, -1.0f}, {0.2f, 3, 4}, engine::kNavObstacle);
    g.AddBox(id, {0, 1.5f, 2.6f}, {0.2f, 3, 0.8f}, engine::kNavObstacle);
    return engine::NavMesh::Build(g, {});
}

TEST(Ruta, VaPorLaPuertaYSeSigueEsquinaPorEsquina) {
    const auto malla = DosCuartos();
    ASSERT_NE(malla, nullptr);
    Ruta r;
    ASSERT_TRUE(r.Planear(*malla, {-3, 0, -2}, {3, 0, -2}, 0.5f));
    // Through the doorway, never through the wall.
    bool porLaPuerta = false;
    for (const glm::vec3& p : r.puntos())
        if (std::abs(p.x) < 0.6f) porLaPuerta = porLaPuerta || (p.z > 0.9f && p.z < 2.3f);
    EXPECT_TRUE(porLaPuerta);
    EXPECT_GT(r.Largo({-3, 0, -2}), 6.0f);
    // Walking on: each corner reached is left behind, and the walk ends at its last.
    glm::vec3 pos{-3, 0, -2};
    for (int i = 0; i < 200 && !r.Terminada(); ++i) {
        const glm::vec3 hacia = r.Siguiente(pos, 0.3f);
        const glm::vec3 d = hacia - pos;
        const float l = std::hypot(d.x, d.z);
        if (l > 0.0f) pos += glm::vec3(d.x, 0, d.z) * std::min(1.0f, 0.25f / l);
    }
    EXPECT_TRUE(r.Terminada());
    EXPECT_LT(std::hypot(pos.x - 3, pos.z + 2), 0.5f);
}

TEST(Ruta, LoInalcanzableLoLejanoYLoPeligrosoSeVen) {
    const auto malla = DosCuartos();
    ASSERT_NE(malla, nullptr);
    Ruta r;
    EXPECT_FALSE(r.Planear(*malla, {-3, 0, 0}, {9, 0, 0}, 0.5f)) << "the island is no walk's end";
    ASSERT_TRUE(r.Planear(*malla, {-3, 0, 0}, {3, 0, 0}, 0.5f));
    // The doorway's box lies across the walk; one in the far corner of the second room does not.
    EXPECT_TRUE(r.Cruza({{0, 0.5f, 1.6f}, {0.3f, 1, 0.7f}}));
    EXPECT_FALSE(r.Cruza({{4.5f, 0.5f, -2.5f}, {0.3f, 1, 0.3f}}));
    EXPECT_LT(r.DistanciaMinima({0, 0, 1.6f}), 0.7f);
    EXPECT_GT(r.DistanciaMinima({4.5f, 0, -2.8f}), 1.5f);
}

TEST(Ruta, PorUnHuecoEstrechoPasaDerechoYVuelveUnaVezALaEsquina) {
    const auto malla = DosCuartos();
    ASSERT_NE(malla, nullptr);
    Ruta r;
    ASSERT_TRUE(r.Planear(*malla, {-3, 0, -2}, {3, 0, -2}, 0.5f));
    const std::size_t antes = r.puntos().size();
    // A gap across x wherever a corner is near the wall.
    r.Enfilar([](const glm::vec3& p) { return std::abs(p.x) < 0.6f ? glm::vec3(1, 0, 0) : glm::vec3(0.0f); }, 0.6f);
    ASSERT_GT(r.puntos().size(), antes);
    // Each corner at the gap is met square: a point 0.6 before it and one 0.6 after it across the gap,
    // the way the walk goes, on the same line along the wall.
    int enfilados = 0;
    for (std::size_t i = 1; i + 1 < r.puntos().size(); ++i) {
        const glm::vec3 a = r.puntos()[i - 1], c = r.puntos()[i], b = r.puntos()[i + 1];
        if (std::abs(c.x) < 0.6f && std::abs(a.x - (c.x - 0.6f)) < 1e-4f && std::abs(b.x - (c.x + 0.6f)) < 1e-4f &&
            a.z == c.z && b.z == c.z)
            ++enfilados;
    }
    EXPECT_GE(enfilados, 1);
    r.Siguiente({-3, 0, -2}, 0.3f);
    r.Siguiente(r.puntos()[1], 0.3f);
    EXPECT_TRUE(r.Retroceder());
    EXPECT_FALSE(r.Retroceder()) << "a corner is gone back to once";
}

}  // namespace
}  // namespace noche::bot
