#pragma once
// A walk across the navigation mesh for the automated player: planned once, then followed corner by
// corner from wherever the body has got to.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class NavMesh;
}

namespace noche::bot {

// A box in the world, for the places a walk must keep out of (the heater's steam).
struct Caja {
    glm::vec3 centro{0.0f};
    glm::vec3 medio{0.0f};  // half its size
    bool Contiene(const glm::vec3& p) const;
};

class Ruta {
public:
    // A walk from `desde` to where the mesh comes nearest to `hasta`. False when the mesh has no way there,
    // or its nearest point lies farther than `holgura` across from `hasta`.
    bool Planear(const engine::NavMesh& malla, const glm::vec3& desde, const glm::vec3& hasta, float holgura);
    void Olvidar() { puntos_.clear(); siguiente_ = 0; }

    // The corner to walk to from `pos`; the corners reached (within `radio` across, on the same storey) are
    // left behind.
    glm::vec3 Siguiente(const glm::vec3& pos, float radio);
    bool Terminada() const { return siguiente_ >= puntos_.size(); }
    bool Vacia() const { return puntos_.empty(); }
    const std::vector<glm::vec3>& puntos() const { return puntos_; }
    glm::vec3 Final() const { return puntos_.empty() ? glm::vec3(0.0f) : puntos_.back(); }
    // Walked length of what is left from `pos`.
    float Largo(const glm::vec3& pos) const;
    // The least distance across from the rest of the walk to `p`.
    float DistanciaMinima(const glm::vec3& p) const;
    bool Cruza(const Caja& caja) const;

private:
    std::vector<glm::vec3> puntos_;
    std::size_t siguiente_ = 0;
};

// Distance across (x and z) from `p` to the segment a-b.
float DistanciaAlSegmento(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);

}  // namespace noche::bot
