#pragma once
// What the player carries: at most one object, the weapon that fires, or a bone of the knocked-out
// pursuer being dragged. Locks and fixtures ask it every frame whether the right tool is in hand.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"
#include "items/Arma.h"
#include "items/Hueso.h"
#include "items/Objeto.h"

namespace noche {

class Cartera : public engine::SceneService<Cartera> {
    NOCHE_COMPONENT(Cartera)
public:
    // The last one created.

    Objeto* objeto_en_mano = nullptr;
    Arma* arma_en_mano = nullptr;
    Hueso* hueso_en_mano = nullptr;

    bool contiene_algo() const { return objeto_en_mano || arma_en_mano || hueso_en_mano; }
    bool contiene_objeto() const { return objeto_en_mano != nullptr; }
    bool contiene_arma() const { return arma_en_mano != nullptr; }
    bool contiene_hueso() const { return hueso_en_mano != nullptr; }

    // Whether anything carried is a T (or derives from it).
    template <class T>
    bool contiene() const {
        return dynamic_cast<const T*>(static_cast<const Elemento*>(objeto_en_mano)) ||
               dynamic_cast<const T*>(static_cast<const Elemento*>(arma_en_mano)) ||
               dynamic_cast<const T*>(static_cast<const Elemento*>(hueso_en_mano));
    }

    // The object, else the weapon, else the bone; null when nothing is carried.
    Elemento* obtener_contenido() const;
};

// The same questions for code that runs in scenes without a wallet.
template <class T>
bool LlevaEnMano(engine::World& world) {
    const Cartera* cartera = servicio<Cartera>(world);
    return cartera && cartera->contiene<T>();
}

}  // namespace noche
