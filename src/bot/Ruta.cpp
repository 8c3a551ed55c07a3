/*
 * Holds a planned walk as a list of corners and an index to the next one. Planear fills the list,
 * Siguiente moves the index on as the body arrives, and Retroceder moves it one back. Largo and
 * DistanciaMinima measure from that index, while Cruza tests the whole walk from its first corner.
 * Reaching a corner is judged across the floor, with height checked apart.
 */
#include "bot/Ruta.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/navigation/NavMesh.h"

namespace noche::bot {

namespace {
glm::vec2 Plano(const glm::vec3& v) {
    return {v.x, v.z};
}
// A corner on another storey is not reached by standing under it.
constexpr float kAlturaDePiso = 1.2f;
}  // namespace

bool Caja::Contiene(const glm::vec3& p) const {
    const glm::vec3 d = glm::abs(p - centro);
    return d.x <= medio.x && d.y <= medio.y && d.z <= medio.z;
}

float DistanciaAlSegmento(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 ab = Plano(b) - Plano(a);
    const float l2 = glm::dot(ab, ab);
    // A segment of no length would divide by zero, so it counts as the point a. Clamping keeps the
    // nearest point between the ends: for a (0,0), b (4,0) and p (7,4), 28/16 is cut to 1 and the
    // distance is 5, measured from b.
    const float t = l2 > 0.0f ? std::clamp(glm::dot(Plano(p) - Plano(a), ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(Plano(p), Plano(a) + t * ab);
}

bool Ruta::Planear(const engine::NavMesh& malla, const glm::vec3& desde, const glm::vec3& hasta, float holgura) {
    // Cleared first, so a failed plan leaves an empty walk and not the previous one. Olvidar does
    // not touch exacta_, hence the next line.
    Olvidar();
    exacta_ = static_cast<std::size_t>(-1);
    engine::NavMeshPath camino;
    if (!malla.CalculatePath(desde, hasta, camino) || camino.corners.empty()) return false;
    const glm::vec3 fin = camino.corners.back();
    if (glm::distance(Plano(fin), Plano(hasta)) > holgura || std::abs(fin.y - hasta.y) > 2.5f) return false;
    puntos_ = std::move(camino.corners);
    // The first corner is where the walk starts: already there.
    siguiente_ = puntos_.size() > 1 ? 1 : 0;
    return true;
}

bool Ruta::Retroceder() {
    // Never back to corner 0, the start, and not twice running to the same corner, or a blocked
    // body would go to and fro forever.
    if (siguiente_ < 2 || siguiente_ > puntos_.size() || exacta_ == siguiente_ - 1) return false;
    --siguiente_;
    exacta_ = siguiente_;
    return true;
}

glm::vec3 Ruta::Siguiente(const glm::vec3& pos, float radio) {
    // One call can pass several corners when they lie close together.
    while (siguiente_ < puntos_.size()) {
        const glm::vec3& p = puntos_[siguiente_];
        const float r = siguiente_ == exacta_ ? std::min(radio, 0.15f) : radio;
        if (glm::distance(Plano(p), Plano(pos)) > r || std::abs(p.y - pos.y) > kAlturaDePiso) break;
        ++siguiente_;
    }
    // Past the end this stays on the last corner; with no walk it is the origin, so ask Vacia
    // first.
    return siguiente_ < puntos_.size() ? puntos_[siguiente_] : Final();
}

float Ruta::Largo(const glm::vec3& pos) const {
    if (siguiente_ >= puntos_.size()) return 0.0f;
    float largo = glm::distance(pos, puntos_[siguiente_]);
    for (std::size_t i = siguiente_ + 1; i < puntos_.size(); ++i) largo += glm::distance(puntos_[i - 1], puntos_[i]);
    return largo;
}

float Ruta::DistanciaMinima(const glm::vec3& p) const {
    float d = std::numeric_limits<float>::infinity();
    // Starts one corner back to include the stretch being walked now. A finished walk of several
    // corners has no stretch left and gives infinity.
    const std::size_t desde = siguiente_ > 0 ? siguiente_ - 1 : 0;
    for (std::size_t i = desde; i + 1 < puntos_.size(); ++i)
        if (std::abs(puntos_[i].y - p.y) < 2.0f || std::abs(puntos_[i + 1].y - p.y) < 2.0f)
            d = std::min(d, DistanciaAlSegmento(p, puntos_[i], puntos_[i + 1]));
    if (puntos_.size() == 1) d = glm::distance(Plano(p), Plano(puntos_[0]));
    return d;
}

bool Ruta::Cruza(const Caja& caja) const {
    // Walked in steps of a quarter metre, so a corner cut through the box counts.
    for (std::size_t i = 0; i + 1 < puntos_.size(); ++i) {
        const glm::vec3 a = puntos_[i], b = puntos_[i + 1];
        // Rounded down, so 1.1 m gives 4 steps of 0.275 m. At least one step keeps the division
        // below valid.
        const int pasos = std::max(1, static_cast<int>(glm::distance(a, b) / 0.25f));
        for (int k = 0; k <= pasos; ++k)
            if (caja.Contiene(a + (b - a) * (static_cast<float>(k) / static_cast<float>(pasos)) +
                              glm::vec3(0, 0.5f, 0)))
                return true;
    }
    return false;
}

}  // namespace noche::bot
