#pragma once
// A picture on the interface. For now only its enabled flag matters (the game-over scene waits for it).

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class RawImage : public Behaviour {
    NOCHE_COMPONENT(RawImage)
public:
    ~RawImage() override;
};

}  // namespace engine
