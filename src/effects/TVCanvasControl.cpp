/*
 * Writes the value straight into the linked effect, which reads it at its next pass; unlinked,
 * nothing happens.
 */
#include "effects/TVCanvasControl.h"

#include "effects/TV_Effect.h"

namespace noche {

void TVCanvasControl::Resolution(float f) {
    if (_tv) _tv->_resolution = f;
}

NOCHE_REGISTER(TVCanvasControl, engine::Field("_tv", &TVCanvasControl::_tv),
               engine::Operation("Resolution", &TVCanvasControl::Resolution))

}  // namespace noche
