#pragma once
// The exit door: it opens once as many locks are released as the difficulty asks for.

#include <cstdint>
#include <string_view>

#include "game/EstadoJuego.h"
#include "game/PuertasDeLaCasa.h"
#include "game/Servicio.h"
#include "items/Elemento.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace noche {

class CamaraFinal;

class PuertaFinal : public engine::SceneService<PuertaFinal, Elemento>, public SalidaDeLaCasa {
    NOCHE_COMPONENT(PuertaFinal)
public:
    std::int32_t trabas_desbloqueadas = 0;
    bool abierta = false;

    // The escape cinematic's camera.
    CamaraFinal* camara_final = nullptr;
    engine::Animator* animator = nullptr;
    // Attached to the leaf when it opens so they swing with it.
    engine::GameObject* traba_con_electricidad = nullptr;
    engine::GameObject* candado_rojo = nullptr;
    engine::GameObject* psicopataFinal = nullptr;
    engine::GameObject* puertaDeSalaAbierta = nullptr;
    engine::GameObject* puertaDeSalaCerrada = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void accion_general() override;

    int trabas_a_desbloquear() const;
    // The locks a night asks for; −1 (never reached) for a difficulty the game does not know.
    static int trabas_para(EstadoJuego::Dificultad dificultad, bool bloqueosAdicionales);
    // Counts one released lock.
    void desbloquear(std::string_view traba);
    void abrir();
    void preparar_puerta();

    bool abrible() const { return abrible_; }
    bool salida_abierta() const override { return abierta; }

private:
    bool abrible_ = false;
};

// What every lock does when it yields: count through the exit door, if the scene has one.
void contar_traba(engine::World& world, std::string_view traba);

}  // namespace noche
