/*
 * Bounds how far along a ray a figure's colliders could be hit. Tomar copies the active colliders
 * of one object into formas_ as world-space shapes, and Alcance runs a ray against that copy,
 * returning the farthest exit plus a margin, -1 for a miss, or infinity when a shape could not be
 * measured. The copy does not follow the figure, so Tomar has to run again after she moves. Ray
 * directions must be of unit length, since distances are read straight from dot products.
 */
#include "household/KessalyAlcance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace noche {

namespace {

constexpr float kSinLimite = std::numeric_limits<float>::infinity();
constexpr float kMasAlla = 1.0f;

// A little more than each shape, for the physics' own rounding.
float Holgura(float tamano) {
    // A radius of 1 gets 0.03 more; the constant part still gives tiny shapes some slack.
    return tamano * 0.01f + 0.02f;
}

// Where a ray leaves a sphere it meets, or -1.
float SalidaEsfera(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    const glm::vec3 v = c - o;
    // The distance along the ray to its point nearest the centre; miss2 is the squared gap there.
    // With the centre 5 ahead on the ray and a radius of 1, the exit is at 6. A sphere wholly
    // behind gives a negative exit, hence -1.
    const float along = glm::dot(v, d);
    const float miss2 = glm::dot(v, v) - along * along;
    if (miss2 > r * r) return -1.0f;
    const float salida = along + std::sqrt(r * r - miss2);
    return salida >= 0.0f ? salida : -1.0f;
}

// The least distance between the segments p1-q1 and p2-q2 (Ericson's closest points of two segments).
float DistanciaSegmentos(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    constexpr float kEps = 1e-12f;
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Two points: s and t stay 0 and the result is the distance between p1 and p2.
    if (a <= kEps && e <= kEps) {
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), den = a * e - b * b;
            // Parallel segments have no single nearest pair, so s starts at 0 and t is worked out
            // from it.
            s = den > kEps ? std::clamp((b * f - c * e) / den, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t falls off the second segment it is pinned to that end, and s must be found
            // again for the pinned point.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return glm::distance(p1 + d1 * s, p2 + d2 * t);
}

}  // namespace

void KessalyAlcance::Tomar(const engine::GameObject* ella) {
    // Cleared first, so a null or inactive object leaves no shapes and Alcance answers -1.
    formas_.clear();
    if (!ella || !ella->activeInHierarchy()) return;
    const engine::Transform& t = ella->transform();
    const glm::vec3 s = glm::abs(t.lossyScale());
    // Spheres, capsules and meshes grow by the largest axis, which can overstate them but not cut
    // them short: scale (1, 2, 1) takes a radius of 0.5 to 1.
    const float mayor = std::max({s.x, s.y, s.z});
    for (const auto& c : ella->components()) {
        auto* col = dynamic_cast<engine::Collider*>(c.get());
        if (!col || col->IsDestroyed() || !col->isActiveAndEnabled()) continue;
        Forma f{Tipo::Cualquiera, t.TransformPoint(col->center())};
        // Stays infinite unless a case below measures the collider, and Alcance then sets no
        // limit.
        f.radio = kSinLimite;
        if (auto* esfera = dynamic_cast<engine::SphereCollider*>(col)) {
            f.tipo = Tipo::Esfera;
            f.radio = esfera->radius() * mayor;
        } else if (auto* capsula = dynamic_cast<engine::CapsuleCollider*>(col)) {
            f.tipo = Tipo::Capsula;
            f.radio = capsula->radius() * mayor;
            glm::vec3 eje(0.0f);
            eje[std::clamp(capsula->direction(), 0, 2)] = 1.0f;
            // The height includes both round caps: height 2 and radius 0.5 leave 0.5 to each side
            // of the centre. A capsule shorter than its caps becomes a sphere.
            const float medio = std::max(0.5f * capsula->height() * mayor - f.radio, 0.0f);
            f.eje = glm::normalize(t.TransformDirection(eje)) * medio;
        } else if (auto* caja = dynamic_cast<engine::BoxCollider*>(col)) {
            f.tipo = Tipo::Caja;
            f.medio = 0.5f * caja->size() * s;
            f.giro = t.rotation();
            // For a box the half diagonal only sizes the slack; the test itself uses medio.
            f.radio = glm::length(f.medio);
        } else if (auto* malla = dynamic_cast<engine::MeshCollider*>(col)) {
            // A mesh is bounded by a sphere around its centre that reaches the farthest vertex. It
            // keeps the type Cualquiera, which Alcance tests as a sphere.
            float r2 = 0.0f;
            for (const glm::vec3& v : malla->vertices())
                r2 = std::max(r2, glm::dot(v - col->center(), v - col->center()));
            f.radio = std::sqrt(r2) * mayor;
        }
        formas_.push_back(f);
    }
}

float KessalyAlcance::Alcance(const glm::vec3& o, const glm::vec3& d) const {
    float alcance = -1.0f;
    for (const Forma& f : formas_) {
        if (!std::isfinite(f.radio)) return kSinLimite;  // a shape not measured here: always asked
        const float h = Holgura(f.radio);
        float salida = -1.0f;
        switch (f.tipo) {
            case Tipo::Esfera:
            case Tipo::Cualquiera:
                salida = SalidaEsfera(o, d, f.centro, f.radio + h);
                break;
            case Tipo::Capsula: {
                // The ray as a segment that reaches past the whole capsule.
                const float lejos = glm::distance(o, f.centro) + glm::length(f.eje) + f.radio + h;
                // A hit yields the segment's full length, an upper bound and not the exact exit.
                // The segment starts at the origin, so a capsule well behind it is missed.
                if (DistanciaSegmentos(o, o + d * lejos, f.centro - f.eje, f.centro + f.eje) <= f.radio + h)
                    salida = lejos;
                break;
            }
            case Tipo::Caja: {
                // In the box's own frame, the slabs of each axis.
                const glm::quat inv = glm::inverse(f.giro);
                const glm::vec3 lo = inv * (o - f.centro), ld = inv * d;
                // Entry starts at 0, which rules out a box behind the origin. Each axis narrows
                // the span: faces met at 4 and 6 leave the ray inside between those distances.
                float entra = 0.0f, sale = kSinLimite;
                for (int i = 0; i < 3 && entra <= sale; ++i) {
                    const float m = f.medio[i] + h;
                    // Parallel to this pair of faces there is nothing to divide by: the ray is
                    // between them all along, or misses the box and ends the loop.
                    if (std::abs(ld[i]) < 1e-9f) {
                        if (std::abs(lo[i]) > m) sale = -1.0f;
                        continue;
                    }
                    float a = (-m - lo[i]) / ld[i], b = (m - lo[i]) / ld[i];
                    // A ray heading down the axis meets the far face first, so the two are put in
                    // order.
                    if (a > b) std::swap(a, b);
                    entra = std::max(entra, a);
                    sale = std::min(sale, b);
                }
                if (entra <= sale && sale >= 0.0f) salida = sale;
                break;
            }
        }
        alcance = std::max(alcance, salida);
    }
    // Bullet places a hit on a ray that grazes a rounded shape somewhat past where it leaves the shape:
    // a metre more finds her there too.
    return alcance < 0.0f ? alcance : alcance + kMasAlla;
}

}  // namespace noche
