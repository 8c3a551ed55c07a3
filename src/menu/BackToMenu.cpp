/*
 * Registers the component on top of CargaAlMostrarse, whose Update does the loading.
 */
#include "menu/BackToMenu.h"

namespace noche {

NOCHE_REGISTER(BackToMenu, engine::Inherit(CargaAlMostrarse::StaticClassInfo()))

}  // namespace noche
