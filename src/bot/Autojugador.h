#pragma once
// The automated player (`noche --autoplay`): plays the house's night the way a person does, only through
// the keys and the mouse a person gives (fed into the world's input before each frame), and knowing only
// what a person could: the walkable layout of the house, what the view ray and the HUD show, what it
// hears (sounds with their places) and what it has seen (objects in the camera's view, not hidden behind
// walls). It explores the rooms it has not seen, takes the tools in the order the locks need them, keeps
// away from the pursuer and opens the exit door. It tells what it is doing as `bot` events.
//
// A subsystem of the world, joined before the input so that what it feeds counts in the same frame.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "bot/Cadena.h"
#include "bot/Ruta.h"
#include "engine/core/Events.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
class Input;
class NavMesh;
class NavigationSystem;
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace noche {
class Elemento;
class Jugador;
class Psicopata;
class Puerta;
}  // namespace noche

namespace noche::bot {

class Autojugador final : public engine::Subsystem {
public:
    struct Opciones {
        // Nights to play one after another in this run (the house loaded again from the menu); 0 for as
        // many as the run lasts.
        int noches = 1;
        // Ask the run to end once the last night is over.
        bool salirAlTerminar = true;
    };

    Autojugador(engine::World& world, Opciones opciones);
    ~Autojugador() override;
    Autojugador(const Autojugador&) = delete;
    Autojugador& operator=(const Autojugador&) = delete;

    void EarlyUpdate(engine::World& world) override;
    void OnObjectDestroyed(engine::GameObject& objeto) override;

    int nochesJugadas() const { return nochesJugadas_; }

private:
    struct Conocido {
        engine::GameObject* objeto = nullptr;
        Elemento* elemento = nullptr;  // null for the hook, which is no element
        Cosa cosa = Cosa::Ninguna;
        glm::vec3 posicion{0.0f};
        glm::vec3 primera{0.0f};  // where it was first seen
        double fallidoHasta = -1.0;
        bool hecho = false;
    };
    struct PuntoDeVista {
        glm::vec3 posicion;
        bool visto = false;
        double inalcanzableHasta = -1.0;
    };
    enum class Modo : std::uint8_t { Esperar, Explorar, Tarea, Huir, Terminada };
    enum class Fase : std::uint8_t { Ir, Apuntar, Despues };

    void NuevaEscena();
    const engine::NavMesh* MallaDelJugador(const engine::NavigationSystem& nav);
    void PrepararPuntos(const engine::NavMesh& malla);
    void Ver(const glm::vec3& ojo, const glm::vec3& mirada);
    bool Visible(const glm::vec3& ojo, const glm::vec3& punto, const engine::GameObject* objeto) const;
    void Oir(const std::string& clip, const glm::vec3& donde, bool espacial);
    EstadoCadena Estado() const;
    void Decidir(const glm::vec3& pie);
    bool ElegirTarea(const glm::vec3& pie);
    bool ElegirExploracion(const glm::vec3& pie);
    bool ElegirHuida(const glm::vec3& pie);
    bool Amenazado(const glm::vec3& pie) const;
    bool Aguardar() const;
    void Agacharse(const glm::vec3& pie, const glm::vec3& mirada);
    bool Defenderse(const glm::vec3& pie, const glm::vec3& ojo, const glm::vec3& mirada);
    glm::vec3 PisoBajo(const glm::vec3& p) const;
    bool Camino(const glm::vec3& pie, const glm::vec3& hacia, float holgura);
    void Caminar(const glm::vec3& pie, const glm::vec3& ojo, const glm::vec3& mirada, bool correr);
    void Apuntar(const glm::vec3& ojo, const glm::vec3& mirada, const glm::vec3& punto, float& error);
    void Trabajar(const glm::vec3& pie, const glm::vec3& ojo, const glm::vec3& mirada);
    bool PuertaDelante(const glm::vec3& pie, const glm::vec3& hacia);
    void Pulsar(const char* tecla);
    void Soltar();
    glm::vec3 Centro(const Conocido& c) const;
    Conocido* Buscar(Cosa cosa, const glm::vec3& pie);
    void Informar(const char* que, std::string valor);
    void FinDeNoche(bool ganada);

