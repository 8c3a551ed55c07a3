#pragma once
// An opening between two rooms that lets one be seen from the other (see RoomCulling): a box around its
// object's place covering the whole opening, a doorway with its door, a stairwell, the open side of a
// gallery. A door in it hides nothing from the culling, open or shut.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/render/LightChoice.h"

namespace engine {

class Room;

class Portal : public Behaviour {
    NOCHE_COMPONENT(Portal)
public:
    glm::vec3 center{0.0f};  // from the object's place, in the world's axes
    glm::vec3 size{1.0f};
    Room* roomA = nullptr;
    Room* roomB = nullptr;

    WorldBox box() const;
};

}  // namespace engine
