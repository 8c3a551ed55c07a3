#pragma once
// A door leaf: the player toggles it, the pursuer opens it by walking into it. Its box collider is solid
// while closed and a trigger while open or while the player stands in the doorway.

#include <cstdint>

#include "game/PuertasDeLaCasa.h"
#include "items/Elemento.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
}  // namespace engine

namespace noche {

class Psicopata;

class Puerta : public Elemento, public PuertaDeLaCasa {
    NOCHE_COMPONENT(Puerta)
public:
    enum class Estado : std::int32_t { Abierta = 0, Cerrada = 1 };

    Estado estado = Estado::Cerrada;
    engine::Animator* animator = nullptr;
    engine::BoxCollider* box_collider = nullptr;
    bool esta_abierta = false;
    bool colisionando_con_jugador = false;
    bool iniciarPsicopata = false;
    Psicopata* psicopata = nullptr;

    void Awake() override;
    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Toggles.
    void accion_general() override;
    void abrir();
    void cerrar();
    // End of the closing animation: solid again unless the player is in the doorway.
    void desactivar_trigger();

    bool abierta_para_pasar() const override { return esta_abierta; }
    void abrir_para_pasar() override { accion_general(); }
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::Puerta::Estado, "Abierta", "Cerrada")
