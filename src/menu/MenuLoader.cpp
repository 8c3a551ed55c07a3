/*
 * Loads scene 1 as soon as the component starts.
 */
#include "menu/MenuLoader.h"

#include "engine/core/World.h"

namespace noche {

void MenuLoader::Start() {
    world().scenes().LoadScene(1);
}

NOCHE_REGISTER(MenuLoader)

}  // namespace noche
