/*
 * Finds the control scheme among the world's services, or creates it by its registered class name
 * in the persistent scene.
 */
#include "game/ControlesDelHud.h"

#include "engine/core/ClassInfo.h"
#include "engine/core/World.h"

namespace noche {

ControlesDelHud* ControlesDelHud::De(engine::World& world) {
    if (auto* controles = world.services().Find<ControlesDelHud>()) return controles;
    const engine::ClassInfo* clase = engine::ComponentRegistry::Find("EsquemaDeControl");
    if (!clase) return nullptr;
    engine::GameObject* g = world.CreateGameObject("EsquemaDeControl", &world.scenes().persistentScene());
    // The registry creates components without knowing this interface, so the cast finds it at run
    // time and gives null if the class does not implement it.
    return dynamic_cast<ControlesDelHud*>(g->AddComponent(clase->create()));
}

}  // namespace noche
