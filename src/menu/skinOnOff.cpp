/*
 * Registers the skin switch, whose extraScaryText and m_Toggle are inherited from OpcionGuardada
 * while SkinOnOff is its own.
 */
#include "menu/skinOnOff.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace noche {

NOCHE_REGISTER(skinOnOff, engine::Field("SkinOnOff", &skinOnOff::SkinOnOff),
               engine::Field("extraScaryText", &skinOnOff::extraScaryText),
               engine::Field("m_Toggle", &skinOnOff::m_Toggle))

}  // namespace noche
