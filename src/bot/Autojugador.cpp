#include "bot/Autojugador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "escape/CajaDeFusibles.h"
#include "escape/Calefon.h"
#include "escape/Gancho.h"
#include "escape/Morza.h"
#include "escape/Puerta.h"
#include "escape/PuertaFinal.h"
#include "escape/Tirador.h"
#include "escape/TrabaClavo.h"
#include "escape/TrabaElectricidad.h"
#include "escape/TrabaLlaveAzul.h"
#include "escape/TrabaLlaveRoja.h"
#include "escape/TrabaSoplete.h"
#include "game/EstadoJuego.h"
#include "game/Eventos.h"
#include "game/Layers.h"
#include "items/Arma.h"
#include "items/Bambu.h"
#include "items/Baul.h"
#include "items/CajaDeMadera.h"
#include "items/CajaFuerte.h"
#include "items/Cartera.h"
#include "items/Cartucho.h"
#include "items/Codigo.h"
#include "items/Cuadro.h"
#include "items/Dardo.h"
#include "items/Escopeta.h"
#include "items/Espejo.h"
#include "items/LlaveAzul.h"
#include "items/LlaveOxidada.h"
#include "items/LlaveRoja.h"
#include "items/Martillo.h"
#include "items/Pinza.h"
#include "items/Soplete.h"
#include "items/Tenaza.h"
#include "player/Jugador.h"
#include "player/SC_FPSController.h"
#include "player/Vista.h"
#include "pursuer/Psicopata.h"
#include "pursuer/ZonaMortal.h"

