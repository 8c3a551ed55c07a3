/*
 * Registers the class with the fields and behaviour inherited from HeadRotation.
 */
#include "household/HeadRotationExample.h"

namespace noche {

NOCHE_REGISTER(HeadRotationExample, engine::Inherit(HeadRotation::StaticClassInfo()))

}  // namespace noche
