/*
 * Registers the class on top of SubscribeButton's class info; the click handling stays there.
 */
#include "menu/SubscribeButton2.h"

namespace noche {

NOCHE_REGISTER(SubscribeButton2, engine::Inherit(SubscribeButton::StaticClassInfo()))

}  // namespace noche