namespace noche::bot {

namespace {

// What blocks the eye: walls, floors, ceilings, furniture and the house's fittings.
constexpr std::uint32_t kOpaco = mascara::Estatico | mascara::EstaticoLigeroAlSonido | mascara::Techo |
                                 mascara::PisoAgente | mascara::Elemento | mascara::ElementoConColision;
constexpr float kAlcanceDeLaVista = 16.0f;
// The camera's half-angles, a little inside the picture's edges.
const float kCosMedioCampo = std::cos(glm::radians(46.0f));
constexpr float kAlcanceDeLaMano = 1.25f;  // across, from the feet to what is to be worked
constexpr float kLlegada = 0.45f;          // a corner of a walk counts as reached this near
constexpr double kNocheMasLarga = 1800.0;  // seconds of play, when nights follow one another
// After a flight, how long the pursuer's search is waited out, and how far from where it was last known
// a walk back to work must keep meanwhile.
constexpr double kCalma = 12.0;
constexpr float kLejosDeLaBusqueda = 6.0f;

Cosa Clasificar(Elemento* e) {
    if (!e) return Cosa::Ninguna;
    if (dynamic_cast<Pinza*>(e)) return Cosa::Pinza;
    if (dynamic_cast<Martillo*>(e)) return Cosa::Martillo;
    if (dynamic_cast<Tenaza*>(e)) return Cosa::Tenaza;
    if (dynamic_cast<Codigo*>(e)) return Cosa::Codigo;
    if (dynamic_cast<LlaveOxidada*>(e)) return Cosa::LlaveOxidada;
    if (dynamic_cast<LlaveRoja*>(e)) return Cosa::LlaveRoja;
    if (dynamic_cast<LlaveAzul*>(e)) return Cosa::LlaveAzul;
    if (dynamic_cast<CajaDeMadera*>(e)) return Cosa::CajaDeMadera;
    if (dynamic_cast<Soplete*>(e)) return Cosa::Soplete;
    if (dynamic_cast<Escopeta*>(e)) return Cosa::Escopeta;
    if (dynamic_cast<Cartucho*>(e)) return Cosa::Cartucho;
    if (dynamic_cast<Bambu*>(e)) return Cosa::Bambu;
    if (dynamic_cast<Dardo*>(e)) return Cosa::Dardo;
    if (dynamic_cast<CajaDeFusibles*>(e)) return Cosa::CajaDeFusibles;
    if (dynamic_cast<TrabaElectricidad*>(e)) return Cosa::TrabaElectricidad;
    if (dynamic_cast<TrabaClavo*>(e)) return Cosa::Clavo;
    if (dynamic_cast<TrabaLlaveRoja*>(e)) return Cosa::CandadoRojo;
    if (dynamic_cast<TrabaLlaveAzul*>(e)) return Cosa::CandadoAzul;
    if (dynamic_cast<TrabaSoplete*>(e)) return Cosa::Tubo;
    if (dynamic_cast<Espejo*>(e)) return Cosa::Espejo;
    if (dynamic_cast<CajaFuerte*>(e)) return Cosa::CajaFuerte;
    if (dynamic_cast<Baul*>(e)) return Cosa::Baul;
    if (dynamic_cast<Morza*>(e)) return Cosa::Morza;
    if (dynamic_cast<Cuadro*>(e)) return Cosa::Cuadro;
    if (dynamic_cast<Calefon*>(e)) return Cosa::Calefon;
    if (dynamic_cast<PuertaFinal*>(e)) return Cosa::PuertaFinal;
    if (dynamic_cast<Tirador*>(e)) return Cosa::Cajon;
    if (dynamic_cast<Puerta*>(e)) return Cosa::Puerta;
    return Cosa::Ninguna;
}

// The lock a thing on the door stands for.
bool TrabaDe(Cosa c, Traba& t) {
    switch (c) {
        case Cosa::TrabaElectricidad: t = Traba::Electricidad; return true;
        case Cosa::CandadoRojo: t = Traba::CandadoRojo; return true;
        case Cosa::Clavo: t = Traba::Madera; return true;
        case Cosa::CandadoAzul: t = Traba::CandadoAzul; return true;
        case Cosa::Gancho: t = Traba::Soga; return true;
        case Cosa::Tubo: t = Traba::Tubo; return true;
        default: return false;
    }
}

bool DentroDe(const engine::GameObject* hijo, const engine::GameObject* padre) {
    for (const engine::Transform* t = hijo ? &hijo->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == padre) return true;
    return false;
}

float Angulo(float grados) {
    while (grados > 180.0f) grados -= 360.0f;
    while (grados < -180.0f) grados += 360.0f;
    return grados;
}

float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string Lugar(const glm::vec3& p) {
    char s[64];
    std::snprintf(s, sizeof s, "%.1f %.1f %.1f", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return s;
}

}  // namespace

Autojugador::Autojugador(engine::World& world, Opciones opciones) : world_(world), opciones_(opciones) {
    // The listener stays with the world, which may outlive this player or die first: it asks a token.
    vivo_ = std::make_shared<Autojugador*>(this);
    world.scenes().AddSceneLoadedListener(
        [vivo = vivo_](engine::Scene& scene, engine::LoadSceneMode mode) {
            if (mode != engine::LoadSceneMode::Single || !*vivo) return;
            (*vivo)->escena_ = scene.name();
            (*vivo)->NuevaEscena();
        });
    suscripciones_.push_back(world.events().On<engine::ClipStarted>([this](const engine::ClipStarted& e) {
        Oir(e.clip.name(), e.params.position, e.params.spatial);
    }));
    suscripciones_.push_back(world.events().On<TrabaLiberada>([this](const TrabaLiberada& e) {
        Traba t;
        if (TrabaPorNombre(e.traba, t)) liberada_[static_cast<int>(t)] = true;
    }));
    suscripciones_.push_back(world.events().On<SalidaAbrible>([this](const SalidaAbrible&) { salidaAbrible_ = true; }));
    suscripciones_.push_back(world.events().On<SalidaAbierta>([this](const SalidaAbierta&) { FinDeNoche(true); }));
    suscripciones_.push_back(world.events().On<JuegoPerdido>([this](const JuegoPerdido&) { FinDeNoche(false); }));
    suscripciones_.push_back(world.events().On<MecanismoAccionado>([this](const MecanismoAccionado& e) {
        if (e.que == Mecanismo::CalefonDetenido) calefonDetenido_ = true;
        if (e.que == Mecanismo::CajaColocada) cajaColocada_ = true;
        if (e.que == Mecanismo::CajaAplastada) cajaAplastada_ = true;
    }));
    suscripciones_.push_back(world.events().On<JugadorMuerto>([this](const JugadorMuerto&) {
        // What was in hand falls where the player fell: seen falling.
        perdida_ = Estado().enMano;
        static constexpr const char* kModos[] = {"wait", "explore", "task", "flee", "over"};
        Informar("state", std::string("captured while ") + kModos[static_cast<int>(modo_)] +
                              (modo_ == Modo::Tarea && fase_ != Fase::Ir ? " (at work)" : ""));
        modo_ = Modo::Esperar;
        ruta_.Olvidar();
    }));
}

Autojugador::~Autojugador() {
    *vivo_ = nullptr;
}

void Autojugador::NuevaEscena() {
    conocidos_.clear();
    puntos_.clear();
    ultimoGiro_ = glm::vec3(1e6f);
    girarHasta_ = -100.0;
    atascos_.clear();
    for (int i = 0; i < kTrabas; ++i) pendiente_[i] = liberada_[i] = false;
    salidaAbrible_ = calefonDetenido_ = cajaColocada_ = cajaAplastada_ = hayZonaMortal_ = false;
    perdida_ = Cosa::Ninguna;
    psicopataCuando_ = persigueDesde_ = amenazaHasta_ = calmaHasta_ = -100.0;
    persigue_ = psicopataALaVista_ = false;
    modo_ = Modo::Esperar;
    objetivo_ = nullptr;
    ruta_.Olvidar();
    malla_ = nullptr;
    jugador_ = nullptr;
    camara_ = nullptr;
    psicopata_ = nullptr;
    decidido_ = -100.0;
    inicioDeNoche_ = -1.0;
    if (escena_ == "Scene") nocheTerminada_ = false;
}

void Autojugador::OnObjectDestroyed(engine::GameObject& objeto) {
    if (jugador_ && &jugador_->gameObject() == &objeto) jugador_ = nullptr;
    if (camara_ && &camara_->gameObject() == &objeto) camara_ = nullptr;
    if (psicopata_ && &psicopata_->gameObject() == &objeto) psicopata_ = nullptr;
    const auto antes = conocidos_.size();
    std::erase_if(conocidos_, [&objeto](const Conocido& c) { return c.objeto == &objeto; });
    if (conocidos_.size() != antes) {
        objetivo_ = nullptr;
        if (modo_ == Modo::Tarea) modo_ = Modo::Esperar;
    }
}

void Autojugador::Informar(const char* que, std::string valor) {
    std::string& ultimo = std::string_view(que) == "state" ? ultimoEstado_
                          : std::string_view(que) == "goal" ? ultimaMeta_
                                                           : ultimoBlanco_;
    if (ultimo == valor) return;
    ultimo = valor;
    const glm::vec3 donde = jugador_ ? jugador_->transform().position() : glm::vec3(0.0f);
    world_.events().Emit(AutojugadorInforma{que, ultimo, donde});
}

void Autojugador::FinDeNoche(bool ganada) {
    if (nocheTerminada_) return;
    nocheTerminada_ = true;
    ++nochesJugadas_;
    terminadaEn_ = world_.time().unscaledTimeAsDouble();
    Informar("state", ganada ? "won" : "lost");
    modo_ = Modo::Terminada;
}

void Autojugador::Oir(const std::string& clip, const glm::vec3& donde, bool espacial) {
    if (!espacial || !jugador_) return;
    const double ahora = world_.time().timeAsDouble();
    const glm::vec3 yo = jugador_->transform().position();
    const bool voz = clip.rfind("psicopata_", 0) == 0;
    // The pursuer's own steps: the player's are not placed in the world.
    const bool pasos = clip.rfind("paso_", 0) == 0 && glm::distance(donde, yo) > 1.5f;
    if (!voz && !pasos) return;
    if (glm::distance(donde, yo) > 22.0f) return;
    if (!psicopataALaVista_) {
        psicopataVisto_ = donde;
        psicopataCuando_ = ahora;
    }
    // Its pace tells its mood: quick steps are a chase, slow ones a round or a search; a laugh is a chase.
    if (pasos) {
        const double entre = ahora - ultimoPaso_;
        ultimoPaso_ = ahora;
        if (entre < 0.45) {
            persigue_ = true;
            persigueDesde_ = ahora;
        } else if (entre < 1.2) {
            persigue_ = false;
        }
    }
    if (clip.rfind("psicopata_risa", 0) == 0) {
        persigue_ = true;
        persigueDesde_ = ahora;
    }
}

glm::vec3 Autojugador::Centro(const Conocido& c) const {
    if (!c.objeto) return c.posicion;
    if (const auto* box = c.objeto->GetComponent<engine::BoxCollider>())
        return c.objeto->transform().TransformPoint(box->center());
    return c.objeto->transform().position();
}

bool Autojugador::Visible(const glm::vec3& ojo, const glm::vec3& punto, const engine::GameObject* objeto) const {
    engine::RaycastHit hit;
    if (!fisica_->Linecast(ojo, punto, hit, kOpaco, engine::QueryTriggers::Ignore)) return true;
    if (!hit.collider) return true;
    const engine::GameObject* g = &hit.collider->gameObject();
    if (objeto && (DentroDe(g, objeto) || DentroDe(objeto, g))) return true;
    return glm::distance(hit.point, punto) < 0.12f;
}

const engine::NavMesh* Autojugador::MallaDelJugador(const engine::NavigationSystem& nav) {
    // The house's mesh keeps the pursuer's narrower body off the walls: walks on it squeeze through
    // gaps the player's body does not pass (beside a stair, along a ramp's sides). The same floors baked
    // for the player's own width and step make the walks a person could take.
    const auto* cuerpo = jugador_->gameObject().GetComponent<engine::CharacterController>();
    if (!cuerpo) return nav.navMesh();
    // Only the width: the stairs' steps and the low landings are baked as the house has them, and the
    // body takes those with its step and its crouch.
    engine::NavBuildSettings ajustes = nav.settings;
    ajustes.agentRadius = std::max(ajustes.agentRadius, cuerpo->radius());
    const engine::NavGeometry pisos = nav.GatherGeometry();
    // The same house again (the next night): its bake still holds.
    if (mallaPropia_ && mallaPropia_->hash() == pisos.Hash(ajustes)) return mallaPropia_.get();
    std::string error;
    mallaPropia_ = engine::NavMesh::Build(pisos, ajustes, &error);
    if (!mallaPropia_) {
        Informar("state", "no walkable layout for the player's width (" + error + "): the house's is used");
        return nav.navMesh();
    }
    return mallaPropia_.get();
}

void Autojugador::PrepararPuntos(const engine::NavMesh& malla) {
    // Places to look from, a couple of metres apart, on every storey of the walkable layout.
    puntos_.clear();
    for (const float y : {-3.0f, 0.0f, 3.0f, 6.2f})
        for (float x = -11.0f; x <= 17.0f; x += 2.0f)
            for (float z = -17.0f; z <= 9.0f; z += 2.0f) {
                engine::NavMeshHit hit;
                if (!malla.SamplePosition({x, y + 0.1f, z}, hit, 0.9f)) continue;
                bool cerca = false;
                for (const PuntoDeVista& p : puntos_)
                    if (glm::distance(p.posicion, hit.position) < 1.4f) cerca = true;
                // Not in a nook the body does not fit into (beside a stair, behind furniture).
                auto hueco = [&](const glm::vec3& dir) {
                    engine::RaycastHit h;
                    return fisica_->Raycast(hit.position + glm::vec3(0, 1.0f, 0), dir, h, 1.5f,
                                            kOpaco & ~mascara::Elemento, engine::QueryTriggers::Ignore)
                               ? h.distance
                               : 1.5f;
                };
                const bool estrecho = hueco({1, 0, 0}) + hueco({-1, 0, 0}) < 1.25f ||
                                      hueco({0, 0, 1}) + hueco({0, 0, -1}) < 1.25f;
                if (!cerca && !estrecho) puntos_.push_back({hit.position});
            }
}

void Autojugador::Ver(const glm::vec3& ojo, const glm::vec3& mirada) {
    const double ahora = world_.time().timeAsDouble();
    const engine::GameObject* yo = jugador_ ? &jugador_->gameObject() : nullptr;
    auto mirar = [&](engine::GameObject& g, Elemento* e, Cosa cosa) {
        if (cosa == Cosa::Ninguna || !g.activeInHierarchy() || DentroDe(&g, yo)) return;
        Conocido* c = nullptr;
        for (Conocido& k : conocidos_)
            if (k.objeto == &g) c = &k;
        Conocido nuevo{&g, e, cosa};
        const glm::vec3 p = Centro(c ? *c : nuevo);
        const glm::vec3 d = p - ojo;
        const float dist = glm::length(d);
        if (dist > kAlcanceDeLaVista) return;
        if (dist > 0.6f && glm::dot(d / dist, mirada) < kCosMedioCampo) return;
        if (!Visible(ojo, p, &g)) return;
        if (!c) {
            nuevo.posicion = nuevo.primera = p;
            conocidos_.push_back(nuevo);
            c = &conocidos_.back();
            Informar("target", std::string("seen ") + std::string(NombreDe(cosa)) + " at " + Lugar(p));
        }
        c->posicion = p;
        Traba t;
        if (TrabaDe(cosa, t)) pendiente_[static_cast<int>(t)] = true;
        // What a glance tells of it.
        if (auto* clavo = dynamic_cast<TrabaClavo*>(e)) c->hecho = clavo->caido;
        if (auto* cajon = dynamic_cast<Tirador*>(e)) c->hecho = cajon->esta_abierto;
        if (cosa == Cosa::Calefon && !hayZonaMortal_) {
            // The steam in front of it is what kills: walks keep out of it while it blows.
            for (auto* z : world_.ObjectsOfType<ZonaMortal>())
                if (auto* box = z->GetComponent<engine::BoxCollider>();
                    box && glm::distance(z->transform().position(), p) < 4.0f) {
                    zonaMortal_.centro = z->transform().TransformPoint(box->center());
                    zonaMortal_.medio = 0.5f * box->size() + glm::vec3(0.5f, 0.5f, 0.5f);
                    hayZonaMortal_ = true;
                }
        }
        (void)ahora;
    };
    for (Elemento* e : world_.FindObjectsOfType<Elemento>()) mirar(e->gameObject(), e, Clasificar(e));
    for (Gancho* g : world_.FindObjectsOfType<Gancho>()) mirar(g->gameObject(), nullptr, Cosa::Gancho);

    psicopataALaVista_ = false;
    if (psicopata_ && psicopata_->gameObject().activeInHierarchy()) {
        const glm::vec3 p = psicopata_->transform().position() + glm::vec3(0, 1.3f, 0);
        const glm::vec3 d = p - ojo;
        const float dist = glm::length(d);
        if (dist < 25.0f && (dist < 1.5f || glm::dot(d / dist, mirada) > kCosMedioCampo) &&
            Visible(ojo, p, &psicopata_->gameObject())) {
            psicopataALaVista_ = !psicopata_->esta_desmayado();
            if (psicopataALaVista_) {
                psicopataVisto_ = psicopata_->transform().position();
                psicopataCuando_ = ahora;
            }
        }
    }

    // The rooms looked into.
    for (PuntoDeVista& p : puntos_) {
        if (p.visto) continue;
        const glm::vec3 q = p.posicion + glm::vec3(0, 1.0f, 0);
        const float dist = glm::distance(q, ojo);
        if (dist > 6.0f) continue;
        if (dist > 1.5f && glm::dot((q - ojo) / dist, mirada) < kCosMedioCampo) continue;
        if (dist < 1.5f || Visible(ojo, q, nullptr)) p.visto = true;
    }
}

EstadoCadena Autojugador::Estado() const {
    EstadoCadena e;
    for (int i = 0; i < kTrabas; ++i) e.pendiente[i] = pendiente_[i] && !liberada_[i];
    e.salidaAbrible = salidaAbrible_;
    e.calefonDetenido = calefonDetenido_ || !hayZonaMortal_;
    e.cajaColocada = cajaColocada_ && !cajaAplastada_;
    e.cajaAplastada = cajaAplastada_;
    if (const Cartera* cartera = servicio<Cartera>(world_)) {
        e.enMano = Clasificar(cartera->objeto_en_mano ? static_cast<Elemento*>(cartera->objeto_en_mano)
                                                      : static_cast<Elemento*>(cartera->arma_en_mano));
        e.armaCargada = cartera->arma_en_mano && cartera->arma_en_mano->cargada;
    }
    for (const Conocido& c : conocidos_) {
        if (!c.elemento) continue;
        if (auto* f = dynamic_cast<CajaDeFusibles*>(c.elemento)) e.fusiblesCortados = f->cortado;
        if (auto* t = dynamic_cast<TrabaElectricidad*>(c.elemento)) e.trabaElectricaCortada = t->cortado_2;
        if (auto* m = dynamic_cast<Espejo*>(c.elemento)) e.espejoRoto = m->ya_esta_roto;
        if (auto* s = dynamic_cast<CajaFuerte*>(c.elemento)) e.cajaFuerteAbierta = s->abierta;
        if (auto* b = dynamic_cast<Baul*>(c.elemento)) e.baulAbierto = b->abierto;
        if (auto* q = dynamic_cast<Cuadro*>(c.elemento)) e.cuadroRoto = q->ya_esta_roto;
        if (c.cosa == Cosa::Soplete && glm::distance(c.posicion, c.primera) > 0.8f) e.sopleteCaido = true;
    }
    return e;
}

Autojugador::Conocido* Autojugador::Buscar(Cosa cosa, const glm::vec3& pie) {
    const double ahora = world_.time().timeAsDouble();
    Conocido* mejor = nullptr;
    float mejorD = std::numeric_limits<float>::infinity();
    for (Conocido& c : conocidos_) {
        if (c.cosa != cosa || c.hecho || c.fallidoHasta > ahora || !c.objeto->activeInHierarchy()) continue;
        // A drawer's keeping is reached once it is open; a stuck dart stays where it is.
        const float d = glm::distance(c.posicion, pie) + 2.0f * std::abs(c.posicion.y - pie.y);
        if (d < mejorD) {
            mejorD = d;
            mejor = &c;
        }
    }
    return mejor;
}

glm::vec3 Autojugador::PisoBajo(const glm::vec3& p) const {
    // Where a person stands to reach it: the floor under it, not a stair passing close above or below.
    engine::RaycastHit hit;
    if (fisica_->Raycast(p + glm::vec3(0, 0.3f, 0), {0, -1, 0}, hit, 4.0f, mascara::PisoAgente,
                         engine::QueryTriggers::Ignore))
        return hit.point;
    return p - glm::vec3(0, 1.0f, 0);
}

bool Autojugador::Camino(const glm::vec3& pie, const glm::vec3& hacia, float holgura) {
    if (!malla_) return false;
    if (!ruta_.Planear(*malla_, pie, hacia, holgura)) return false;
    const bool zonaViva = hayZonaMortal_ && !calefonDetenido_;
    if (zonaViva && ruta_.Cruza(zonaMortal_)) {
        ruta_.Olvidar();
        return false;
    }
    // The mesh keeps a thinner body than the player's off the walls: its corners are moved out a little
    // more, so the body does not catch on a door frame or a stair's end.
    ruta_.Apartar([this](const glm::vec3& p) {
        glm::vec3 empuje(0.0f);
        const glm::vec3 pecho = p + glm::vec3(0, 1.0f, 0);
        for (int k = 0; k < 8; ++k) {
            const float a = glm::radians(45.0f * static_cast<float>(k));
            const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            engine::RaycastHit hit;
            if (fisica_->Raycast(pecho, dir, hit, 0.65f, kOpaco & ~mascara::Elemento, engine::QueryTriggers::Ignore))
                empuje -= dir * (0.65f - hit.distance);
        }
        const float l = glm::length(empuje);
        return l > 0.3f ? empuje * (0.3f / l) : empuje;
    });
    ruta_.Enfilar(
        [this](const glm::vec3& p) {
            auto hueco = [&](const glm::vec3& dir) {
                engine::RaycastHit h;
                return fisica_->Raycast(p + glm::vec3(0, 1.0f, 0), dir, h, 0.9f, kOpaco & ~mascara::Elemento,
                                        engine::QueryTriggers::Ignore)
                           ? h.distance
                           : 0.9f;
            };
            if (hueco({1, 0, 0}) + hueco({-1, 0, 0}) < 1.5f) return glm::vec3(0, 0, 1);
            if (hueco({0, 0, 1}) + hueco({0, 0, -1}) < 1.5f) return glm::vec3(1, 0, 0);
            return glm::vec3(0.0f);
        },
        0.6f);
    // Not again through where the body got wedged (the walk may start there).
    const double ahora = world_.time().timeAsDouble();
    std::erase_if(atascos_, [ahora](const Atasco& a) { return a.hasta < ahora; });
    for (const Atasco& a : atascos_) {
        if (a.veces < 3 || (Horizontal(a.lugar, pie) < 1.2f && std::abs(a.lugar.y - pie.y) < 1.0f)) continue;
        for (std::size_t i = 0; i + 1 < ruta_.puntos().size(); ++i) {
            const glm::vec3 p = ruta_.puntos()[i], q = ruta_.puntos()[i + 1];
            if (std::abs(a.lugar.y - p.y) < 1.2f && DistanciaAlSegmento(a.lugar, p, q) < 0.6f) {
                ruta_.Olvidar();
                return false;
            }
        }
    }
    destino_ = hacia;
    planeada_ = ahora;
    return true;
}

bool Autojugador::ElegirTarea(const glm::vec3& pie) {
    const EstadoCadena estado = Estado();
    const std::vector<Paso> pasos = PasosPosibles(estado);
    if (pasos.empty()) return false;
    std::string meta;
    for (const Paso& p : pasos)
        meta += std::string(meta.empty() ? "" : ", ") + (p.que == Paso::Que::Tomar ? "take " : p.que == Paso::Que::Usar ? "use " : "shoot ") +
                std::string(NombreDe(p.cosa));
    Informar("goal", meta);
    const double ahora = world_.time().timeAsDouble();
    // What the thing in hand is for comes first; then the nearest of the rest.
    Conocido* elegido = nullptr;
    Paso paso = pasos.front();
    float mejor = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < pasos.size(); ++i) {
        Conocido* c = Buscar(pasos[i].cosa, pie);
        if (!c) continue;
        const bool delHand = i == 0 && estado.enMano != Cosa::Ninguna && pasos[i].que != Paso::Que::Tomar;
        const float d = delHand ? -1.0f : glm::distance(c->posicion, pie) + 2.0f * std::abs(c->posicion.y - pie.y);
        if (d < mejor) {
            mejor = d;
            elegido = c;
            paso = pasos[i];
        }
        if (delHand) break;
    }
    if (!elegido) {
        // Unknown yet: drawers first, where small things are kept, then the rooms not seen.
        if (Conocido* cajon = Buscar(Cosa::Cajon, pie); cajon && estado.enMano != Cosa::CajaDeMadera) {
            elegido = cajon;
            paso = {Paso::Que::Usar, Cosa::Cajon};
        } else {
            return false;
        }
    }
    if (elegido != objetivo_ || !(paso == paso_)) {
        intentos_ = 0;
        atascosDelObjetivo_ = 0;
    }
    paso_ = paso;
    objetivo_ = elegido;
    if (!Camino(pie, PisoBajo(elegido->posicion), 1.8f)) {
        elegido->fallidoHasta = ahora + 15.0;
        objetivo_ = nullptr;
        return false;
    }
    // Just got away: not back past where it was last known, while it still searches there.
    if (Aguardar() && (ruta_.DistanciaMinima(psicopataVisto_) < kLejosDeLaBusqueda ||
                       glm::distance(elegido->posicion, psicopataVisto_) < kLejosDeLaBusqueda)) {
        ruta_.Olvidar();
        objetivo_ = nullptr;
        return false;
    }
    modo_ = Modo::Tarea;
    fase_ = Fase::Ir;
    faseDesde_ = ahora;
    Informar("target", std::string(paso.que == Paso::Que::Tomar ? "take " : paso.que == Paso::Que::Usar ? "use " : "shoot ") +
                           std::string(NombreDe(paso.cosa)) + " at " + Lugar(elegido->posicion));
    return true;
}

bool Autojugador::ElegirExploracion(const glm::vec3& pie) {
    const double ahora = world_.time().timeAsDouble();
    for (int intento = 0; intento < 6; ++intento) {
        std::size_t mejor = puntos_.size();
        float mejorD = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < puntos_.size(); ++i) {
            const PuntoDeVista& p = puntos_[i];
            if (p.visto || p.inalcanzableHasta > ahora) continue;
            const float d = Horizontal(p.posicion, pie) + 4.0f * std::abs(p.posicion.y - pie.y);
            if (d < mejorD) {
                mejorD = d;
                mejor = i;
            }
        }
        if (mejor == puntos_.size()) {
            // Everything has been looked at: look again, things move.
            bool alguno = false;
            for (PuntoDeVista& p : puntos_)
                if (p.inalcanzableHasta <= ahora) {
                    p.visto = false;
                    alguno = true;
                }
            if (!alguno) return false;
            continue;
        }
        if (Camino(pie, puntos_[mejor].posicion, 0.6f)) {
            punto_ = mejor;
            modo_ = Modo::Explorar;
            Informar("state", "explore");
            return true;
        }
        puntos_[mejor].inalcanzableHasta = ahora + 60.0;
    }
    return false;
}