    engine::World& world_;
    Opciones opciones_;
    engine::Input* input_ = nullptr;
    engine::PhysicsWorld* fisica_ = nullptr;
    const engine::NavMesh* malla_ = nullptr;             // the walks the player's body takes
    const engine::NavMesh* mallaDelPsicopata_ = nullptr;  // the house's, which the pursuer walks
    std::unique_ptr<engine::NavMesh> mallaPropia_;
    std::uint64_t versionDeMalla_ = 0;
    double inicioDeNoche_ = -1.0;
    Jugador* jugador_ = nullptr;
    engine::Transform* camara_ = nullptr;
    Psicopata* psicopata_ = nullptr;
    std::shared_ptr<Autojugador*> vivo_;
    std::vector<engine::Subscription> suscripciones_;

    std::deque<Conocido> conocidos_;  // a deque: the goal points into it while more are seen
    std::vector<PuntoDeVista> puntos_;
    bool pendiente_[kTrabas] = {};
    bool liberada_[kTrabas] = {};
    bool salidaAbrible_ = false;
    bool calefonDetenido_ = false, cajaColocada_ = false, cajaAplastada_ = false;
    bool hayZonaMortal_ = false;
    Caja zonaMortal_;
    Cosa perdida_ = Cosa::Ninguna;  // what fell from the hand at the last capture

    // The pursuer as last seen or heard.
    glm::vec3 psicopataVisto_{0.0f};
    double psicopataCuando_ = -100.0;
    bool psicopataALaVista_ = false;
    bool persigue_ = false;
    double persigueDesde_ = -100.0;
    double ultimoPaso_ = -100.0;

    Modo modo_ = Modo::Esperar;
    Fase fase_ = Fase::Ir;
    Paso paso_{Paso::Que::Tomar, Cosa::Ninguna};
    Conocido* objetivo_ = nullptr;
    std::size_t punto_ = 0;
    Ruta ruta_;
    glm::vec3 destino_{0.0f};
    double decidido_ = -100.0;
    double planeada_ = -100.0;  // when the walk was last planned
    double faseDesde_ = 0.0;
    int intentos_ = 0;
    double amenazaHasta_ = -100.0;
    double calmaHasta_ = -100.0;  // after a flight: back to work only by walks clear of where it was
    double ultimoEscape_ = -100.0;  // unscaled time of the last Escape

    // Keys held and the press of this frame.
    bool adelante_ = false, correr_ = false;
    int lado_ = 0;  // a step aside: -1 left, 1 right
    const char* pulsada_ = nullptr;
    int pulsadaCuadros_ = 0;
    double ultimaPulsacion_ = -100.0;
    double agachadoHasta_ = -100.0;  // crouched under a low ceiling until at least then
    glm::vec2 raton_{0.0f};
    float gradosPorPixel_ = 0.2f;

    // A closed door in the way, being opened.
    Puerta* puerta_ = nullptr;
    glm::vec3 puertaPunto_{0.0f};
    double puertaDesde_ = 0.0;

    // Getting stuck.
    glm::vec3 ultimoLugar_{0.0f};
    double ultimoAvance_ = 0.0;
    double destrabarHasta_ = -100.0;
    double saltarHasta_ = -100.0;
    double girarHasta_ = -100.0;
    glm::vec3 ultimoGiro_{1e6f};
    struct Atasco {
        glm::vec3 lugar;
        double hasta;
        int veces;
    };
    std::vector<Atasco> atascos_;  // where the body got wedged: walks keep clear of them for a while
    int atascosDelObjetivo_ = 0;
    bool puedeMoverse_ = false;
    int cuadro_ = 0;

    int nochesJugadas_ = 0;
    bool nocheTerminada_ = false;
    double terminadaEn_ = 0.0;
    std::string escena_;
    std::string ultimoEstado_, ultimaMeta_, ultimoBlanco_;
};

}  // namespace noche::bot
