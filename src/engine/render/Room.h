#pragma once
// A room of a building, for culling what its walls hide (see RoomCulling): a box around its object's
// place, reaching to the middle of its walls, floor and ceiling. Portals join rooms.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/render/LightChoice.h"

namespace engine {

class Room : public Behaviour {
    NOCHE_COMPONENT(Room)
public:
    glm::vec3 center{0.0f};  // from the object's place, in the world's axes
    glm::vec3 size{1.0f};

    WorldBox box() const;
};

}  // namespace engine