bool Autojugador::Amenazado(const glm::vec3& pie) const {
    const double ahora = world_.time().timeAsDouble();
    if (!psicopata_ || psicopata_->esta_desmayado()) return false;
    // Ghost mode was chosen in the menu: the pursuer walks the house but cannot harm, so it is no reason
    // to leave the work in hand.
    if (const EstadoJuego* juego = servicio<EstadoJuego>(world_); juego && juego->modoFantasma) return false;
    const float d = glm::distance(psicopataVisto_, pie);
    const double hace = ahora - psicopataCuando_;
    const bool cazando = persigue_ && ahora - persigueDesde_ < 3.0;
    // Seen a moment ago, close; or heard hunting close by.
    if (hace < 1.0 && d < (cazando ? 9.0f : 5.0f)) return true;
    return cazando && hace < 1.0 && d < 5.0f;
}

bool Autojugador::Aguardar() const {
    const double ahora = world_.time().timeAsDouble();
    return ahora < calmaHasta_ && ahora - psicopataCuando_ < kCalma;
}

bool Autojugador::ElegirHuida(const glm::vec3& pie) {
    const glm::vec3 el = psicopataVisto_;
    // Where the body gets well before the pursuer could, by the walks both would take, and not past it.
    std::vector<std::pair<float, std::size_t>> candidatos;
    for (std::size_t i = 0; i < puntos_.size(); ++i) {
        const glm::vec3& p = puntos_[i].posicion;
        const float de = glm::distance(p, el);
        const float mio = glm::distance(p, pie);
        if (de < 6.0f || mio < 4.0f || mio > 25.0f) continue;
        candidatos.push_back({-(de - mio), i});
    }
    std::sort(candidatos.begin(), candidatos.end());
    Ruta suya;
    float mejor = -std::numeric_limits<float>::infinity();
    std::size_t elegido = puntos_.size();
    int probados = 0;
    for (const auto& [_, i] : candidatos) {
        if (++probados > 24) break;
        const glm::vec3& p = puntos_[i].posicion;
        if (!Camino(pie, p, 0.6f)) continue;
        // Past it only when nothing else is left (it is slow to turn).
        // Round it with a wide berth only, where it must be passed at all.
        const float roce = ruta_.DistanciaMinima(el);
        if (roce < 1.4f && glm::distance(pie, el) > 1.6f) continue;
        const float mio = ruta_.Largo(pie);
        const float deEl = suya.Planear(*mallaDelPsicopata_, el, p, 1.0f) ? suya.Largo(el) : 2.0f * glm::distance(p, el);
        // Ahead of it by as much as may be, and far enough to keep going.
        // Out of its sight round a corner or a door, and with ways on from there that lead further from
        // it (a room with one way in is where a chase ends).
        const bool oculto = !Visible(el + glm::vec3(0, 1.6f, 0), p + glm::vec3(0, 1.2f, 0), nullptr);
        // A way on is open floor, in a straight run from there, that leads well further from it: a room
        // entered by its only door has none, its far wall is all that is behind it.
        int salidas = 0;
        for (const PuntoDeVista& q : puntos_) {
            const float dq = glm::distance(q.posicion, p);
            if (dq < 2.5f || dq > 8.0f || std::abs(q.posicion.y - p.y) > 1.0f ||
                glm::distance(q.posicion, el) < glm::distance(p, el) + 3.0f)
                continue;
            engine::NavMeshHit borde;
            if (!malla_->Raycast(p, q.posicion, borde) && ++salidas >= 4) break;
        }
        // The first leg not towards it.
        float hacia = 0.0f;
        if (ruta_.puntos().size() > 1) {
            glm::vec3 a = ruta_.puntos()[1] - pie, b = el - pie;
            a.y = b.y = 0.0f;
            if (glm::length(a) > 0.1f && glm::length(b) > 0.1f) hacia = glm::dot(glm::normalize(a), glm::normalize(b));
        }
        const float ventaja = deEl - mio + 0.3f * std::min(mio, 12.0f) + 3.0f * std::min(roce, 3.0f) +
                              (oculto ? 4.0f : 0.0f) + 1.5f * static_cast<float>(std::min(salidas, 4)) -
                              (salidas == 0 ? 6.0f : 0.0f) - 4.0f * std::max(hacia, 0.0f);
        if (ventaja > mejor) {
            mejor = ventaja;
            elegido = i;
        }
    }
    if (elegido == puntos_.size() || !Camino(pie, puntos_[elegido].posicion, 0.6f)) {
        ruta_.Olvidar();
        return false;
    }
    modo_ = Modo::Huir;
    Informar("state", "flee");
    return true;
}

