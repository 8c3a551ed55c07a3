#include "effects/Billboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace noche {

void Billboard::OnEnable() {
    if (m_Camera) return;
    if (engine::GameObject* g = world().Find("Main Camera")) m_Camera = g->GetComponent<engine::Camera>();
    if (!m_Camera && !warned_) {
        // The scene must provide it; one line, not one a frame.
        warned_ = true;
        engine::Log::Warning("Billboard on \"" + gameObject().name() + "\": no camera named \"Main Camera\"");
    }
}

void Billboard::LateUpdate() {
    if (!m_Camera || m_Camera->IsDestroyed()) return;
    // Looking along the camera's forward with its up is taking its rotation.
    transform().setRotation(m_Camera->transform().rotation());
}

NOCHE_REGISTER(Billboard)

}  // namespace noche
