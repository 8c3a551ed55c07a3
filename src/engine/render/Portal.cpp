/*
 * Gives the opening's box in world axes: it follows the object's position but not its rotation or
 * scale.
 */
#include "engine/render/Portal.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Room.h"

namespace engine {

NOCHE_REGISTER(Portal, engine::Field("center", &Portal::center), engine::Field("size", &Portal::size),
               engine::Field("roomA", &Portal::roomA).Required(),
               engine::Field("roomB", &Portal::roomB).Required())

WorldBox Portal::box() const {
    // A negative size counts as positive: -2 gives a half extent of 1.
    return {transform().position() + center, glm::abs(size) * 0.5f};
}

}  // namespace engine