void Autojugador::Decidir(const glm::vec3& pie) {
    const double ahora = world_.time().timeAsDouble();
    decidido_ = ahora;
    if (modo_ == Modo::Terminada) return;
    if (ElegirTarea(pie)) {
        Informar("state", "task");
        return;
    }
    if (Aguardar()) {
        // Out of its way, still: the search is waited out here rather than walked into.
        ruta_.Olvidar();
        modo_ = Modo::Esperar;
        Informar("state", "hide");
        return;
    }
    if (!ElegirExploracion(pie)) {
        // Nowhere to go but through where it got wedged: try those again.
        atascos_.clear();
        modo_ = Modo::Esperar;
        Informar("state", "wait");
    }
}

void Autojugador::Pulsar(const char* tecla) {
    if (pulsada_) return;
    pulsada_ = tecla;
    pulsadaCuadros_ = 0;
    ultimaPulsacion_ = world_.time().timeAsDouble();
}

void Autojugador::Apuntar(const glm::vec3& ojo, const glm::vec3& mirada, const glm::vec3& punto, float& error) {
    const glm::vec3 d = punto - ojo;
    const float yawDeseado = glm::degrees(std::atan2(d.x, d.z));
    const float pitchDeseado = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    const float yaw = glm::degrees(std::atan2(mirada.x, mirada.z));
    const float pitch = -glm::degrees(std::asin(std::clamp(mirada.y, -1.0f, 1.0f)));
    const float ey = Angulo(yawDeseado - yaw);
    const float ep = std::clamp(pitchDeseado, -75.0f, 75.0f) - pitch;
    error = std::max(std::abs(ey), std::abs(ep));
    // Most of the way each frame: a hand that settles without overshooting.
    raton_.x += std::clamp(0.6f * ey / gradosPorPixel_, -400.0f, 400.0f);
    raton_.y += std::clamp(-0.6f * ep / gradosPorPixel_, -400.0f, 400.0f);
}

