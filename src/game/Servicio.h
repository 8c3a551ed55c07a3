#pragma once
// How game code reaches the one-of-a-kind components of its own world: `servicio<Sonidos>(*this)`.
// Null while the world has none (a test room without a sound bank, a scene between loads).

#include "engine/core/Services.h"
#include "engine/core/World.h"

namespace noche {

template <class T>
T* servicio(engine::World& world) {
    return world.services().Find<T>();
}

template <class T>
T* servicio(const engine::Component& desde) {
    return desde.world().services().Find<T>();
}

}  // namespace noche
