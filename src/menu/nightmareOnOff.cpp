/*
 * Registers the switch's fields; extraScaryText and m_Toggle come from the OpcionGuardada base,
 * not from nightmareOnOff itself.
 */
#include "menu/nightmareOnOff.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace noche {

NOCHE_REGISTER(nightmareOnOff, engine::Field("NightmareOnOff", &nightmareOnOff::NightmareOnOff),
               engine::Field("extraScaryText", &nightmareOnOff::extraScaryText),
               engine::Field("m_Toggle", &nightmareOnOff::m_Toggle))

}  // namespace noche
