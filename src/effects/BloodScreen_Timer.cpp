#include "effects/BloodScreen_Timer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace noche {

void BloodScreen_Timer::OnEnable() {
    if (!image) image = gameObject().GetComponent<engine::Image>();
    // Each showing starts over from opaque: a capture after the first must fade as the first did, not
    // cover the screen for half a minute.
    A = 1.0f;
    timer = 0.0f;
    decrementos_ = 0;
    Aplicar();
}

void BloodScreen_Timer::Aplicar() {
    if (image) image->color.a = A;
}

void BloodScreen_Timer::FixedUpdate() {
    Aplicar();
    timer += world().time().fixedDeltaTime();
    if (timer >= 0.1f) {
        timer = 0.0f;
        A -= 0.05f;
        ++decrementos_;
    }
    if (A > 0.001f && A < 0.05f) {
        A = 1.0f;
        gameObject().SetActive(false);
    }
}

NOCHE_REGISTER(BloodScreen_Timer)

}  // namespace noche
