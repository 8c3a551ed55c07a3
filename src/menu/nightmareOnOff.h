#pragma once
// The options' switch for the nightmare textures, stored as "NightMareOnOff".

#include <string_view>

#include "engine/io/Registry.h"
#include "household/TexturasDeLaOpcion.h"
#include "menu/OpcionGuardada.h"

namespace noche {

class nightmareOnOff : public OpcionGuardada {
    NOCHE_COMPONENT(nightmareOnOff)
public:
    static constexpr std::string_view kClave = kClavePesadilla;
    bool NightmareOnOff = false;  // kept for the scene; the stored value decides

protected:
    std::string_view clave() const override { return kClave; }
};

}  // namespace noche
