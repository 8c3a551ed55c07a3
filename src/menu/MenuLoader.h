#pragma once
// The start-up scene's only job: hand over to the scene at build position 1.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class MenuLoader : public engine::Behaviour {
    NOCHE_COMPONENT(MenuLoader)
public:
    void Start() override;
};

}  // namespace noche
