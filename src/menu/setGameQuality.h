#pragma once
// In each scene that draws: applies the stored quality choice ("graphSettings") on the first frame.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class setGameQuality : public engine::Behaviour {
    NOCHE_COMPONENT(setGameQuality)
public:
    void Start() override;
};

}  // namespace noche
