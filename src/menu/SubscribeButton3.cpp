/*
 * Builds on SubscribeButton's class info, so registration adds no field of its own.
 */
#include "menu/SubscribeButton3.h"

namespace noche {

NOCHE_REGISTER(SubscribeButton3, engine::Inherit(SubscribeButton::StaticClassInfo()))

}  // namespace noche
