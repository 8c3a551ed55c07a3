// Replaces the global operator new and delete of this program, and hooks Bullet's allocator, to count
// every allocation. Both still end in malloc and free, so the sanitizers see every block as before.
#include "Allocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Keeps one running total that the allocating functions below raise through Take or TakeAligned.
// Frees leave it alone, so it never goes down, and a caller measures a stretch of code by
// subtracting two readings of Count. It starts from a constant, so it is ready even for
// allocations made while other globals are still being set up.
std::atomic<std::uint64_t> gCount{0};

void* Take(std::size_t size) {
    gCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for a failure, so an empty request
    // asks for one byte.
    return std::malloc(size ? size : 1);
}

void* TakeAligned(std::size_t size, std::size_t align) {
    gCount.fetch_add(1, std::memory_order_relaxed);
    void* p = nullptr;
    // posix_memalign rejects alignments smaller than a pointer, so with 8-byte pointers a request
    // for 4 is raised to 8. It reports failure through its return value, and its blocks can go to
    // plain free.
    if (posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1) != 0) return nullptr;
    return p;
}

void* BulletTake(std::size_t size) {
    return Take(size);
}
void BulletGive(void* p) {
    std::free(p);
}

// Installed before main, before any physics world exists, so every Bullet block goes through it.
const bool kHooked = [] {
    // Set as a pair, so a block from malloc is given back to free.
    btAlignedAllocSetCustom(BulletTake, BulletGive);
    return true;
}();

}  // namespace

namespace allocations {
std::uint64_t Count() {
    // Relaxed order is enough for a bare count; it says nothing about other memory shared between
    // threads.
    return gCount.load(std::memory_order_relaxed);
}
}  // namespace allocations

void* operator new(std::size_t size) {
    if (void* p = Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Take(size)) return p;
    throw std::bad_alloc();
}
// The nothrow forms hand null to the caller where the others throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void* operator new(std::size_t size, std::align_val_t al) {
    if (void* p = TakeAligned(size, static_cast<std::size_t>(al))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) {
    if (void* p = TakeAligned(size, static_cast<std::size_t>(al))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return TakeAligned(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return TakeAligned(size, static_cast<std::size_t>(al));
}

// Deleting null is allowed, and free ignores it.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// free needs no size, so the sized forms drop it.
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
// Called when a constructor throws inside a nothrow aligned new.
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