bool Autojugador::PuertaDelante(const glm::vec3& pie, const glm::vec3& hacia) {
    glm::vec3 dir = hacia - pie;
    dir.y = 0.0f;
    const float largo = glm::length(dir);
    if (largo < 0.05f) return false;
    dir /= largo;
    engine::RaycastHit hit;
    const glm::vec3 pecho = pie + glm::vec3(0, 0.4f, 0);
    if (!fisica_->Raycast(pecho, dir, hit, std::min(1.7f, largo + 0.5f), mascara::Elemento,
                          engine::QueryTriggers::Ignore) ||
        !hit.collider)
        return false;
    auto* puerta = hit.collider->gameObject().GetComponent<Puerta>();
    if (!puerta || puerta->esta_abierta) return false;
    puerta_ = puerta;
    puertaPunto_ = hit.point;
    puertaDesde_ = world_.time().timeAsDouble();
    return true;
}

void Autojugador::Caminar(const glm::vec3& pie, const glm::vec3& ojo, const glm::vec3& mirada, bool correr) {
    const double ahora = world_.time().timeAsDouble();
    // A closed door in the way is opened first, looking at it.
    if (puerta_) {
        if (puerta_->esta_abierta || ahora - puertaDesde_ > 3.0) {
            puerta_ = nullptr;
        } else {
            float error = 0.0f;
            Apuntar(ojo, mirada, puertaPunto_, error);
            const Vista* vista = servicio<Vista>(world_);
            if (vista && vista->elemento_en_vista == puerta_ && error < 8.0f && ahora - ultimaPulsacion_ > 0.8) Pulsar("E");
            adelante_ = false;
            return;
        }
    }
    glm::vec3 siguiente = ruta_.Siguiente(pie, kLlegada);
    // Fallen off a ramp or a stair, the walk's next corner overhead: planned again from here.
    if ((Horizontal(siguiente, pie) < 1.0f && std::abs(siguiente.y - pie.y) > 1.3f) || ahora - planeada_ > 4.0) {
        const glm::vec3 fin = ruta_.Final();
        if (Camino(pie, fin, 0.8f)) siguiente = ruta_.Siguiente(pie, kLlegada);
    }
    if (PuertaDelante(pie, siguiente)) return;
    {
        // The body is wider than the mesh thinks: a corner cut too close is gone back to.
        glm::vec3 d = siguiente - pie;
        d.y = 0.0f;
        const float largo = glm::length(d);
        engine::RaycastHit hit;
        if (largo > 0.3f &&
            fisica_->SphereCast(pie + glm::vec3(0, 1.0f, 0), 0.45f, d / largo, hit, std::min(largo, 1.5f),
                                kOpaco & ~(mascara::Elemento | mascara::PisoAgente), engine::QueryTriggers::Ignore) &&
            ruta_.Retroceder())
            siguiente = ruta_.Siguiente(pie, kLlegada);
    }
    glm::vec3 mirarA = siguiente + glm::vec3(0, 1.6f, 0);
    // Level-headed on the flat, down the stairs' line on them.
    if (std::abs(siguiente.y - pie.y) < 0.5f) mirarA.y = ojo.y - 0.25f * Horizontal(siguiente, pie);
    float error = 0.0f;
    Apuntar(ojo, mirada, mirarA, error);
    const glm::vec3 d = siguiente - pie;
    const float yaw = glm::degrees(std::atan2(mirada.x, mirada.z));
    const float rumbo = std::abs(Angulo(glm::degrees(std::atan2(d.x, d.z)) - yaw));
    adelante_ = rumbo < 40.0f;
    // Chased, it runs through the turns too: the pursuer outpaces a walk.
    correr_ = correr && (modo_ == Modo::Huir ? rumbo < 45.0f : Horizontal(siguiente, pie) > 1.5f && rumbo < 20.0f);
    if (modo_ == Modo::Huir) adelante_ = rumbo < 60.0f;
    // Off the walls on either hand, as a person keeps to the middle of a doorway.
    lado_ = 0;
    if (adelante_) {
        const glm::vec3 derecha = glm::normalize(glm::vec3(mirada.z, 0.0f, -mirada.x) + glm::vec3(1e-6f));
        auto libre = [&](const glm::vec3& dir) {
            float menor = 0.8f;
            for (const float h : {0.35f, 1.1f}) {
                engine::RaycastHit hit;
                if (fisica_->Raycast(pie + glm::vec3(0, h, 0), dir, hit, 0.8f, kOpaco & ~mascara::Elemento,
                                     engine::QueryTriggers::Ignore))
                    menor = std::min(menor, hit.distance);
            }
            return menor;
        };
        const float der = libre(derecha), izq = libre(-derecha);
        if (der < 0.6f && izq > der + 0.1f) lado_ = -1;
        else if (izq < 0.6f && der > izq + 0.1f) lado_ = 1;
    }
    // A corner up on a ramp's edge or a step: a hop when the body stalls below it.
    if (adelante_ && siguiente.y - pie.y > 0.12f && Horizontal(siguiente, pie) < 1.5f && ahora - ultimoAvance_ > 0.4 &&
        saltarHasta_ < ahora && glm::distance(pie, ultimoLugar_) < 0.2f)
        saltarHasta_ = ahora + 0.5;
    // Stuck against something: a jump and a step aside, then the walk planned again.
    if (glm::distance(pie, ultimoLugar_) > 0.35f) {
        ultimoLugar_ = pie;
        ultimoAvance_ = ahora;
    } else if (!puedeMoverse_) {
        ultimoAvance_ = ahora;
    } else if (ahora - ultimoAvance_ > 1.4 && destrabarHasta_ < ahora && saltarHasta_ < ahora) {
        ultimoAvance_ = ahora;
        Atasco* aqui = nullptr;
        for (Atasco& a : atascos_)
            if (glm::distance(a.lugar, pie) < 1.0f && a.hasta > ahora) aqui = &a;
        if (!aqui) {
            atascos_.push_back({pie, ahora + 30.0, 0});
            if (atascos_.size() > 12) atascos_.erase(atascos_.begin());
            aqui = &atascos_.back();
        }
        // Wedged here before: a jump first (a low step, a ramp's edge), then a step back and aside, and
        // at last another way round.
        ++aqui->veces;
        aqui->hasta = ahora + 30.0;
        if (aqui->veces == 1) {
            saltarHasta_ = ahora + 0.5;
            return;
        }
        destrabarHasta_ = ahora + 0.7;
        decidido_ = -100.0;
        if (aqui->veces < 3) return;
        ++atascosDelObjetivo_;
        if (modo_ == Modo::Tarea && objetivo_ && atascosDelObjetivo_ >= 2) {
            objetivo_->fallidoHasta = ahora + 30.0;
            modo_ = Modo::Esperar;
        } else if (modo_ == Modo::Explorar && punto_ < puntos_.size()) {
            puntos_[punto_].inalcanzableHasta = ahora + 60.0;
            modo_ = Modo::Esperar;
        } else if (modo_ == Modo::Huir) {
            modo_ = Modo::Esperar;
        }
    }
}

