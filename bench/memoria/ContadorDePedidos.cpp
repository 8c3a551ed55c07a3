/*
 * Replaces the global operator new and delete to count the allocations made through them and, if
 * asked, to report each one to an observer. Every form of new goes through Pedir or PedirAlineado,
 * which call Contar before they ask for memory, so a request that fails is counted too. Every form
 * of delete ends in free. The count and the observer are shared by all threads, while the flag
 * that marks a running observer belongs to each thread.
 */
#include "ContadorDePedidos.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements below pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::uint64_t> gCuenta{0};
std::atomic<void (*)()> gObservador{nullptr};
thread_local bool tDentro = false;  // inside the observer

void Contar() {
    // An observer that allocates comes back here through operator new; without this test it would
    // call itself without end.
    if (tDentro) return;
    gCuenta.fetch_add(1, std::memory_order_relaxed);
    // Loaded once into a local, so an Observar(nullptr) on another thread cannot turn the pointer
    // null between the test and the call.
    if (auto* observar = gObservador.load(std::memory_order_relaxed)) {
        tDentro = true;
        observar();
        tDentro = false;
    }
}

void* Pedir(std::size_t n) {
    Contar();
    // malloc(0) may return null, which the callers would take for a failure, so an empty request
    // asks for one byte.
    return std::malloc(n ? n : 1);
}

void* PedirAlineado(std::size_t n, std::size_t alineado) {
    Contar();
    void* p = nullptr;
    // posix_memalign refuses alignments smaller than a pointer, so they are raised: with 8-byte
    // pointers, 4 becomes 8.
    if (posix_memalign(&p, alineado < sizeof(void*) ? sizeof(void*) : alineado, n ? n : 1) != 0)
        return nullptr;
    return p;
}

}  // namespace

namespace pedidos {

std::uint64_t Cuenta() {
    return gCuenta.load(std::memory_order_relaxed);
}

void Observar(void (*alPedir)()) {
    gObservador.store(alPedir, std::memory_order_relaxed);
}

}  // namespace pedidos

void* operator new(std::size_t n) {
    if (void* p = Pedir(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Pedir(n)) return p;
    throw std::bad_alloc();
}
// Here a null is passed on to the caller, where the throwing forms turn it into bad_alloc.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Pedir(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Pedir(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = PedirAlineado(n, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = PedirAlineado(n, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return PedirAlineado(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return PedirAlineado(n, static_cast<std::size_t>(a));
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// Memory from posix_memalign is released with plain free, so the alignment is not needed.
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
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
