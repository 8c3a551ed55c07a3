/*
 * Makes the assigned collider solid by clearing its trigger flag; with no collider assigned the
 * event does nothing.
 */
#include "pursuer/EventosCollider.h"

namespace noche {

void EventosCollider::desactivar_is_trigger() {
    if (collider) collider->setIsTrigger(false);
}

NOCHE_REGISTER(EventosCollider, engine::Field("collider", &EventosCollider::collider),
               engine::Operation("desactivar_is_trigger", &EventosCollider::desactivar_is_trigger))

}  // namespace noche