void Autojugador::Trabajar(const glm::vec3& pie, const glm::vec3& ojo, const glm::vec3& mirada) {
    const double ahora = world_.time().timeAsDouble();
    if (!objetivo_ || !objetivo_->objeto->activeInHierarchy()) {
        modo_ = Modo::Esperar;
        decidido_ = -100.0;
        return;
    }
    const glm::vec3 punto = Centro(*objetivo_);
    const float cerca = Horizontal(punto, pie);
    switch (fase_) {
        case Fase::Ir: {
            const bool disparo = paso_.que == Paso::Que::Disparar;
            const float alcance = disparo ? 2.2f : kAlcanceDeLaMano;
            if ((cerca < alcance && std::abs(punto.y - ojo.y) < 2.2f && Visible(ojo, punto, objetivo_->objeto)) ||
                ruta_.Terminada()) {
                fase_ = Fase::Apuntar;
                faseDesde_ = ahora;
                return;
            }
            Caminar(pie, ojo, mirada, true);
            return;
        }
        case Fase::Apuntar: {
            const double en = ahora - faseDesde_;
            // Not quite in the middle, once the middle shows something else.
            glm::vec3 blanco = punto;
            if (en > 1.2) {
                const int k = static_cast<int>(en / 0.5) % 5;
                const glm::vec3 desvio[5] = {{0, 0.07f, 0}, {0, -0.07f, 0}, {0.07f, 0, 0}, {-0.07f, 0, 0}, {0, 0, 0.07f}};
                blanco += desvio[k];
            }
            float error = 0.0f;
            Apuntar(ojo, mirada, blanco, error);
            const Vista* vista = servicio<Vista>(world_);
            Elemento* enVista = vista ? vista->elemento_en_vista : nullptr;
            if (paso_.que == Paso::Que::Disparar) {
                if (error < 0.7f && en > 0.3) {
                    Pulsar("F");
                    fase_ = Fase::Despues;
                    faseDesde_ = ahora;
                }
            } else {
                const bool esEl = enVista && (enVista == objetivo_->elemento ||
                                              (paso_.cosa == Cosa::Clavo && Clasificar(enVista) == Cosa::Clavo));
                if (esEl && enVista->accion != Elemento::Accion::SinAccion && error < 10.0f && en > 0.15) {
                    Pulsar("E");
                    fase_ = Fase::Despues;
                    faseDesde_ = ahora;
                    return;
                }
                // Too far for the hand: a step closer while looking at it.
                adelante_ = !esEl && error < 12.0f && cerca > 0.8f && en > 0.5;
            }
            if (en > 7.0) {
                if (++intentos_ >= 3) objetivo_->fallidoHasta = ahora + 25.0;
                modo_ = Modo::Esperar;
                decidido_ = -100.0;
            }
            return;
        }
        case Fase::Despues: {
            // The pipe is cut while the torch stays by it; a dart's torch takes its time to fall.
            double espera = 0.5;
            if (paso_.cosa == Cosa::Tubo) espera = 2.8;
            if (paso_.que == Paso::Que::Disparar && paso_.cosa == Cosa::Soplete) espera = 4.0;
            float error = 0.0f;
            Apuntar(ojo, mirada, punto, error);
            if (ahora - faseDesde_ < espera) return;
            if (paso_.que == Paso::Que::Tomar || paso_.cosa == Cosa::Cajon) objetivo_->hecho = paso_.cosa == Cosa::Cajon;
            ++intentos_;
            if (intentos_ >= 5) objetivo_->fallidoHasta = ahora + 25.0;
            modo_ = Modo::Esperar;
            decidido_ = -100.0;
            return;
        }
    }
}

