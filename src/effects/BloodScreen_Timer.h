#pragma once
// The blood over the screen after a capture: shown, it starts opaque and fades out by 0.05 of alpha every
// tenth of a second of physics steps, then hides itself. Every showing fades the same way (about 1.9 s).
//
// The alpha and its step are single-precision on purpose: from 1, the 19th decrement lands a hair under
// 0.05 (0.0499998) and hides the overlay; in double precision it would land just above, the 20th just
// above 0, and the overlay would never hide.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Image;
}

namespace noche {

class BloodScreen_Timer : public engine::Behaviour {
    NOCHE_COMPONENT(BloodScreen_Timer)
public:
    engine::Image* image = nullptr;  // the image on its own object, found when first enabled

    void OnEnable() override;
    void FixedUpdate() override;

    float alfa() const { return A; }
    int decrementos() const { return decrementos_; }

private:
    void Aplicar();

    float timer = 0;
    float A = 1;
    int decrementos_ = 0;  // of this showing
};

}  // namespace noche
