#pragma once
// A door leaf: the player toggles it, the pursuer opens it by walking into it. Its box collider is solid
// while closed and a trigger while open or while the player stands in the doorway.

#include <cstdint>
#include "items/Elemento.h"

namespace noche {

class Puerta : public Elemento {
    NOCHE_COMPONENT(Puerta)
public:
    enum class Estado : std::int32_t { Abierta = 0, Cerrada = 1 };

    Estado estado = Estado::Cerrada;
    bool esta_abierta = false;
    bool colisionando_con_jugador = false;
    bool iniciarPsicopata = false;

    void Awake() override;
    void Start() override;
    void accion_general() override;
    void abrir();
    void cerrar();
    void desactivar_trigger();
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::Puerta::Estado, "Abierta", "Cerrada")