void Autojugador::EarlyUpdate(engine::World& world) {
    input_ = world.GetSubsystem<engine::Input>();
    fisica_ = world.GetSubsystem<engine::PhysicsWorld>();
    if (!input_ || !fisica_) return;
    const double ahora = world.time().timeAsDouble();
    ++cuadro_;

    // Time stands still: an advert over the house (or the pause panel). Escape presses its close once it
    // shows, as a person would, and goes back from the pause panel.
    if (world.time().timeScale() == 0.0f) {
        const double real = world.time().unscaledTimeAsDouble();
        const bool pulsar = real - ultimoEscape_ > 1.0;
        if (pulsar) ultimoEscape_ = real;
        input_->SetKey("Escape", pulsar);
        return;
    }
    input_->SetKey("Escape", false);

    // Between nights: the next one starts from the menu.
    if (nocheTerminada_ || escena_ != "Scene") {
        Soltar();
        const bool quedan = opciones_.noches == 0 || nochesJugadas_ < opciones_.noches;
        const double despues = world.time().unscaledTimeAsDouble() - terminadaEn_;
        if (!quedan && opciones_.salirAlTerminar && nochesJugadas_ > 0 && despues > 6.0) world.Quit();
        if (quedan && escena_ == "Menu" && despues > 1.0 && !world.scenes().HasPending()) {
            Informar("state", "next_night");
            world.scenes().LoadScene("Scene");
        }
        return;
    }

    if (!jugador_) jugador_ = world.FindObjectOfType<Jugador>();
    if (!camara_)
        if (Vista* vista = servicio<Vista>(world)) camara_ = &vista->transform();
    if (!psicopata_) psicopata_ = world.FindObjectOfType<Psicopata>();
    // The mesh of this scene; the navigation replaces it when it bakes again (a scene loaded anew).
    if (auto* nav = world.GetSubsystem<engine::NavigationSystem>(); nav && nav->navMesh() && jugador_) {
        if (!malla_ || nav->meshVersion() != versionDeMalla_) {
            mallaDelPsicopata_ = nav->navMesh();
            versionDeMalla_ = nav->meshVersion();
            malla_ = MallaDelJugador(*nav);
            ruta_.Olvidar();
            if (modo_ != Modo::Terminada) modo_ = Modo::Esperar;
            PrepararPuntos(*malla_);
        }
    } else {
        malla_ = mallaDelPsicopata_ = nullptr;
    }
    if (!jugador_ || !camara_ || !malla_) return;
    if (inicioDeNoche_ < 0.0) inicioDeNoche_ = ahora;
    // A night that drags on past this is given up, as a person goes back to the menu from the pause
    // panel: night after night, one never ends up holding the rest back.
    if (opciones_.noches != 1 && ahora - inicioDeNoche_ > kNocheMasLarga && !nocheTerminada_) {
        FinDeNoche(false);
        Informar("state", "gave_up");
        Soltar();
        world.scenes().LoadScene("Menu");
        return;
    }

    // The pointer held by the window, as a desktop player looks around.
    if (!input_->mouseCaptured()) input_->SetMouseCaptured(true);

    const glm::vec3 pie = jugador_->transform().position() - glm::vec3(0, 1.0f, 0);
    const glm::vec3 ojo = camara_->position();
    const glm::vec3 mirada = camara_->forward();
    if (cuadro_ % 4 == 0) Ver(ojo, mirada);

    adelante_ = false;
    correr_ = false;
    lado_ = 0;
    // Whether the body answers the keys (not while the eyes open, nor during a capture or a crawl).
    puedeMoverse_ = false;
    if (auto* control = jugador_->gameObject().GetComponent<SC_FPSController>())
        puedeMoverse_ = control->isActiveAndEnabled() && control->canMove;
    if (jugador_->esta_muerto()) {
        Soltar();
        return;
    }
    if (perdida_ != Cosa::Ninguna) perdida_ = Cosa::Ninguna;

    // The pursuer close and hunting: away from it first.
    // A task whose walk keeps well clear of it goes on.
    const bool tareaLejos = modo_ == Modo::Tarea && fase_ == Fase::Ir && !ruta_.Terminada() &&
                            ruta_.DistanciaMinima(psicopataVisto_) > 6.0f &&
                            glm::distance(pie, psicopataVisto_) > 6.0f;
    if (Amenazado(pie) && !tareaLejos) {
        amenazaHasta_ = ahora + 4.0;
        if (modo_ != Modo::Huir || ahora - decidido_ > 3.0 || ruta_.Terminada() ||
            ruta_.DistanciaMinima(psicopataVisto_) < 2.0f) {
            decidido_ = ahora;
            if (!ElegirHuida(pie)) modo_ = Modo::Esperar;
        }
    } else if (modo_ == Modo::Huir && ruta_.Terminada() && ahora <= amenazaHasta_) {
        // Still close behind: on to the next place.
        decidido_ = ahora;
        if (!ElegirHuida(pie)) modo_ = Modo::Esperar;
    } else if (modo_ == Modo::Huir && ahora > amenazaHasta_) {
        modo_ = Modo::Esperar;
        decidido_ = -100.0;
        calmaHasta_ = ahora + kCalma;
    }

    if (modo_ != Modo::Huir && modo_ != Modo::Tarea && ahora - decidido_ > 0.5) Decidir(pie);
    // Into a new room a person looks about: a turn on the spot, eyes a little down to the tables.
    if (modo_ == Modo::Explorar && puedeMoverse_ && girarHasta_ < ahora && glm::distance(pie, ultimoGiro_) > 5.0f) {
        ultimoGiro_ = pie;
        girarHasta_ = ahora + 1.2;
    }
    if (girarHasta_ > ahora && modo_ == Modo::Explorar) {
        const float yaw = glm::degrees(std::atan2(mirada.x, mirada.z));
        const float pitch = -glm::degrees(std::asin(std::clamp(mirada.y, -1.0f, 1.0f)));
        raton_.x += (360.0f / 1.2f / 60.0f) / gradosPorPixel_;
        raton_.y += -0.5f * (20.0f - pitch) / gradosPorPixel_;
        (void)yaw;
        adelante_ = false;
        input_->SetKey("W", false);
        input_->MoveMouse(raton_);
        raton_ = glm::vec2(0.0f);
        return;
    }
    if (modo_ == Modo::Explorar) {
        if (punto_ < puntos_.size() && (puntos_[punto_].visto || ruta_.Terminada())) {
            puntos_[punto_].visto = true;
            Decidir(pie);
        } else if (ahora - decidido_ > 2.0) {
            // Something may have come into view that the chain needs.
            Decidir(pie);
        }
    }

    if (Defenderse(pie, ojo, mirada)) {
        // The shot takes this frame's hands.
    } else switch (modo_) {
        case Modo::Explorar:
        case Modo::Huir:
            Caminar(pie, ojo, mirada, true);
            break;
        case Modo::Tarea:
            Trabajar(pie, ojo, mirada);
            break;
        default:
            break;
    }

    Agacharse(pie, mirada);

    // Feed this frame's hands to the input, as the keyboard and mouse would.
    const bool destrabar = destrabarHasta_ > ahora;
    if (saltarHasta_ > ahora) {
        adelante_ = true;
        input_->SetKey("Space", saltarHasta_ - ahora > 0.4);
    } else if (!pulsada_ || std::string_view(pulsada_) != "Space") {
        input_->SetKey("Space", false);
    }
    const bool atras = destrabar && destrabarHasta_ - ahora > 0.35;
    input_->SetKey("W", (adelante_ && !destrabar) || (destrabar && !atras));
    input_->SetKey("S", atras);
    input_->SetKey("LeftShift", correr_);
    input_->SetKey("D", (destrabar && (cuadro_ / 30) % 2 == 0) || (!destrabar && lado_ > 0));
    input_->SetKey("A", (destrabar && (cuadro_ / 30) % 2 == 1) || (!destrabar && lado_ < 0));
    if (pulsada_) {
        input_->SetKey(pulsada_, pulsadaCuadros_ == 0);
        if (++pulsadaCuadros_ > 1) {
            input_->SetKey(pulsada_, false);
            pulsada_ = nullptr;
        }
    }
    if (raton_.x != 0.0f || raton_.y != 0.0f) {
        input_->MoveMouse(raton_);
        raton_ = glm::vec2(0.0f);
    }
}

