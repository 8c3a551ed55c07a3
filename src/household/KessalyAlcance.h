#pragma once
// The shapes of the girl's colliders, taken once a frame, to tell which rays of the vision sweep could
// meet her and how far each must go to be sure. A ray that cannot meet any of them cannot find her
// first, so it need not be cast; one that can finds her, if it does, before it leaves her shapes.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace noche {

class KessalyAlcance {
public:
    // Her enabled colliders now (none while she is hidden). Keeps its storage from frame to frame.
    void Tomar(const engine::GameObject* ella);
    bool vacio() const { return formas_.empty(); }
    // The distance along the unit `dir` from `origen` past which the ray has left every shape it meets;
    // negative when it meets none.
    float Alcance(const glm::vec3& origen, const glm::vec3& dir) const;

private:
    enum class Tipo { Esfera, Capsula, Caja, Cualquiera };
    struct Forma {
        Tipo tipo;
        glm::vec3 centro;
        glm::vec3 eje{0.0f};         // capsule: half the segment between its sphere centres
        glm::vec3 medio{0.0f};       // box: half its size along its own axes
        glm::quat giro{1, 0, 0, 0};  // box: its rotation
        float radio = 0.0f;          // sphere, capsule; a bounding sphere for the others
    };
    std::vector<Forma> formas_;
};

}  // namespace noche
