/*
 * Keeps a table of the in-hand models and lets static calls reach it through the world's service.
 * Awake fills the table from the children and Start hides them; an item being taken then looks its
 * model up with modelo and hands it to activar_elemento, which accepts the null of an absent
 * service or child.
 */
#include "items/ObjetosEnMano.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace noche {

void ObjetosEnMano::Awake() {
    // Child i becomes entry i, so a Modelo value is a child index: pinza is 2, the third child.
    // Reordering the children or the enum alone would show the wrong model.
    for (int i = 0; i < kModelos; ++i) {
        engine::Transform* hijo = transform().GetChild(static_cast<std::size_t>(i));
        modelos[static_cast<std::size_t>(i)] = hijo ? &hijo->gameObject() : nullptr;
    }
}

void ObjetosEnMano::Start() {
    vaciar_manos(world());
}

engine::GameObject* ObjetosEnMano::modelo(engine::World& world, Modelo m) {
    const ObjetosEnMano* manos = servicio<ObjetosEnMano>(world);
    return manos ? manos->modelos[static_cast<std::size_t>(m)] : nullptr;
}

void ObjetosEnMano::vaciar_manos(engine::World& world) {
    if (ObjetosEnMano* manos = servicio<ObjetosEnMano>(world))
        for (engine::GameObject* m : manos->modelos)
            if (m) m->SetActive(false);
}

void ObjetosEnMano::activar_elemento(engine::GameObject* elemento, std::string_view animacion_inicial) {
    if (!elemento) return;
    elemento->SetActive(true);
    if (animacion_inicial.empty()) return;
    if (auto* a = elemento->GetComponentInChildren<engine::Animator>(true)) {
        // Rebind comes before Play; reproducir leaves it out and just changes the state.
        a->Rebind();
        a->Play(animacion_inicial, 0.0f);
    }
}

void ObjetosEnMano::reproducir(engine::GameObject* elemento, std::string_view estado) {
    if (!elemento) return;
    if (auto* a = elemento->GetComponentInChildren<engine::Animator>(true)) a->Play(estado, 0.0f);
}

NOCHE_REGISTER(ObjetosEnMano)

}  // namespace noche
