#include <cstddef>
#include <new>

#include <sanitizer/asan_interface.h>

#include "engine/core/Routine.h"

namespace engine::detail {

namespace {

// Sizes rounded up to 64 bytes; frames larger than the last class go to the heap each time.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Plain thread-locals, so they outlive anything; the drain below gives the blocks back when the
// thread ends, and frames freed after that go straight to the heap.
thread_local FreeBlock* t_heads[kClasses] = {};
thread_local bool t_drained = false;

struct Drain {
    ~Drain() {
        for (FreeBlock*& head : t_heads)
            while (head) {
                FreeBlock* b = head;
                ASAN_UNPOISON_MEMORY_REGION(b, sizeof(FreeBlock));
                head = b->next;
                ::operator delete(b);
            }
        t_drained = true;
    }
};
thread_local Drain t_drain;

std::size_t ClassOf(std::size_t size) {
    return (size == 0 ? 0 : (size - 1) / kGrain);
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || t_drained) return ::operator new(size);
    static_cast<void>(&t_drain);  // registers the drain for this thread
    FreeBlock*& head = t_heads[c];
    if (!head) return ::operator new((c + 1) * kGrain);
    FreeBlock* b = head;
    ASAN_UNPOISON_MEMORY_REGION(b, sizeof(FreeBlock));
    head = b->next;
    ASAN_UNPOISON_MEMORY_REGION(b, (c + 1) * kGrain);
    return b;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || t_drained) {
        ::operator delete(frame);
        return;
    }
    auto* b = static_cast<FreeBlock*>(frame);
    b->next = t_heads[c];
    t_heads[c] = b;
    // A frame used after its routine ended is still caught under AddressSanitizer.
    ASAN_POISON_MEMORY_REGION(b, (c + 1) * kGrain);
}

}  // namespace engine::detail
