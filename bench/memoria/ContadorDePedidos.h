#pragma once
// Every heap allocation of a program that links ContadorDePedidos.cpp, which replaces the global operator
// new and delete (they still end in malloc and free, so the sanitizers see every block as before). What
// Bullet takes comes from the physics module's pool, which refills through operator new, so it is counted
// too; the GL driver allocates with malloc and is not.
//
//     const auto antes = pedidos::Cuenta();
//     world.Step(dt);
//     EXPECT_EQ(pedidos::Cuenta() - antes, 0u);

#include <cstdint>

namespace pedidos {

std::uint64_t Cuenta();

// Called on each allocation while set (null to stop), on the thread that allocates; what it allocates
// itself, such as a backtrace, is neither counted nor observed.
void Observar(void (*alPedir)());

}  // namespace pedidos
