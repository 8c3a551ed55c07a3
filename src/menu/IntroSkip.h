#pragma once
// Loads the house as soon as its trigger object is shown.

#include "engine/io/Registry.h"
#include "menu/CargaAlMostrarse.h"

namespace noche {

class IntroSkip : public CargaAlMostrarse {
    NOCHE_COMPONENT(IntroSkip)
public:
    IntroSkip() : CargaAlMostrarse("Scene") {}
};

}  // namespace noche
