#pragma once
// A walk across the navigation mesh for the automated player: planned once, then followed corner by
// corner from wherever the body has got to.

#include <vector>

#include <glm/geometric.hpp>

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
    // Where a corner sits in a gap hardly wider than the body (a doorway), the walk goes through it
    // square: a point before and one after it along the gap. `eje` gives, for a corner, the gap's
    // direction across the floor (zero where there is no gap).
    template <class F>
    void Enfilar(F eje, float margen) {
        for (std::size_t i = 1; i + 1 < puntos_.size(); ++i) {
            glm::vec3 a = eje(puntos_[i]);
            if (a == glm::vec3(0.0f)) continue;
            const glm::vec3 antes = puntos_[i - 1], c = puntos_[i], despues = puntos_[i + 1];
            if (glm::dot(despues - antes, a) < 0.0f) a = -a;
            // Both, even where two corners of one doorway each add theirs: the body then steps square
            // through each, which is what keeps it off the jambs.
            const bool conDespues = true;
            const bool conAntes = true;
            if (conDespues) puntos_.insert(puntos_.begin() + static_cast<long>(i + 1), c + margen * a);
            if (conAntes) puntos_.insert(puntos_.begin() + static_cast<long>(i), c - margen * a);
            i += (conDespues ? 1 : 0) + (conAntes ? 1 : 0);
        }
    }
    // Moves each corner between the ends by what `empuje` gives for it (away from what is near).
    template <class F>
    void Apartar(F empuje) {
        for (std::size_t i = 1; i + 1 < puntos_.size(); ++i) puntos_[i] += empuje(puntos_[i]);
    }

    // The corner to walk to from `pos`; the corners reached (within `radio` across, on the same storey) are
    // left behind.
    glm::vec3 Siguiente(const glm::vec3& pos, float radio);
    bool Terminada() const { return siguiente_ >= puntos_.size(); }
    // The body cannot go straight on from here: back to the corner just left behind, to be reached
    // exactly this time (the edge of a doorway cut too close). False when there is none to go back to.
    bool Retroceder();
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
    std::size_t exacta_ = static_cast<std::size_t>(-1);  // the corner to be reached exactly
};

// Distance across (x and z) from `p` to the segment a-b.
float DistanciaAlSegmento(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);

}  // namespace noche::bot
