#pragma once
// One translated name of the language manager's table, looked up by key.

#include <string>

#include "engine/io/Registry.h"

namespace noche {

struct ElementoTraducido {
    std::string key;
    std::string español;
    std::string ingles;

    // The name in the current language; English when no manager is running.
    const std::string& traduccion() const;
};

}  // namespace noche

NOCHE_STRUCT(noche::ElementoTraducido, engine::Member("key", &noche::ElementoTraducido::key),
             engine::Member("español", &noche::ElementoTraducido::español),
             engine::Member("ingles", &noche::ElementoTraducido::ingles))
