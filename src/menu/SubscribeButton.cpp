/*
 * A press writes a log line and then hands url to the engine's link opener, so subclasses need
 * only set another url.
 */
#include "menu/SubscribeButton.h"

#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace noche {

void SubscribeButton::OnPointerClick(const engine::PointerEvent&) {
    engine::Log::Info("is this working?");
    engine::Links::Open(world(), url);
}

NOCHE_REGISTER(SubscribeButton, engine::Field("url", &SubscribeButton::url))

}  // namespace noche
