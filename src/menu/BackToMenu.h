#pragma once
// Loads the menu as soon as its trigger object is shown.

#include "engine/io/Registry.h"
#include "menu/CargaAlMostrarse.h"

namespace noche {

class BackToMenu : public CargaAlMostrarse {
    NOCHE_COMPONENT(BackToMenu)
public:
    BackToMenu() : CargaAlMostrarse("Menu") {}
};

}  // namespace noche
