#pragma once
// The stored settings (integers by name) of the world's data directory. A world without one (a test room)
// reads and writes those of the directory the environment names, as a run without --data-dir does.

#include <utility>

#include "engine/core/World.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/StoredSettings.h"

namespace noche {

template <class F>
decltype(auto) ConAjustesGuardados(engine::World& world, F&& uso) {
    if (engine::DataDirectory* datos = world.services().Find<engine::DataDirectory>())
        return std::forward<F>(uso)(datos->Settings());
    engine::DataDirectory propio;
    return std::forward<F>(uso)(propio.Settings());
}

}  // namespace noche
