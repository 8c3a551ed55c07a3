#pragma once
// Bullet's blocks from a pool of the physics module's own.

namespace engine::bullet {

// Bullet takes a block whenever two bodies meet for the first time (the algorithm of the new pair, a
// compound's child list) and gives it back when they part; a chase through the house keeps doing both.
// From the pool, a block given back serves the next pair, so a night in progress stops asking the heap.
// Installed once, before the first physics world makes anything of Bullet's.
void UsePooledMemory();

}  // namespace engine::bullet
