// A steady frame of the house, as the headless game plays it with the pursuer chasing, asks the heap for
// nothing: on a phone the allocator's churn costs more than the work it serves. The global operator new
// of this program counts every allocation while a window is open and keeps the call stacks of the first
// few, so a failure says where it came from. Bullet takes its blocks from the physics module's pool,
// which refills through the same operator new.
#include <gtest/gtest.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "LaCasa.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/backends/NullRenderer.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

namespace {

constexpr int kPilas = 16;  // call stacks kept per window
constexpr int kProfundidad = 16;

struct Pila {
    void* marcos[kProfundidad];
    int n = 0;
};

std::atomic<bool> contando{false};
std::atomic<long> cuenta{0};
Pila pilas[kPilas];
thread_local bool dentro = false;  // backtrace itself may allocate; those are not the frame's

void Anotar() {
    if (!contando.load(std::memory_order_relaxed) || dentro) return;
    dentro = true;
    void* marcos[kProfundidad];
    const int n = ::backtrace(marcos, kProfundidad);
    if (const long i = cuenta++; i < kPilas) {
        std::copy(marcos, marcos + n, pilas[i].marcos);
        pilas[i].n = n;
    }
    dentro = false;
}

void* Pedir(std::size_t n) {
    Anotar();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* PedirAlineado(std::size_t n, std::align_val_t a) {
    Anotar();
    const auto al = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}

// Counts the allocations made between construction and Cerrar().
class Ventana {
public:
    Ventana() {
        cuenta = 0;
        contando = true;
    }
    long Cerrar() {
        contando = false;
        return cuenta;
    }
    // The kept call stacks, on stderr (symbol names need the program's symbols exported).
    static void Mostrar() {
        const long n = cuenta < kPilas ? cuenta.load() : kPilas;
        for (long i = 0; i < n; ++i) {
            std::fprintf(stderr, "-- allocation %ld:\n", i + 1);
            ::backtrace_symbols_fd(pilas[i].marcos, pilas[i].n, STDERR_FILENO);
        }
    }
};

}  // namespace

void* operator new(std::size_t n) {
    return Pedir(n);
}
void* operator new[](std::size_t n) {
    return Pedir(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    Anotar();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    Anotar();
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return PedirAlineado(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return PedirAlineado(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

constexpr float kCuadro = 1.0f / 60.0f;
constexpr float kHuida = 4.0f;  // metres between them
constexpr float kGiro = 0.02f;  // radians a frame
constexpr int kCalentar = 300;  // frames of the chase before counting

struct ConDibujoNulo {
    NullRenderer backend{{1280, 720}};
};

struct Casa : ConDibujoNulo, noche::banco::LaCasa {
    Casa() : LaCasa(backend) {
        if (ok) Cargar();
        psicopata = world.FindObjectOfType<noche::Psicopata>();
        jugador = world.FindObjectOfType<noche::Jugador>();
        if (jugador) mover = jugador->GetComponent<engine::CharacterController>();
    }
    // The player some steps ahead of the pursuer, facing it, where it sees and chases.
    void Delante(float metros) {
        Transform& p = psicopata->transform();
        glm::vec3 adelante = p.forward();
        adelante.y = 0;
        adelante = glm::normalize(adelante);
        const glm::vec3 donde = p.position() + metros * adelante + glm::vec3(0, 1.05f, 0);
        jugador->transform().SetPositionAndRotation(donde, glm::quatLookAt(adelante, glm::vec3(0, 1, 0)));
    }
    // The player keeps `metros` ahead of the pursuer, the line between them turning `giro` radians a
    // frame, so the pursuer runs after the player round a small circle; where a wall stands on that line
    // the player takes the nearest clear one. The player walks there through its own mover, as running
    // does: setting the position would be a teleport every frame, which a night never makes.
    void Huir(float metros, float giro) {
        const glm::vec3 p = psicopata->transform().position();
        glm::vec3 linea = jugador->transform().position() - p;
        linea.y = 0;
        linea = glm::normalize(linea);
        auto* fisica = world.GetSubsystem<engine::PhysicsWorld>();
        const glm::vec3 ojos = p + glm::vec3(0, 1.05f, 0);
        glm::vec3 elegida = linea;
        for (int k = 0; k < 36; ++k) {
            const float a = giro + (k % 2 ? 1.0f : -1.0f) * static_cast<float>((k + 1) / 2) * 0.17f;
            const float c = std::cos(a), s = std::sin(a);
            const glm::vec3 l{c * linea.x - s * linea.z, 0.0f, s * linea.x + c * linea.z};
            engine::RaycastHit hit;
            const bool libre = !fisica->Raycast(ojos + 0.6f * l, l, hit, metros + 0.2f, engine::kAllLayers,
                                                engine::QueryTriggers::Ignore) ||
                               &hit.collider->gameObject() == &jugador->gameObject();
            if (libre) {
                elegida = l;
                break;
            }
        }
        const glm::vec3 donde = p + metros * elegida + glm::vec3(0, 1.05f, 0);
        if (mover) mover->Move(donde - jugador->transform().position());
        else jugador->transform().setPosition(donde);
    }
    bool Persigue() const { return psicopata->estadoActual() == psicopata->EstadoPersecucion; }

    noche::Psicopata* psicopata = nullptr;
    noche::Jugador* jugador = nullptr;
    engine::CharacterController* mover = nullptr;
};

TEST(CuadroEstable, LaCasaPersiguiendoNoPideMemoria) {
    Casa casa;
    ASSERT_TRUE(casa.ok) << casa.message;
    ASSERT_NE(casa.psicopata, nullptr);
    ASSERT_NE(casa.jugador, nullptr);
    // The house settles: loose items come to rest, the eyes open, the pursuer wakes.
    casa.Pasar(6.0f, kCuadro);
    casa.Delante(kHuida);
    for (int i = 0; i < 120 && !casa.Persigue(); ++i) casa.world.Step(kCuadro);
    ASSERT_TRUE(casa.Persigue()) << "the pursuer never saw the player ahead of it";
    // Some seconds of the chase, for whatever a chase makes once: sounds are read from disk the first
    // time they play (each step picks one of several), lists grow to their size.
    for (int i = 0; i < kCalentar; ++i) {
        casa.Huir(kHuida, kGiro);
        casa.world.Step(kCuadro);
    }

    int persiguiendo = 0;
    Ventana ventana;
    for (int i = 0; i < 300; ++i) {
        casa.Huir(kHuida, kGiro);
        casa.world.Step(kCuadro);
        persiguiendo += casa.Persigue();
    }
    const long pedidas = ventana.Cerrar();
    EXPECT_FALSE(casa.psicopata->atacando) << "a capture ended the chase inside the window";
    EXPECT_EQ(persiguiendo, 300) << "the chase broke off inside the window";
    EXPECT_EQ(pedidas, 0) << "heap allocations over 300 steady frames";
    if (pedidas) Ventana::Mostrar();
}

}  // namespace
