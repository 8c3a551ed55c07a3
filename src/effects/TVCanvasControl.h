#pragma once
// The settings slider of the old-television look: its value is the television's coarseness.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class TV_Effect;

class TVCanvasControl : public engine::Behaviour {
    NOCHE_COMPONENT(TVCanvasControl)
public:
    TV_Effect* _tv = nullptr;

    void Resolution(float f);
};

}  // namespace noche
