#pragma once
// The same head turn as HeadRotation, under the name some figures carry it by.

#include "household/HeadRotation.h"

namespace noche {

class HeadRotationExample : public HeadRotation {
    NOCHE_COMPONENT(HeadRotationExample)
};

}  // namespace noche
