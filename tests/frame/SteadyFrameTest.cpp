// A steady frame of the house, as the headless game plays it with the pursuer chasing, asks the heap for
// nothing: on a phone the allocator's churn costs more than the work it serves. This program counts every
// allocation (memoria/ContadorDePedidos.h) and keeps the call stacks of the first few in the window, so
// a failure says where it came from.
#include <gtest/gtest.h>

#include <execinfo.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "LaCasa.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/backends/NullRenderer.h"
#include "memoria/ContadorDePedidos.h"
#include "player/Jugador.h"
#include "pursuer/Psicopata.h"

namespace {

constexpr int kPilas = 16;  // call stacks kept per window
constexpr int kProfundidad = 16;

struct Pila {
    void* marcos[kProfundidad];
    int n = 0;
};

Pila pilas[kPilas];
int guardadas = 0;

void Anotar() {
    if (guardadas >= kPilas) return;
    Pila& p = pilas[guardadas++];
    p.n = ::backtrace(p.marcos, kProfundidad);
}

// Counts the allocations made between construction and Cerrar(), keeping the call stacks of the first.
class Ventana {
public:
    Ventana() : antes_(pedidos::Cuenta()) {
        guardadas = 0;
        pedidos::Observar(Anotar);
    }
    std::uint64_t Cerrar() {
        pedidos::Observar(nullptr);
        return pedidos::Cuenta() - antes_;
    }
    // The kept call stacks, on stderr (symbol names need the program's symbols exported).
    static void Mostrar() {
        for (int i = 0; i < guardadas; ++i) {
            std::fprintf(stderr, "-- allocation %d:\n", i + 1);
            ::backtrace_symbols_fd(pilas[i].marcos, pilas[i].n, STDERR_FILENO);
        }
    }

private:
    std::uint64_t antes_;
};

}  // namespace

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
        if (mover)
            mover->Move(donde - jugador->transform().position());
        else
            jugador->transform().setPosition(donde);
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
    const std::uint64_t pedidas = ventana.Cerrar();
    EXPECT_FALSE(casa.psicopata->atacando) << "a capture ended the chase inside the window";
    EXPECT_EQ(persiguiendo, 300) << "the chase broke off inside the window";
    EXPECT_EQ(pedidas, 0u) << "heap allocations over 300 steady frames";
    if (pedidas) Ventana::Mostrar();
}

}  // namespace
