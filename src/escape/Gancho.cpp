#include "escape/Gancho.h"

// Least form until its engineer fills it in.

namespace noche {

void Gancho::Awake() {}
void Gancho::destruir() {}
void Gancho::desactivar() {}

NOCHE_REGISTER(Gancho)

}  // namespace noche
