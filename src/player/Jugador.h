#pragma once
// The player's body apart from walking and looking: death by the pursuer or by electricity, the lost hour
// and the revival locked in a room, the lost game, the scripted fall through a broken floor, the smooth
// forced move through a passage and the floor point the pursuer chases.

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"
#include "game/VidaDelJugador.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

class Perseguidor;
class FP_Controller;
class FP_CameraLook;
class Mirar_A;
class Parpadeo;
class Agitacion;

class Jugador : public engine::Behaviour, public VidaDelJugador {
    NOCHE_COMPONENT(Jugador)
public:
    glm::vec3 posicion_encerrado{0.0f};
    glm::vec3 rotacion_encerrado{0.0f};
    Perseguidor* psicopata = nullptr;
    bool en_el_aire = false;
    engine::Coroutine mover;
    FP_Controller* controlador_movimiento = nullptr;
    FP_CameraLook* controlador_camara = nullptr;
    engine::Animator* camara_animator = nullptr;
    bool muerto = false;
    bool esta_muerto() const override { return muerto; }
    Mirar_A* mirar_a = nullptr;
    bool gravedad = false;
    // Controls held off on purpose (the revival's examination, a smooth move): a floor met meanwhile
    // ends a fall but does not hand them back.
    bool retenido = false;
    // Who the pursuer is, where the night names it (the household's old woman): its capture is logged
    // under that name; empty in the first night.
    std::string captor;
    float gravedad_fuerza = 9.0f;
    float inicio_de_la_caida = 0.0f;  // the height the last fall began at
    Parpadeo* parpadeo = nullptr;
    engine::AudioSource* audioSource = nullptr;
    engine::GameObject* paquete_animacion_final = nullptr;
    Agitacion* agitacion = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void morir(bool atacado);
    void electrocutar();
    void lerp(engine::Transform* posicion_final, float suavidad);
    void asignar_en_el_aire(bool estado);
    // Gives the controls back (true) or takes them away: always through the run's EsquemaDeControl.
    void movimiento_estado(bool estado);
    glm::vec3 posicion_para_la_persecucion();

    void reproducir_animacion_morir_camara();
    void sonido_hora();
    void desactivar_hora();

    engine::Routine ResucitarEncerrado();
    engine::Routine perder_el_juego();
    engine::Routine mover_con_suavidad(engine::Transform* posicion_final, float suavidad);
};

}  // namespace noche
