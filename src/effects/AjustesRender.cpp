/*
 * Copies the component's fog and ambient light values into the renderer's settings once, when it
 * wakes; nothing here passes on a field changed later.
 */
#include "effects/AjustesRender.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace noche {

void AjustesRender::Awake() {
    auto* render = world().GetSubsystem<engine::RenderSystem>();
    if (!render) return;  // nothing draws in this run
    // A reference, so the assignments below reach the renderer itself. If two of these wake in one
    // world, the values of the later one stand.
    engine::RenderSettings& s = render->settings();
    s.fog = fog;
    s.fogMode = fogMode;
    s.fogColor = fogColor;
    s.fogDensity = fogDensity;
    s.fogStartDistance = fogStartDistance;
    s.fogEndDistance = fogEndDistance;
    s.ambientLight = ambientLight;
}

NOCHE_REGISTER(AjustesRender, engine::Field("fog", &AjustesRender::fog),
               engine::Field("fogMode", &AjustesRender::fogMode),
               engine::Field("fogColor", &AjustesRender::fogColor),
               engine::Field("fogDensity", &AjustesRender::fogDensity),
               engine::Field("fogStartDistance", &AjustesRender::fogStartDistance),
               engine::Field("fogEndDistance", &AjustesRender::fogEndDistance),
               engine::Field("ambientLight", &AjustesRender::ambientLight))

}  // namespace noche
