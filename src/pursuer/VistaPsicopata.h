#pragma once
// The pursuer's sight: a cone-shaped trigger in front of it, combined with a line of sight from its eyes.
// Once the player is seen the cone gives way to a capsule, so a player who ducks out of sight but stays
// close keeps being followed.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/physics/Collider.h"
#include "game/Layers.h"

namespace noche {

class Psicopata;
class Jugador;

class VistaPsicopata : public engine::Behaviour {
    NOCHE_COMPONENT(VistaPsicopata)
private:
    Psicopata* psicopata = nullptr;
    Jugador* jugador = nullptr;

public:
    // The cone; any collider shape may stand in for it.
    engine::Collider* mesh_collider = nullptr;
    engine::CapsuleCollider* capsule_collider = nullptr;

private:
    float escala_x_inicial = 1.35f;
    float escala_x_final = 0.6f;

public:
    bool en_zona = false;
    bool hacer_ojos_ciegos = false;
    bool loVe = false;

    void Awake() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void ajustar_escala_de_vision(bool agrandar);
    bool lo_ve();
    void perseguir();
    void perseguir_al_jugador();
    void atacar_si_esta_cerca();
    // Back to the cone, forgetting the player (leaving the volume, losing them at a blind spot).
    void volver_al_cono();

private:
    bool SigueDentro(engine::Collider& other);
    std::vector<engine::Collider*> tocados_;  // kept between queries so asking allocates nothing

public:
    // The layers that block or carry the line of sight.
    // What the pursuer's sight ray stops at, or finds the player on.
    static constexpr std::uint32_t kMascaraVista = mascara::Estatico | mascara::EstaticoLigeroAlSonido |
                                                   mascara::Jugador | mascara::Elemento |
                                                   mascara::ElementoConColision | mascara::PisoAgente |
                                                   mascara::Techo;
};

}  // namespace noche
