// A steady frame of the house, as the headless game plays it with the pursuer chasing, asks the heap for
// nothing: on a phone the allocator's churn costs more than the work it serves. The global operator new
// of this program counts every allocation while a window is open and keeps the call stacks of the first
// few, so a failure says where it came from. The physics step's own allocations are counted apart.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "LaCasa.h"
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
std::atomic<long> cuentaFisica{0};
Pila pilas[kPilas];
thread_local bool dentro = false;  // backtrace itself may allocate; those are not the frame's

bool Empieza(const char* s, const char* prefijo) {
    return std::strncmp(s, prefijo, std::strlen(prefijo)) == 0;
}

// Whether the code that asked is the physics step's own (the world, its queries, Bullet), judged by
// the first frame of the stack that is neither the allocator nor a standard container.
bool DeLaFisica(void* const* marcos, int n) {
    for (int i = 1; i < n; ++i) {
        Dl_info info{};
        void* extra = nullptr;
        if (!::dladdr1(marcos[i], &info, &extra, RTLD_DL_SYMENT) || !info.dli_fname) continue;
        const auto* simbolo = static_cast<const ElfW(Sym)*>(extra);
        if (std::strstr(info.dli_fname, "libBullet")) return true;
        // A function of the program's own that is not exported has no name here: look further up.
        const char* nombre = info.dli_sname;
        const auto desde = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
        if (!nombre || !simbolo || reinterpret_cast<std::uintptr_t>(marcos[i]) >= desde + simbolo->st_size)
            continue;
        if (Empieza(nombre, "_Zn") || Empieza(nombre, "_ZNSt") || Empieza(nombre, "_ZNKSt") ||
            Empieza(nombre, "_ZSt") || Empieza(nombre, "_ZN9__gnu_cxx"))
            continue;
        return std::strstr(nombre, "12PhysicsWorld") != nullptr;
    }
    return false;
}

void Anotar() {
    if (!contando.load(std::memory_order_relaxed) || dentro) return;
    dentro = true;
    void* marcos[kProfundidad];
    const int n = ::backtrace(marcos, kProfundidad);
    if (DeLaFisica(marcos, n)) {
        ++cuentaFisica;
    } else if (const long i = cuenta++; i < kPilas) {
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
        cuentaFisica = 0;
        contando = true;
    }
    // The allocations outside the physics step.
    long Cerrar() {
        contando = false;
        return cuenta;
    }
    static long Fisica() { return cuentaFisica; }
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
    // frame: the pursuer runs after the player round a small circle instead of into a wall.
    void Huir(float metros, float giro) {
        const glm::vec3 p = psicopata->transform().position();
        glm::vec3 linea = jugador->transform().position() - p;
        linea.y = 0;
        linea = glm::normalize(linea);
        const float c = std::cos(giro), s = std::sin(giro);
        linea = {c * linea.x - s * linea.z, 0.0f, s * linea.x + c * linea.z};
        jugador->transform().setPosition(p + metros * linea + glm::vec3(0, 1.05f, 0));
    }
    bool Persigue() const { return psicopata->estadoActual() == psicopata->EstadoPersecucion; }

    noche::Psicopata* psicopata = nullptr;
    noche::Jugador* jugador = nullptr;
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
    // Contacts are still gathered into fresh containers each physics step; counted apart until they
    // are kept from step to step.
    std::fprintf(stderr, "physics step: %ld allocations over the same frames\n", Ventana::Fisica());
}

}  // namespace
