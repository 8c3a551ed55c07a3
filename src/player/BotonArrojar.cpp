/*
 * Update asks the Cartera service whether it holds something and sets both the image's visibility
 * and its raycast target by the answer; no Cartera counts as empty-handed.
 */
#include "player/BotonArrojar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/Camara.h"
#include "items/Cartera.h"

namespace noche {

void BotonArrojar::Awake() {
    boton = GetComponent<engine::Image>();
    camara_ = world().FindObjectOfType<Camara>(true);
}

void BotonArrojar::Update() {
    const bool algo = servicio<Cartera>(world()) && servicio<Cartera>(world())->contiene_algo();
    if (!boton) return;
    boton->setEnabled(algo);
    boton->raycastTarget = algo;
}

NOCHE_REGISTER(BotonArrojar)

}  // namespace noche
