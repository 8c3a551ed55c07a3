/*
 * Registers IntroSkip with what CargaAlMostrarse registers, adding no fields.
 */
#include "menu/IntroSkip.h"

namespace noche {

NOCHE_REGISTER(IntroSkip, engine::Inherit(CargaAlMostrarse::StaticClassInfo()))

}  // namespace noche
