#pragma once
// Heap allocations made by this test program so far: every operator new, and every block Bullet takes
// through its own allocator (which does not go through operator new).

#include <cstdint>

namespace allocations {
std::uint64_t Count();
}
