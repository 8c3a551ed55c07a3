/*
 * Gives a room's world-axis box, which its object's rotation and scale don't change.
 */
#include "engine/render/Room.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"

namespace engine {

NOCHE_REGISTER(Room, engine::Field("center", &Room::center), engine::Field("size", &Room::size))

WorldBox Room::box() const {
    // A size of -4 still gives half 2.
    return {transform().position() + center, glm::abs(size) * 0.5f};
}

}  // namespace engine
