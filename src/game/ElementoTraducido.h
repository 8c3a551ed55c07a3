#pragma once
// One translated name of the language manager's table, looked up by key.

#include <string>

#include "engine/io/Registry.h"

namespace engine {
class World;
}

namespace noche {

struct ElementoTraducido {
    std::string key;
    std::string español;
    std::string ingles;

    // The name in the world's current language; English when no manager is running there.
    const std::string& traduccion(engine::World& world) const;
};

}  // namespace noche

NOCHE_STRUCT(noche::ElementoTraducido, engine::Member("key", &noche::ElementoTraducido::key),
             engine::Member("español", &noche::ElementoTraducido::español),
             engine::Member("ingles", &noche::ElementoTraducido::ingles))