void Autojugador::Agacharse(const glm::vec3& pie, const glm::vec3& mirada) {
    // Under a ceiling lower than the body (the cellar ramp passes under the floor above) it goes through
    // crouched, as a person ducks, and stands again once clear of it. Its own height tells it how it stands.
    const auto* cuerpo = jugador_->gameObject().GetComponent<engine::CharacterController>();
    if (!cuerpo || !puedeMoverse_) return;
    const double ahora = world_.time().timeAsDouble();
    auto techoBajo = [&](const glm::vec3& p) {
        engine::RaycastHit hit;
        return fisica_->Raycast(p + glm::vec3(0, 0.5f, 0), {0, 1, 0}, hit, 1.55f, kOpaco & ~mascara::Elemento,
                                engine::QueryTriggers::Ignore);
    };
    glm::vec3 delante(mirada.x, 0.0f, mirada.z);
    delante = glm::length(delante) > 0.01f ? glm::normalize(delante) : glm::vec3(0.0f);
    const bool bajo = techoBajo(pie) || (adelante_ && techoBajo(pie + 0.7f * delante));
    const bool agachado = cuerpo->height() < 1.9f;
    if (bajo) agachadoHasta_ = ahora + 1.0;
    if (bajo && !agachado && ahora - ultimaPulsacion_ > 0.4) {
        Pulsar("C");
    } else if (!bajo && agachado && ahora > agachadoHasta_ && ahora - ultimaPulsacion_ > 0.4) {
        Pulsar("C");
    }
}

bool Autojugador::Defenderse(const glm::vec3& pie, const glm::vec3& ojo, const glm::vec3& mirada) {
    // Close behind and in sight with a loaded weapon in hand: turned on it and fired, as a person cornered
    // does, rather than caught with the shot still in the barrel.
    const double ahora = world_.time().timeAsDouble();
    if (!psicopata_ || psicopata_->esta_desmayado() || !psicopataALaVista_ || ahora - psicopataCuando_ > 0.3)
        return false;
    const float d = glm::distance(psicopataVisto_, pie);
    if (d > 4.5f || ahora > amenazaHasta_) return false;
    const Cartera* cartera = servicio<Cartera>(world_);
    if (!cartera || !cartera->arma_en_mano || !cartera->arma_en_mano->cargada) return false;
    // Cornered: the walk away passes close to it, or there is none, or it is all but upon the body.
    const bool acorralado = d < 2.5f || modo_ != Modo::Huir || ruta_.Terminada() ||
                            ruta_.DistanciaMinima(psicopataVisto_) < 2.0f;
    if (!acorralado) return false;
    float error = 0.0f;
    Apuntar(ojo, mirada, psicopata_->transform().position() + glm::vec3(0, 1.2f, 0), error);
    if (error < 4.0f && ahora - ultimaPulsacion_ > 0.5) {
        Pulsar("F");
        Informar("state", "shoot the pursuer");
    }
    return true;
}

void Autojugador::Soltar() {
    if (!input_) return;
    for (const char* k : {"W", "A", "S", "D", "LeftShift", "E", "F", "C", "Space"}) input_->SetKey(k, false);
    pulsada_ = nullptr;
}

}  // namespace noche::bot
