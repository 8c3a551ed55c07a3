#include "game/Camara.h"

namespace noche {

NOCHE_REGISTER(Camara)

}  // namespace noche
