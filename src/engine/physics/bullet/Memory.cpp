#include "engine/physics/bullet/Memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <memory_resource>
#include <mutex>

namespace engine::bullet {
namespace {

// Bullet gives a block back by its address alone; the pool needs the size, kept just before the block.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::pmr::synchronized_pool_resource& Pool() {
    // Never destroyed: Bullet objects of a world torn down at exit may come back after static teardown.
    static auto* pool = new std::pmr::synchronized_pool_resource();
    return *pool;
}

void* Take(std::size_t size) {
    auto* p = static_cast<std::byte*>(Pool().allocate(size + kHeader, kHeader));
    *reinterpret_cast<std::size_t*>(p) = size;
    return p + kHeader;
}

void Give(void* block) {
    if (!block) return;
    std::byte* p = static_cast<std::byte*>(block) - kHeader;
    Pool().deallocate(p, *reinterpret_cast<std::size_t*>(p) + kHeader, kHeader);
}

}  // namespace

void UsePooledMemory() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(Take, Give); });
}

}  // namespace engine::bullet
