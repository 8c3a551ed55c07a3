/*
 * Registers the component and exposes its target as a field.
 */
#include "pursuer/Mirar_A.h"

namespace noche {

NOCHE_REGISTER(Mirar_A, engine::Field("objetivo", &Mirar_A::objetivo))

}  // namespace noche
