#pragma once
// The options' switch for the alternative skins, stored as "SkinOnOff".

#include <string_view>

#include "engine/io/Registry.h"
#include "household/TexturasDeLaOpcion.h"
#include "menu/OpcionGuardada.h"

namespace noche {

class skinOnOff : public OpcionGuardada {
    NOCHE_COMPONENT(skinOnOff)
public:
    static constexpr std::string_view kClave = kClaveSkin;
    bool SkinOnOff = false;  // kept for the scene; the stored value decides

protected:
    std::string_view clave() const override { return kClave; }
};

}  // namespace noche
