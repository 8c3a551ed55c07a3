#pragma once
// The pursuer: its tuning by difficulty and the operations its states, its senses, the weapons, the doors
// and the player's revival call. It has no decision loop of its own; the state components and the vision
// decide what it does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/Eventos.h"
#include "game/ReglasDeDificultad.h"
#include "game/Perseguidor.h"

namespace engine {
class Animator;
class NavMeshAgent;
class BoxCollider;
}  // namespace engine

namespace noche {

class Jugador;
class VistaPsicopata;
class Mirar_A;
class Pasos;
class FP_Joystick;
class FP_Controller;
class Agitacion;
class Hueso;
class DragRigidbody;
class Voz;

class Psicopata : public engine::Behaviour, public Perseguidor {
    NOCHE_COMPONENT(Psicopata)
public:
    enum class Modo : std::int32_t { Patrulla = 0, Persecucion = 1, Alerta = 2 };
    enum class PersiguiendoA : std::int32_t { Jugador = 0, Objeto = 1, PuntoDeDestino = 2 };

    Modo modo = Modo::Patrulla;
    PersiguiendoA persiguiendoA = PersiguiendoA::PuntoDeDestino;

private:
    float velocidadPatrulla = 0.0f;
    float velocidadPersecucion = 0.0f;

public:
    float velocidadAlerta = 0.0f;
    float tiempoDormir = 0.0f;
    // Tuned in the scene (velocidadPatrullaF ... tiempoDormirE); the difficulty picks one at the first frame.
    RitmosDelPsicopata ritmos;
    engine::Transform* ojos = nullptr;
    engine::Material* psicopata_difuso = nullptr;
    engine::Material* psicopata_transparente = nullptr;
    engine::AudioSource* fuenteExtra = nullptr;
    engine::AudioSource* fuentePasos = nullptr;
    engine::SkinnedMeshRenderer* mesh_psicopata = nullptr;
    engine::MeshRenderer* mesh_cuchillo = nullptr;
    engine::MeshRenderer* mesh_gancho = nullptr;
    engine::Transform* punto_sotano = nullptr;

private:
    float tiempo_en_abrir_puertas = 0.0f;

public:
    engine::NavMeshAgent* nav_mesh_agent = nullptr;
    glm::vec3 destino_actual{0.0f};

private:
    engine::Behaviour* estado_actual = nullptr;

public:
    engine::Animator* animator = nullptr;

private:
    float velocidad_anterior = 0.0f;

public:
    engine::Behaviour* EstadoPatrulla = nullptr;
    engine::Behaviour* EstadoAlerta = nullptr;
    engine::Behaviour* EstadoPersecucion = nullptr;

private:
    std::vector<Hueso*> huesos;

public:
    DragRigidbody* drag_rigidbody = nullptr;

private:
    bool en_reposo = false;

public:
    bool atacando = false;
    Jugador* jugador = nullptr;
    bool desmayado = false;
    VistaPsicopata* vista_psicopata = nullptr;
    bool persiguiendo = false;
    bool inmovil = false;
    // Getting up off the floor after a knock-out: it holds still until it stands.
    bool levantandose = false;

private:
    Mirar_A* mirar_a = nullptr;
    FP_Joystick* joystick = nullptr;
    FP_Controller* controlador = nullptr;
    Pasos* pasos = nullptr;
    float tiempoEntrePasos = 0.8f;
    float ultimoPaso = 0.0f;

public:
    Agitacion* agitacion = nullptr;

private:
    engine::BoxCollider* colliderModoFantasma = nullptr;
    bool forzarColliderTriggerModoFantasma = false;

public:
    Voz* voz = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void despertar();
    void activar_estado(engine::Behaviour* estado);
    void inicializar_estado(Modo m);
    void actualizar_destino(glm::vec3 destino, PersiguiendoA pa);
    void detener();
    void reaunudar();
    bool en_destino() const;
    // Chasing the player and still holding them: seen, and not yet out of the capsule round it.
    bool sigue_al_jugador() const;
    void ColliderModoFantasmaActivado(bool e);
    void atacar();
    void abrir_puerta(engine::Collider& puerta);
    void suspender_destino();
    void continuar_hacia_destino();
    void nuevo_ruido(engine::Transform* tf, bool forzar) override;
    void nuevo_ruido(glm::vec3 posicion, bool forzar);
    void ragdoll(bool e) override;
    void resetear_posicion(glm::vec3 punto);
    void resetear_despues_del_ataque() override;
    bool esta_desmayado() const override { return desmayado; }
    void encerrar_en_el_sotano() override;
    void retirar() override;
    void ojos_ciegos(bool ciegos) override;
    void arrastrar(bool arrastrado) override;
    float tiempo_entre_pasos() const;
    glm::vec3 obtener_punto_mas_lejano() const;
    bool raycast_hit(glm::vec3 punto, std::uint32_t layerMask, engine::RaycastHit& hit) const;
    std::string SuperficieTag() const;

    // Read by tests and the event log.
    bool enReposo() const { return en_reposo; }
    engine::Behaviour* estadoActual() const { return estado_actual; }
    float velocidadPatrullaActiva() const { return velocidadPatrulla; }
    float velocidadPersecucionActiva() const { return velocidadPersecucion; }
    float tiempoEnAbrirPuertas() const { return tiempo_en_abrir_puertas; }
    const std::vector<Hueso*>& cuerpo() const { return huesos; }
    // Passes a voice request (0 patrol, 1 chase, 2 alert) to the voice, if there is one.
    void pedir_voz(int estado);

private:
    void AplicarDificultad();
    void EmitirEstado();
    engine::Routine resetear_desmayo();
    engine::Routine levantarse();
    engine::Routine Desaparecer();
    void PonerMaterial(engine::Material* m);
    std::optional<EstadoPsicopata> ultimoEstadoEmitido;  // nothing emitted yet
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::Psicopata::Modo, "Patrulla", "Persecucion", "Alerta")
NOCHE_ENUM_NAMES(noche::Psicopata::PersiguiendoA, "Jugador", "Objeto", "PuntoDeDestino")
